// The live previews of the calendar preferences' Appearance tab.
#pragma once

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ui/common/qt_controls.h"
#include "ui/preferences/calendar_prefs_window.h"
#include "ui/preferences/qt_prefs_controls.h"

namespace qc {

// A small picture of one page kind in the calendar's colours; a click on an element selects
// its colour object.
class PreviewPane : public QWidget {
 public:
  enum class Kind { Monthly, Scrolling, Daily };
  // Kind picks both the layout and the graphic index asked of the preferences: Monthly asks for 0,
  // Scrolling for 1 and Daily for 2.
  PreviewPane(QWidget* parent, Kind kind, const CalendarPrefsWindow& prefs,
              std::function<void(PreviewElement)> clicked)
      : QWidget(parent), kind_(kind), prefs_(prefs), clicked_(std::move(clicked)) {
    setMinimumSize(200, 165);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The click areas are rebuilt on every paint, so mousePressEvent always tests against the
    // layout last drawn.
    areas_.clear();
    QPainter painter(this);
    // Colours are read fresh on each paint, so a repaint after a colour change shows the new
    // value.
    const CalendarPreferences& p = prefs_.copy().prefs;
    painter.fillRect(rect(), ToQColor(p.BodyBackgroundColor));
    const QString picture = Q(prefs_.GraphicShown(kind_ == Kind::Monthly   ? 0
                                                  : kind_ == Kind::Scrolling ? 1
                                                                             : 2));
    // An empty name or a picture that fails to load leaves only the plain body background.
    if (!picture.isEmpty()) {
      const QPixmap tile(picture);
      if (!tile.isNull()) painter.drawTiledPixmap(rect(), tile);
    }
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPointSize(8);
    painter.setFont(font);
    Text(painter, QRect(6, 4, width() - 12, 16), "Calendar Title", p.CalendarTitleColor,
         PreviewElement::Title, true);
    if (kind_ == Kind::Monthly) {
      // With the minimum 200×165 size, cellW is (200−12)/7 = 26 and cellH is (165−24−14−20)/2 =
      // 53, giving two rows of day cells under the headers.
      const int columns = 7, cellW = (width() - 12) / columns, top = 24, headerH = 14,
                cellH = (height() - top - headerH - 20) / 2;
      // A FirstDayOfWeek of 2 starts the week on weekday 2, and any other value on weekday 1.
      const int firstDay = p.FirstDayOfWeek == 2 ? 2 : 1;
      for (int c = 0; c < columns; ++c) {
        // Weekdays run 1 to 7. With firstDay 2, column 6 gives (1+6)%7+1 = 1, so that column is
        // drawn as a weekend, like weekday 7.
        const int weekday = (firstDay - 1 + c) % 7 + 1;
        const bool weekend = weekday == 1 || weekday == 7;
        const QRect header(6 + c * cellW, top, cellW, headerH);
        Cell(painter, header, weekend ? p.WeekendHeaderBackColor : p.WeekdayHeaderBackColor,
             weekend ? p.WeekendHeaderBackTransparent : p.WeekdayHeaderBackTransparent);
        Text(painter, header, Q(p.WeekdayText[static_cast<std::size_t>(weekday)]).left(3),
             weekend ? p.WeekendHeaderColor : p.WeekdayHeaderColor,
             weekend ? PreviewElement::WeekendHeader : PreviewElement::WeekdayHeader, true);
        for (int r = 0; r < 2; ++r) {
          const QRect cell(6 + c * cellW, top + headerH + r * cellH, cellW, cellH);
          Cell(painter, cell, weekend ? p.WeekendDateBackColor : p.WeekdayDateBackColor,
               weekend ? p.WeekendDateBackTransparent : p.WeekdayDateBackTransparent);
          // The whole cell is pushed before its texts, so a click on the day number or event name
          // still selects those, because later areas win.
          areas_.push_back({cell, weekend ? PreviewElement::WeekendDay : PreviewElement::WeekdayDay});
          // The cells number 1 to 14 across rows, and day 3 alone carries the sample event.
          const int day = r * 7 + c + 1;
          // The number fills the top half of the cell, leaving the bottom half for the event name.
          Text(painter, cell.adjusted(2, 1, -2, -cellH / 2), QString::number(day),
               weekend ? p.WeekendDateColor : p.WeekdayDateColor,
               weekend ? PreviewElement::WeekendDay : PreviewElement::WeekdayDay, false,
               p.CalendarDayRight ? Qt::AlignRight : Qt::AlignLeft);
          if (day == 3)
            Text(painter, cell.adjusted(2, cellH / 2, -2, 0), "Race", p.DefEventNameColor,
                 PreviewElement::EventName, false, Qt::AlignLeft);
        }
      }
      Text(painter, QRect(6, height() - 18, width() - 12, 14), "Date texts", p.DateTextsColor,
           PreviewElement::DateTexts, false);
    } else {
      int y = 24;
      for (int i = 0; i < 2; ++i) {
        Text(painter, QRect(6, y, width() - 12, 14), "Monday, 4 March", p.DateTextsColor,
             PreviewElement::DateTexts, true, Qt::AlignLeft);
        Text(painter, QRect(12, y + 16, width() - 18, 14), "Regatta", p.DefEventNameColor,
             PreviewElement::EventName, true, Qt::AlignLeft);
        Text(painter, QRect(12, y + 32, width() - 18, 14), "Details of the event",
             p.DefEventTextColor, PreviewElement::EventText, false, Qt::AlignLeft);
        y += 50;
        // Scrolling shows two entries stacked 50 pixels apart, Daily only one.
        if (kind_ == Kind::Daily) break;
      }
      // The link text is drawn but not clickable, so it selects no colour object.
      Text(painter, QRect(6, height() - 18, width() - 12, 14), "Link", p.BodyLinkColor,
           PreviewElement::EventText, false, Qt::AlignLeft, false);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The last drawn element on top wins.
    for (auto it = areas_.rbegin(); it != areas_.rend(); ++it)
      if (it->first.contains(event->position().toPoint())) {
        // When no area contains the point, clicked_ is never called.
        clicked_(it->second);
        return;
      }
  }

 private:
  // A transparent cell keeps only its grey border, so the background or graphic shows through.
  void Cell(QPainter& painter, const QRect& r, std::int32_t colour, bool transparent) {
    if (!transparent) painter.fillRect(r, ToQColor(colour));
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
  void Text(QPainter& painter, const QRect& r, const QString& text, std::int32_t colour,
            PreviewElement element, bool bold, int align = Qt::AlignHCenter, bool clickable = true) {
    QFont font = painter.font();
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(ToQColor(colour));
    painter.drawText(r, align | Qt::AlignVCenter, text);
    // The click area is the text's drawn bounding box, not the whole rect r, so empty space around
    // short text falls through to areas beneath.
    if (clickable) areas_.push_back({painter.boundingRect(r, align | Qt::AlignVCenter, text), element});
  }
  Kind kind_;
  const CalendarPrefsWindow& prefs_;
  std::function<void(PreviewElement)> clicked_;
  // Each entry pairs an area with the element it selects, in drawing order.
  std::vector<std::pair<QRect, PreviewElement>> areas_;
};

}  // namespace qc
