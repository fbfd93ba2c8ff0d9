// Where the run windows appear.
#pragma once

class QWidget;

namespace qc {

// Moves a window (sized already) to the middle of the screen it is on.
void CentreOnScreen(QWidget* window);

}  // namespace qc
