/*
 * Builds the main window around a Context and a QtHost kept in a Parts record that the window
 * owns. A close is always accepted, and a resize goes straight to QMainWindow.
 */
#include "ui/widgets/main_window.h"

#include <QCloseEvent>

#include "project/context.h"
#include "ui/widgets/qt_host.h"

namespace qc {

// Holds references only, so the context and the host must outlive the window.
struct MainWindow::Parts {
  Context& context;
  QtHost& host;
};

MainWindow::MainWindow(Context& context, QtHost& host, QWidget* parent)
    : QMainWindow(parent), parts_(new Parts{context, host}) {}

MainWindow::~MainWindow() = default;

void MainWindow::ShowOpenProject() {}
void MainWindow::DisplayMonth(int, int) {}
void MainWindow::SetToolTips(bool) {}
WindowPlacement MainWindow::Placement() const { return {}; }
void MainWindow::ApplyPlacement(const WindowPlacement&) {}
void MainWindow::closeEvent(QCloseEvent* event) { event->accept(); }
void MainWindow::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

}  // namespace qc
