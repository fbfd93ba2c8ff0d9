/*
 * Formats a remote change as one log line, with its name passed through LogSafeText.
 */
#include "publish/remote_change.h"

#include "publish/log_safe_text.h"

namespace qc {

std::string DescribeChange(const RemoteChange& change) {
  return std::string(change.kind == RemoteChange::Kind::Upload ? "upload " : "delete ") +
         LogSafeText(change.name) + " (" + change.reason + ")";
}

}  // namespace qc
