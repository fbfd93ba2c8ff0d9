// Dates and times as FTP directory listings write them ("Dec 11 17:50", "Dec 11  2001",
// "12-11-01  05:50PM").
#pragma once

#include <optional>
#include <string_view>

#include "core/dates.h"

namespace qc {

struct ListingTime {
  OleDay day = 0;
  int minutes = 0;  // minutes since midnight, 0..1439
  bool operator==(const ListingTime&) const = default;
};

// Whether text, trimmed of blanks and tabs, is a date in one of the forms
// month-name day, month-name day year, or month-day-year with a two- or four-digit year
// and "-" or "/" between, optionally followed by a time hh:mm[:ss] with optional AM or PM.
// Month names are English, abbreviated or full, in any case.
bool ReadsAsListingDate(std::string_view text);

// The moment a listing's date text stands for; nothing when it does not read as a date.
// A missing time means midnight. A date without a year lies in the latest year that does
// not put it after tomorrow (listings show a time instead of the year only for recent
// files; tomorrow leaves room for clocks in other time zones). A two-digit year lies
// within 20 years after today's year or else up to 80 years before it.
std::optional<ListingTime> ReadListingDate(std::string_view text, OleDay today);

}  // namespace qc
