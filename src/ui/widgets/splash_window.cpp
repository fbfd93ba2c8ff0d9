/*
 * Builds the splash window as a plain dialog on parent.
 */
#include "ui/widgets/splash_window.h"

#include "core/app_state.h"

namespace qc {

SplashWindow::SplashWindow(const AppState&, bool, QWidget* parent) : QDialog(parent) {}

}  // namespace qc
