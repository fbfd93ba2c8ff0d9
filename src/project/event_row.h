// One row of table `events` (and of `EventsTemp`, where it is an occurrence), and one row
// of table `Event Recur Exceptions`. Plain records: the database code fills them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/dates.h"

namespace qc {

struct EventRow {
  std::int32_t EventId = 0;
  std::string FullName;
  std::string CalName;
  std::string Description;
  std::string URL;
  std::string Location;
  std::string TimeZone;
  OleDay WhenDate = 0;
  bool UseStartTime = false;
  double StartTime = 0;  // fraction of a day
  bool UseEndTime = false;
  double EndTime = 0;
  bool Private = false;
  bool UseDefaultEventNameColor = true;
  std::int32_t EventNameColor = 0;
  bool UseDefaultEventTextColor = true;
  std::int32_t EventTextColor = 0;
  bool UseGraphic = false;
  std::string Graphic;
  int GraphicAlignment = 0;
  std::string GraphicURL;
  std::string GraphicText;
  bool GraphicOnScroll = false;
  // The recurrence fields may be null in a damaged or hand-edited file.
  std::optional<int> RecurValue = 0;
  std::optional<int> Recur0 = 0;
  std::optional<int> Recur1 = 0;
  std::optional<int> Recur2 = 0;
  std::optional<std::string> RecurDays;
  std::optional<int> RecurTimes = 0;
  std::optional<OleDay> RecurEnd = 0;
  bool Changed = false;
};

struct RecurrenceException {
  std::int32_t EventId = 0;
  OleDay StartDate = 0;
  bool IsRange = false;
  OleDay EndDate = 0;  // read only when IsRange
};

}  // namespace qc
