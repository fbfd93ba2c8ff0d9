// The pictures of the main window's 16 tool-bar buttons.
#pragma once

#include <QIcon>

class QStyle;

namespace qc {

// The icon of button (1..16): the style's own pictures for the file and run commands,
// drawn arrows and a calendar page for the month navigation.
QIcon ToolBarIcon(int button, const QStyle* style);

}  // namespace qc
