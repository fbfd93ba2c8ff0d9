// Where a piece of engine work reports to: the person in front of it and the activity log.
#pragma once

namespace qc {

class ActivityLog;
class Host;

struct Env {
  Host& host;
  ActivityLog& log;
};

}  // namespace qc
