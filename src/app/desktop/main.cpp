// quillion: the desktop program. The start-up sequence lives in desktop_main.cpp.
#include <QApplication>

#include "project/context.h"
#include "ui/widgets/main_window.h"
#include "ui/widgets/qt_host.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qc::Context context;
  qc::QtHost host;
  context.SetHost(&host);
  qc::MainWindow window(context, host);
  window.show();
  return QApplication::exec();
}
