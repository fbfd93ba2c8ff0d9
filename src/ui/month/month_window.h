// The month view of the main window as plain state: DisplayMonth builds everything the
// window draws (7 weekday headers, the two selectors, 42 day cells, the status line, the
// Event menu's state), and the navigation commands move between months inside the years
// 100..9999. The widget only draws the model and forwards what the person does.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dates.h"
#include "ui/month/month_events.h"

namespace qc {

class Context;

inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;
inline constexpr int kDayCells = 42;
inline constexpr int kToolButtons = 16;

// A background colour (stored, red in the low byte), or none: the system's button face.
using BackColor = std::optional<std::int32_t>;

struct WeekdayHeader {
  std::string text;
  int weekday = 1;  // 1 = Sunday
  BackColor back;
  std::int32_t textColor = 0;
};

struct DayCell {
  bool visible = false;
  OleDay date = 0;      // meaningful when visible
  std::string dayRow;   // "5 ": the day of the month and one space
  bool dayRight = false;  // the day row is aligned top-right (else top-left)
  BackColor back;
  std::int32_t textColor = 0;  // day row and event lines alike
  bool today = false;          // coloured as today
  std::vector<DayLine> lines;
};

struct MonthModel {
  OleDay displayedMonth = 0;  // first day of the month shown
  int month = 1;
  int year = 2000;
  std::array<WeekdayHeader, 7> headers;
  std::array<std::string, 12> monthNames;  // the month selector, January first
  int selectedMonth = 1;                   // 1..12
  int firstListedYear = kFirstYear;        // the year selector lists these years
  int lastListedYear = kFirstYear;
  std::array<DayCell, kDayCells> cells;
  int eventCount = 0;
  std::string status;  // " 12 Events This Month"
  bool eventMenuEnabled = false;
  // The calendar's screen font and row heights in twips; empty / 0: the cell's own.
  std::string fontName;
  int dayRowHeight = 0;
  int eventRowHeight = 0;
};

// Text of the status line for a month's number of event lines.
std::string MonthStatusText(int eventCount);

class MonthWindow {
 public:
  explicit MonthWindow(Context& context) : context_(context) {}

  const MonthModel& model() const { return model_; }

  // Called after each DisplayMonth with the new model, while the selectors are being
  // filled (their commands do nothing meanwhile).
  void SetRedraw(std::function<void(const MonthModel&)> redraw) { redraw_ = std::move(redraw); }

  // Shows a month (1..12, clamped) of a year (clamped to 100..9999), and keeps the user
  // setting DisplayDate on its first day. Errors are logged and shown; drawing goes on.
  void DisplayMonth(int month, int year);
  // The month of the user setting DisplayDate (today's month when it is unset).
  void DisplayStoredMonth();
  // The month on display again, after anything changed.
  void Redisplay();
  // Takes event line row (1 = the first) out of cell (0..41) without reading the project
  // again, and disables the Event menu; redraws from the model.
  void RemoveLine(int cell, int row);
  // Shows name on event line row of cell when that line still shows eventId; redraws.
  void RenameLine(int cell, int row, std::int32_t eventId, const std::string& name);
  // Called before the model changes for another month or a redisplay: what the window
  // edits on the shown model (an in-place rename) must end first.
  void SetBeforeChange(std::function<void()> hook) { beforeChange_ = std::move(hook); }

  void PreviousMonth();
  void NextMonth();
  void PreviousYear();
  void NextYear();
  // The calendar's start month (today's when the calendar always starts there).
  void StartDateMonth();
  void CurrentMonth();
  // The month selector's choice (1..12) in the displayed year; the year selector's
  // choice with the selected month. Ignored while the selectors are being filled.
  void MonthChosen(int month);
  void YearChosen(int year);
  bool FillingSelectors() const { return fillingMonthCombo_ || fillingYearCombo_; }

  // The tool bar's 16 tool tips (index 0 is button 1); all empty when show is false.
  std::array<std::string, kToolButtons> ToolTips(bool show) const;
  // The tool tip over row (0 = day row) of cell (0..41): " " + detail + " " over an event
  // line, else empty.
  std::string EventToolTip(int cell, int row) const;

 private:
  void Build(int month, int year);
  // Hands the model to the window, if one draws it.
  void Redraw();
  void FillHeaders();
  void FillCells();
  void ShowMonthNumber(int monthNumber);  // a MonthNumber, clamped to the years shown
  void Unexpected();

  Context& context_;
  MonthModel model_;
  std::function<void(const MonthModel&)> redraw_;
  std::function<void()> beforeChange_;
  bool fillingMonthCombo_ = false;
  bool fillingYearCombo_ = false;
  bool errorShown_ = false;
};

}  // namespace qc
