// An iCalendar text cut at its events, so that libical parses one event at a time and a
// large file never becomes one tree of every event in memory. Only the lines that open
// and close components are looked at here; everything else is libical's to read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qc {

struct ICalendarBlocks {
  // Each VCALENDAR's own text with its VEVENTs left out (its properties, its VTIMEZONEs).
  std::vector<std::string> calendars;
  struct Event {
    std::size_t calendar = 0;  // index into calendars
    std::string_view text;     // from its BEGIN:VEVENT line through its END:VEVENT line
    std::string uid;           // the UID value as written (unfolded); empty when none
  };
  std::vector<Event> events;  // in file order
};

// The blocks of text (which must outlive them). Component names are matched without
// regard to case; an event left open ends where its calendar or the text does.
ICalendarBlocks SplitICalendar(std::string_view text);

}  // namespace qc
