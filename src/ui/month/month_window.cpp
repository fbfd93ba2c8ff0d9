/*
 * Builds and keeps the month view's model, and changes which month it shows. DisplayMonth is the
 * path every navigation command takes. It runs the before-change callback, clamps month and year,
 * and rebuilds headers and 42 cells from the calendar preferences and the lines ReadMonthLines
 * returns. It then stores the shown month in the user settings and passes the model to the redraw
 * callback. RemoveLine and RenameLine patch single lines in place, and errors are logged every
 * time but shown once per display.
 */
#include "ui/month/month_window.h"

#include <algorithm>
#include <exception>

#include "core/activity_log.h"
#include "core/host.h"
#include "core/user_settings.h"
#include "project/context.h"

namespace qc {
namespace {

constexpr const char* kDisplayMonthError =
    "Error in Display Month routine, attempting to resume operation.";

// Weekdays 1 and 7 count as the weekend, for both headers and date cells.
bool IsWeekend(int weekday) { return weekday == 1 || weekday == 7; }

// A weekday number from a stored first day of week that may lie outside 1..7.
int NormalWeekday(int weekday) { return ((weekday - 1) % 7 + 7) % 7 + 1; }

BackColor Back(bool transparent, std::int32_t color) {
  // A transparent part gets a default-constructed BackColor in place of the stored colour.
  return transparent ? BackColor() : BackColor(color);
}

}  // namespace

std::string MonthStatusText(int eventCount) {
  // Example: 1 gives " 1 Event This Month", while 0 and 3 take the plural form.
  return " " + std::to_string(eventCount) +
         (eventCount == 1 ? " Event This Month" : " Events This Month");
}

void MonthWindow::Unexpected() {
  context_.log.WriteLog(kDisplayMonthError, kLevelErrorsOnly);
  // One warning per redisplay: a failing project would otherwise raise one per day.
  if (errorShown_) return;
  errorShown_ = true;
  context_.host().Message(kDisplayMonthError, "Unexpected Error", Icon::Warning);
}

void MonthWindow::DisplayMonth(int month, int year) {
  // The callback runs while the model still holds the month being left.
  if (beforeChange_) beforeChange_();
  // Cleared so that each display may show its own single warning.
  errorShown_ = false;
  // Out-of-range values are clamped, not carried: month 13 becomes 12 of the same year.
  Build(std::clamp(month, 1, 12), std::clamp(year, kFirstYear, kLastYear));
  // Stored so that DisplayStoredMonth can show the same month again.
  context_.UserSettings.DisplayDate = model_.displayedMonth;
  Redraw();
}

void MonthWindow::RemoveLine(int cell, int row) {
  if (cell < 0 || cell >= kDayCells) return;
  std::vector<DayLine>& lines = model_.cells[static_cast<std::size_t>(cell)].lines;
  if (row < 1 || row > static_cast<int>(lines.size())) return;
  lines.erase(lines.begin() + (row - 1));
  // The count never drops below 0. The status text and the disabled menu follow the removal.
  model_.eventCount = std::max(0, model_.eventCount - 1);
  model_.status = MonthStatusText(model_.eventCount);
  model_.eventMenuEnabled = false;
  Redraw();
}

void MonthWindow::RenameLine(int cell, int row, std::int32_t eventId, const std::string& name) {
  if (cell < 0 || cell >= kDayCells) return;
  std::vector<DayLine>& lines = model_.cells[static_cast<std::size_t>(cell)].lines;
  if (row < 1 || row > static_cast<int>(lines.size())) return;
  DayLine& line = lines[static_cast<std::size_t>(row - 1)];
  // The line at that row must still hold the event, e.g. after the month was rebuilt; otherwise
  // nothing changes.
  if (line.eventId != eventId) return;
  line.name = name;
  Redraw();
}

void MonthWindow::Redraw() {
  // Without a redraw callback the model still changes, but nothing is drawn.
  if (!redraw_) return;
  // The selectors are refilled while the model is drawn; their changes are not commands.
  fillingMonthCombo_ = fillingYearCombo_ = true;
  try {
    redraw_(model_);
  } catch (const std::exception&) {
    Unexpected();
  }
  // The flags are cleared even after a failed draw, because the exception is caught above.
  fillingMonthCombo_ = fillingYearCombo_ = false;
}

void MonthWindow::Build(int month, int year) {
  const CalendarPreferences& prefs = context_.CalendarPreferences;
  model_.month = month;
  model_.year = year;
  model_.displayedMonth = DateSerial(year, month, 1);
  // MonthLong is read at indexes 1..12 and stored at 0..11.
  for (int m = 1; m <= 12; ++m) model_.monthNames[static_cast<std::size_t>(m - 1)] = prefs.MonthLong[static_cast<std::size_t>(m)];
  model_.selectedMonth = month;
  FillHeaders();
  // Every year an event can be dated in: the editor takes them all.
  model_.firstListedYear = kFirstYear;
  model_.lastListedYear = kLastYear;
  model_.fontName = prefs.ScreenFontName;
  // Without a screen font name, both row heights are given as 0.
  model_.dayRowHeight = prefs.ScreenFontName.empty() ? 0 : prefs.DayRowHeight;
  model_.eventRowHeight = prefs.ScreenFontName.empty() ? 0 : prefs.EventRowHeight;
  FillCells();
  // The status uses the count that FillCells has just summed.
  model_.status = MonthStatusText(model_.eventCount);
  model_.eventMenuEnabled = false;
}

void MonthWindow::FillHeaders() {
  const CalendarPreferences& p = context_.CalendarPreferences;
  const int firstDay = NormalWeekday(p.FirstDayOfWeek);
  for (int k = 1; k <= 7; ++k) {
    WeekdayHeader& header = model_.headers[static_cast<std::size_t>(k - 1)];
    // Example: with first day 2, k = 1 gives weekday 2 and k = 7 gives (2 + 7 - 2) % 7 + 1 = 1.
    header.weekday = (firstDay + k - 2) % 7 + 1;
    header.text = p.WeekdayText[static_cast<std::size_t>(header.weekday)];
    if (IsWeekend(header.weekday)) {
      header.back = Back(p.WeekendHeaderBackTransparent, p.WeekendHeaderBackColor);
      header.textColor = p.WeekendHeaderColor;
    } else {
      header.back = Back(p.WeekdayHeaderBackTransparent, p.WeekdayHeaderBackColor);
      header.textColor = p.WeekdayHeaderColor;
    }
  }
}

void MonthWindow::FillCells() {
  const CalendarPreferences& p = context_.CalendarPreferences;
  const OleDay first = model_.displayedMonth;
  const int days = AddMonths(first, 1) - first;
  // The 1-based cell of the month's 1st. Example: the 1st falls on weekday 4 and the week starts
  // on 2, so (4 - 2 + 7) % 7 + 1 = 3 and the 1st goes in the third cell.
  const int position = (Weekday(first) - NormalWeekday(p.FirstDayOfWeek) + 7) % 7 + 1;
  const OleDay today = context_.clock.Today();

  std::vector<std::vector<DayLine>> lines;
  // With no open project, or after a read error, the lines stay empty and the grid is still drawn
  // without events.
  try {
    if (context_.ProjectDatabase.IsOpen())
      lines = ReadMonthLines(context_.ProjectDatabase, p, context_.UserSettings.ClockHours, first);
  } catch (const std::exception&) {
    Unexpected();
  }

  model_.eventCount = 0;
  for (int k = 1; k <= kDayCells; ++k) {
    DayCell& cell = model_.cells[static_cast<std::size_t>(k - 1)];
    // Every cell is reset first, so the cells outside the month end up invisible and empty.
    cell = DayCell();
    if (k < position || k >= position + days) continue;
    const int day = k - position + 1;
    cell.visible = true;
    cell.date = first + day - 1;
    cell.dayRow = std::to_string(day) + " ";
    cell.dayRight = p.CalendarDayRight;
    if (IsWeekend(Weekday(cell.date))) {
      cell.back = Back(p.WeekendDateBackTransparent, p.WeekendDateBackColor);
      cell.textColor = p.WeekendDateColor;
    } else {
      cell.back = Back(p.WeekdayDateBackTransparent, p.WeekdayDateBackColor);
      cell.textColor = p.WeekdayDateColor;
    }
    // Today's cell is filled with the today colour only when the border style is off.
    if (cell.date == today && p.ColorToday && !p.ColorTodayBorder) {
      cell.back = p.ColorTodayColor;
      cell.today = true;
    }
    // Lines are moved out of the vector, and the size check covers an empty result.
    if (static_cast<std::size_t>(day - 1) < lines.size())
      cell.lines = std::move(lines[static_cast<std::size_t>(day - 1)]);
    model_.eventCount += static_cast<int>(cell.lines.size());
  }
}

void MonthWindow::DisplayStoredMonth() {
  const Ymd shown = SplitDay(context_.UserSettings.DisplayDate);
  DisplayMonth(shown.month, shown.year);
}

void MonthWindow::Redisplay() { DisplayMonth(model_.month, model_.year); }

void MonthWindow::ShowMonthNumber(int monthNumber) {
  // The number is clamped to the first month of kFirstYear through the last month of kLastYear. It
  // is read back as year = number / 12 and month = number % 12 + 1.
  const int number =
      std::clamp(monthNumber, MonthNumber(kFirstYear, 1), MonthNumber(kLastYear, 12));
  DisplayMonth(number % 12 + 1, number / 12);
}

// Working in month numbers carries across year ends, so one month back from month 1 gives month 12
// of the previous year.
void MonthWindow::PreviousMonth() { ShowMonthNumber(MonthNumber(model_.year, model_.month) - 1); }
void MonthWindow::NextMonth() { ShowMonthNumber(MonthNumber(model_.year, model_.month) + 1); }
void MonthWindow::PreviousYear() { ShowMonthNumber(MonthNumber(model_.year, model_.month) - 12); }
void MonthWindow::NextYear() { ShowMonthNumber(MonthNumber(model_.year, model_.month) + 12); }

void MonthWindow::StartDateMonth() {
  const CalendarPreferences& p = context_.CalendarPreferences;
  // Jumps to the month of the fixed start date, or of today when the calendar uses the current
  // date.
  ShowMonthNumber(MonthNumber(p.UseCurrentStartDate ? context_.clock.Today() : p.StartDate));
}

void MonthWindow::CurrentMonth() { ShowMonthNumber(MonthNumber(context_.clock.Today())); }

void MonthWindow::MonthChosen(int month) {
  // Selections made while Redraw refills the combo are ignored.
  if (fillingMonthCombo_) return;
  DisplayMonth(month, model_.year);
}

void MonthWindow::YearChosen(int year) {
  if (fillingYearCombo_) return;
  // The month comes from the model's selectedMonth, not from the combo.
  DisplayMonth(model_.selectedMonth, year);
}

std::array<std::string, kToolButtons> MonthWindow::ToolTips(bool show) const {
  // With tool tips off, every entry is an empty string.
  if (!show) return {};
  const CalendarPreferences& p = context_.CalendarPreferences;
  const std::string today = ShortDate(context_.clock.Today(), context_.UserSettings);
  // With a fixed start date, the tip also shows that Shift jumps to today.
  const std::string startDate =
      p.UseCurrentStartDate
          ? " Jump To Start Date: " + today + " "
          : " Jump To Start Date: " + ShortDate(p.StartDate, context_.UserSettings) +
                " (+Shift=" + today + ") ";
  return {" New Calendar ",
          " Open Another Calendar ",
          " Save This Calendar As A Different Calendar ",
          " User Preferences ",
          " Calendar Preferences ",
          " View Log Files ",
          " Find or Browse Event(s) ",
          " Preview Calendar In Browser ",
          " Generate Calendar HTML ",
          " Publish Calendar To Server ",
          " Backup Calendar Database ",
          " Restore Calendar Database ",
          " Previous Month (+Shift=Previous Year) ",
          startDate,
          " Next Month (+Shift=Next Year) ",
          " Display Help File "};
}

std::string MonthWindow::EventToolTip(int cell, int row) const {
  // Rows are 1-based, so the day row (0) and negative rows give no tip.
  if (cell < 0 || cell >= kDayCells || row < 1) return {};
  const DayCell& c = model_.cells[static_cast<std::size_t>(cell)];
  if (!c.visible || static_cast<std::size_t>(row) > c.lines.size()) return {};
  // The detail is padded with a space on each side, like the tool-bar tips.
  return " " + c.lines[static_cast<std::size_t>(row - 1)].detail + " ";
}

}  // namespace qc
