/*
 * Converts the program's message-box, date, colour and size types to and from their Qt forms, and
 * rewrites date formats and file filters in Qt's syntax. Every twip conversion goes through
 * TwipsPerPixel, which reads the primary screen's logical DPI on each call rather than caching it.
 */
#include "ui/common/qt_controls.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "core/activity_log.h"

namespace qc {

QMessageBox::Icon ToQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  // Reached only for a value outside the enum; a single Ok button is used.
  return QMessageBox::Ok;
}

QMessageBox::StandardButton DefaultButton(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return QMessageBox::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return QMessageBox::Yes;
    case Buttons::RetryCancel: return QMessageBox::Retry;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort;
  }
  return QMessageBox::Ok;
}

Answer ToAnswer(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    // Cancel and every button not listed above become Answer::Cancel.
    default: return Answer::Cancel;
  }
}

namespace {

double LogicalDpi(bool horizontal) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, or a DPI of zero or less, 96 is assumed, so the division below stays
  // finite.
  if (!screen) return 96.0;
  const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
  return dpi > 0 ? dpi : 96.0;
}

int TwipsPerPixel(bool horizontal) {
  // At 96 dpi this gives 1440/96 = 15 twips per pixel. The max keeps the divisor at 1 or more
  // beyond about 2880 dpi, where the quotient would round to 0.
  return std::max(1, static_cast<int>(std::lround(1440.0 / LogicalDpi(horizontal))));
}

}  // namespace

int TwipsPerPixelX() { return TwipsPerPixel(true); }
int TwipsPerPixelY() { return TwipsPerPixel(false); }
int TwipsToPixelsX(int twips) {
  // At 15 twips per pixel, 1000 twips is 66.67 and rounds to 67 pixels; multiplying back gives
  // 1005, so a round trip need not return the input.
  return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixelX()));
}
int TwipsToPixelsY(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixelY()));
}
int PixelsToTwipsX(int pixels) { return pixels * TwipsPerPixelX(); }
int PixelsToTwipsY(int pixels) { return pixels * TwipsPerPixelY(); }

QDate ToQDate(OleDay day) {
  const Ymd ymd = SplitDay(day);
  return QDate(ymd.year, ymd.month, ymd.day);
}

OleDay FromQDate(const QDate& date) { return DateSerial(date.year(), date.month(), date.day()); }

// Red is the low byte, green the next, blue the third; higher bits are ignored.
QColor ToQColor(long stored) {
  return QColor(static_cast<int>(stored & 0xFF), static_cast<int>((stored >> 8) & 0xFF),
                static_cast<int>((stored >> 16) & 0xFF));
}

long FromQColor(const QColor& color) {
  return static_cast<long>(color.red()) | (static_cast<long>(color.green()) << 8) |
         (static_cast<long>(color.blue()) << 16);
}

void Beep() { QApplication::beep(); }

void HighlightControl(QWidget* control, ActivityLog& log) {
  if (!control) {
    log.WriteLog("There was an error trying to highlight a control", kLevelErrorsOnly);
    return;
  }
  if (!control->isEnabled() || !control->isVisible()) return;
  control->setFocus(Qt::OtherFocusReason);
  QLineEdit* edit = qobject_cast<QLineEdit*>(control);
  // When the control is not itself a line edit, the first line edit among its children is used.
  if (!edit) edit = control->findChild<QLineEdit*>();
  if (edit && !edit->text().isEmpty()) edit->selectAll();
}

QString ToQtDateFormat(const std::string& shortDateFormat) {
  QString format;
  for (const char c : shortDateFormat) {
    switch (c) {
      // Only lower-case m changes, because Qt reads m as minutes; d and y mean the same in Qt, and
      // every other character is copied as it is.
      case 'm': format += 'M'; break;
      case 'd': format += 'd'; break;
      case 'y': format += 'y'; break;
      default: format += QChar(c);
    }
  }
  // An empty setting falls back to the US form.
  return format.isEmpty() ? QStringLiteral("M/d/yyyy") : format;
}

void ApplyShortDateFormat(QDateEdit* box, const std::string& shortDateFormat) {
  if (box) box->setDisplayFormat(ToQtDateFormat(shortDateFormat));
}

QString ToQtFilter(const std::string& filter) {
  // "Description (*.a;*.b)|*.a;*.b|...": Qt reads a filter's patterns from the parentheses
  // of its description, separated by blanks, so each description is given its patterns
  // again in that form.
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  // Parts are read as description and pattern pairs, and an unpaired last part is dropped: "Text
  // (*.txt)|*.txt;*.log" gives "Text (*.txt *.log)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    if (const qsizetype open = description.indexOf('('); open >= 0) description.truncate(open);
    const QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    filters << description.trimmed() + " (" + patterns.join(' ') + ")";
  }
  // A non-empty filter with no complete pair is passed to Qt unchanged.
  if (filters.isEmpty() && !filter.empty()) filters << QString::fromStdString(filter);
  return filters.join(";;");
}

}  // namespace qc
