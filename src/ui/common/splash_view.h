// The splash window shown while the program starts, which is also the About box: the
// version, and the maker's web address that opens in the browser when clicked.
#pragma once

#include <QDialog>

namespace qc {

struct AppState;

class SplashView : public QDialog {
  Q_OBJECT

 public:
  // aboutMode: the About box (modal over parent, with its close button; Space closes
  // it); otherwise the start-up splash (centred on the screen, no close button).
  SplashView(const AppState& app, bool aboutMode, QWidget* parent = nullptr);
};

}  // namespace qc
