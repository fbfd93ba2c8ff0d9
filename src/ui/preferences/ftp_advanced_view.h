// The "Remote Publishing" window of the calendar preferences, run modally over parent on the
// preferences window's copy of the publishing settings.
#pragma once

class QWidget;

namespace qc {

class Context;
struct FtpPreferences;

void RunFtpAdvancedView(QWidget* parent, Context& context, FtpPreferences& settings);

}  // namespace qc
