/*
 * Sizes a window to its contents and centres it on the available area of its own screen, or of the
 * primary screen.
 */
#include "ui/common/qt_window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qc {

void CentreOnScreen(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  window->adjustSize();
  const QRect area = screen->availableGeometry();
  window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

}  // namespace qc
