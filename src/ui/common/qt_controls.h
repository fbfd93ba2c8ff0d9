// The one mapping of the program's controls to Qt, used by every window: message-box
// icons and buttons, twips and pixels, colours as stored (0x00BBGGRR), the beep, and the
// two helpers for input controls.
#pragma once

#include <QColor>
#include <QDate>
#include <QMessageBox>
#include <string>

#include "core/dates.h"
#include "core/host.h"

class QWidget;
class QDateEdit;

namespace qc {

class ActivityLog;

QMessageBox::Icon ToQtIcon(Icon icon);
QMessageBox::StandardButtons ToQtButtons(Buttons buttons);
// The button a question shows as its default: the first of its set.
QMessageBox::StandardButton DefaultButton(Buttons buttons);
Answer ToAnswer(QMessageBox::StandardButton button);

// Twips of the screen at 1440 per logical inch; at least 1.
int TwipsPerPixelX();
int TwipsPerPixelY();
// Twips to screen pixels and back, rounded to the nearest pixel.
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);

// A stored colour value (red in the low byte) as a QColor, and back.
QColor ToQColor(long stored);
long FromQColor(const QColor& color);

// A stored day (days since 30 December 1899) as a QDate, and back.
QDate ToQDate(OleDay day);
OleDay FromQDate(const QDate& date);

// Text between the engine (UTF-8) and Qt.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }

void Beep();

// Points the person at a wrong entry: focus, and all its text selected. A hidden or
// disabled control is left alone; a failure is logged.
void HighlightControl(QWidget* control, ActivityLog& log);

// A date box in the user's short-date form ("m/d/yyyy" style, as the settings keep it).
void ApplyShortDateFormat(QDateEdit* box, const std::string& shortDateFormat);
// The settings' d/m/y pattern as Qt's display format: "m/d/yyyy" -> "M/d/yyyy".
QString ToQtDateFormat(const std::string& shortDateFormat);

// "Quillion Creator Files (*.qlf)|*.qlf" as Qt's "Quillion Creator Files (*.qlf)".
QString ToQtFilter(const std::string& filter);

}  // namespace qc
