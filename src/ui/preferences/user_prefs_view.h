// The " User Preferences" window.
#pragma once

class QWidget;

namespace qc {

class Context;

// Runs the user preferences window over parent; true after OK. repaint is set when the
// main window's background must be painted again.
bool RunUserPrefsWindow(Context& context, QWidget* parent, bool& repaint);

}  // namespace qc
