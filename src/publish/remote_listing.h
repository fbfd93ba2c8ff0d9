// The parser of FTP directory listings (LIST) in the Unix and the DOS layout. A pure
// function over the listing's lines, so recorded listings of any server can be replayed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qc {

struct RemoteEntry {
  std::string name;      // as listed; blanks inside are kept
  std::string dateText;  // as listed: "Dec 11 17:50", "Dec 11  2001", "12-11-01  05:50PM"
  std::string sizeText;  // as listed: "1234", or "<DIR>" for a DOS directory
  std::optional<std::uint64_t> size;  // the size text's value, when it is a number
};

struct ParsedListing {
  std::vector<RemoteEntry> files;        // in listing order
  std::vector<RemoteEntry> directories;  // counted, not acted upon
  // Entries never acted upon: symbolic links (their names, without " -> target") and
  // names that end in "." or hold a path separator.
  std::vector<std::string> ignoredNames;
  // Lines of no known shape, skipped (as received, without line end).
  std::vector<std::string> unreadableLines;
};

// Parses the lines of one listing. Lines before the first entry that begin with "total "
// are dropped; empty lines are skipped. A line is in the DOS layout when it starts with a
// month-day-year date, and so is every line after it; otherwise it is in the Unix layout,
// where the name is what follows the first "month day time-or-year" column.
ParsedListing ParseRemoteListing(const std::vector<std::string>& lines);

}  // namespace qc
