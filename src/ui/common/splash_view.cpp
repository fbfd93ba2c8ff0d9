/*
 * Builds a fixed-size dialog that is either the About box or the start-up splash, depending on
 * aboutMode. Both forms show centred labels for the title, the subtitle, the version text and a
 * clickable maker address. The About form is modal and adds a default Close button wired to
 * accept. The splash form is frameless, with a border drawn by its style sheet. Once the layout is
 * sized, the window is centred over the parent's frame or over the primary screen's available
 * area.
 */
#include "ui/common/splash_view.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/user_settings.h"

namespace qc {
namespace {

// Makes a centred label whose font is the default size plus pointSizeDelta (the title gets 10
// points more), adds it to the layout, which reparents it, and returns it so the caller can name
// it.
QLabel* AddLabel(QVBoxLayout* layout, const QString& text, int pointSizeDelta, bool bold) {
  auto* label = new QLabel(text);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() + pointSizeDelta);
  font.setBold(bold);
  label->setFont(font);
  layout->addWidget(label);
  return label;
}

}  // namespace

SplashView::SplashView(const AppState& app, bool aboutMode, QWidget* parent)
    : QDialog(parent) {
  setObjectName("SplashView");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(36, 28, 36, 22);
  layout->setSpacing(8);

  AddLabel(layout, "Orvane Quillion Creator", 10, true)->setObjectName("title");
  AddLabel(layout, "Web Calendaring Software", 2, false);
  layout->addSpacing(10);
  AddLabel(layout, QString::fromStdString(app.VersionText), 0, false)->setObjectName("version");

  const QString address = QString::fromUtf8(kMakerAddress);
  QLabel* link = AddLabel(layout, "<a href=\"" + address + "\">" + address + "</a>", 0, false);
  link->setObjectName("makerAddress");
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  link->setCursor(Qt::PointingHandCursor);
  // A click hands the link's href to the desktop URL handler, which opens the address in the
  // default browser.
  connect(link, &QLabel::linkActivated,
          [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });

  if (aboutMode) {
    setWindowTitle("About Quillion Creator");
    setModal(true);
    layout->addSpacing(10);
    auto* close = new QPushButton("Close");
    close->setObjectName("closeButton");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    // Space presses the focused button, as it did the original's.
    close->setFocus();
  } else {
    setWindowTitle("Quillion Creator");
    // No title bar and no close button: it closes itself once the main window shows.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setStyleSheet("#SplashView { border: 1px solid palette(mid); }");
  }
  // adjustSize runs first so that sizeHint reflects the finished contents; fixing the size to that
  // hint then stops any resizing.
  adjustSize();
  setFixedSize(sizeHint());

  // Only the About box centres over its parent. The splash, or an About box without a parent, uses
  // the primary screen. With no screen at all, the area is invalid and the window is not moved.
  const QWidget* over = aboutMode ? parent : nullptr;
  const QRect area = over ? over->frameGeometry()
                   : QGuiApplication::primaryScreen()
                       ? QGuiApplication::primaryScreen()->availableGeometry()
                       : QRect();
  // Subtracting the window's local centre from the area's centre gives a centred top-left corner:
  // for an area 0..1919 wide and a 400-wide window, that is 959 − 199 = x 760.
  if (area.isValid()) move(area.center() - rect().center());
}

}  // namespace qc
