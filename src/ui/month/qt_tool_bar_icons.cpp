/*
 * Supplies the tool-bar icons. Buttons 1 to 12 take the passed style's standard pictures, so the
 * style must not be null for them. Buttons 13 to 16 are painted here on a transparent 40-pixel
 * canvas in fixed colours, so the month arrows, start-month page and help mark do not depend on
 * the style. Any other number gives an empty icon.
 */
#include "ui/month/qt_tool_bar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace qc {
namespace {

constexpr int kSize = 40;  // drawn at twice the shown size, so they stay sharp

QPixmap Canvas() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A solid triangle pointing left (direction -1) or right (+1), with a bar beside it.
QIcon MonthArrow(int direction) {
  QPixmap pixmap = Canvas();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x4e, 0x9a));
  // The triangle's vertices are (tip, 20), (base, 6) and (base, 34), centred on the canvas. For -1
  // the tip is at x 8 and the base at x 30, so it points left; for +1 the tip is at 32 and the
  // base at 10, so it points right.
  const double tip = direction < 0 ? 8 : 32;
  const double base = direction < 0 ? 30 : 10;
  QPainterPath path;
  path.moveTo(tip, 20);
  path.lineTo(base, 6);
  path.lineTo(base, 34);
  path.closeSubpath();
  painter.drawPath(path);
  return QIcon(pixmap);
}

// A calendar page with a marked day: the start month.
QIcon CalendarPage() {
  QPixmap pixmap = Canvas();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 2));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(5, 7, 30, 28), 3, 3);
  painter.setBrush(QColor(0xc0, 0x1c, 0x28));
  // The red header band covers the top 8 pixels of the page and keeps the 2-pixel outline pen.
  painter.drawRect(QRectF(5, 7, 30, 8));
  // With the pen removed, the blue marked-day dot has no outline.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x4e, 0x9a));
  painter.drawEllipse(QPointF(20, 25), 6, 6);
  return QIcon(pixmap);
}

// A question mark in a blue disc: help.
QIcon HelpMark() {
  QPixmap pixmap = Canvas();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x4e, 0x9a));
  painter.drawEllipse(QPointF(20, 20), 17, 17);
  QFont font;
  font.setPixelSize(26);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // The text is centred in the whole 40-pixel square, which is also where the radius-17 disc
  // around (20, 20) sits.
  painter.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, "?");
  return QIcon(pixmap);
}

}  // namespace

QIcon ToolBarIcon(int button, const QStyle* style) {
  switch (button) {
    case 1: return style->standardIcon(QStyle::SP_FileIcon);
    case 2: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case 3: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case 4: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case 5: return style->standardIcon(QStyle::SP_FileDialogInfoView);
    case 6: return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case 7: return style->standardIcon(QStyle::SP_FileDialogListView);
    case 8: return style->standardIcon(QStyle::SP_ComputerIcon);
    case 9: return style->standardIcon(QStyle::SP_BrowserReload);
    case 10: return style->standardIcon(QStyle::SP_DriveNetIcon);
    case 11: return style->standardIcon(QStyle::SP_DriveHDIcon);
    case 12: return style->standardIcon(QStyle::SP_DialogResetButton);
    case 13: return MonthArrow(-1);
    case 14: return CalendarPage();
    case 15: return MonthArrow(+1);
    case 16: return HelpMark();
    // Numbers outside 1..16 fall here.
    default: return {};
  }
}

}  // namespace qc
