// Reading dates and times from the texts of imported files.
#pragma once

#include <optional>
#include <string_view>

#include "core/dates.h"

namespace qc {

// The day of a text in the user's short date form or ISO yyyy-mm-dd; a time of day after
// it ("3/1/2002 10:00", "2002-03-01T10:00") is allowed and dropped.
std::optional<OleDay> ReadImportDate(std::string_view text, std::string_view shortDatePattern);
// The time of day of a text: "h:mm", "h:mm:ss", either with "am"/"pm" (any case, blanks
// before it allowed), or a date followed by such a time; a date alone is midnight.
std::optional<double> ReadImportTime(std::string_view text, std::string_view shortDatePattern);

}  // namespace qc
