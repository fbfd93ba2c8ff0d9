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
  // Entries whose names hold a line break or a NUL: no command can name such a file, so
  // they are skipped (as listed).
  std::vector<std::string> unsafeNames;
};

// The lines of a listing as the FTP client hands them over, its line ends made uniform: a
// name holding a line break arrives as a Unix entry line followed by lines that go on with
// the name. Each line after a Unix entry line that does not begin with a mode column
// ("-rw-r--r--", "drwxr-xr-x") is joined to it with a line feed, so the entry is skipped
// whole instead of standing for a file of a shorter name. DOS listings are left alone.
std::vector<std::string> JoinContinuedNames(const std::vector<std::string>& lines);

// Parses the lines of one listing. A line keeps every character but CRs at its close, so
// a name holding a line feed stays one entry. Lines before the first entry that begin with "total "
// are dropped; empty lines are skipped. A line is in the DOS layout when it starts with a
// month-day-year date, and so is every line after it; otherwise it is in the Unix layout,
// where the name is what follows the first "month day time-or-year" column.
ParsedListing ParseRemoteListing(const std::vector<std::string>& lines);

}  // namespace qc
