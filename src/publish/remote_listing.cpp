#include "publish/remote_listing.h"

#include "core/text.h"
#include "publish/listing_date.h"
#include "publish/remote_path.h"

namespace qc {

namespace {

constexpr std::size_t kUnixDateWidth = 12;  // "Dec 11 17:50" and "Dec 11  2001"

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::optional<std::uint64_t> SizeValue(std::string_view text) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

std::string LastWord(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && !IsBlank(text[start - 1])) --start;
  return std::string(text.substr(start, end - start));
}

std::string_view NextWord(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && !IsBlank(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// "-rw-r--r--   1 owner group     1234 Dec 11 17:50 index.htm": the name follows a
// 12-character date column and a blank. The date column is the first one that follows a
// number (the size), so neither a name holding a date ("Jan 15  2020 notes.htm") nor an
// owner or group named after a month ("may") is mistaken for it; without such a column
// the last date column counts.
std::optional<RemoteEntry> ParseUnixLine(std::string_view line) {
  std::optional<RemoteEntry> last;
  for (std::size_t nameStart = kUnixDateWidth + 1; nameStart < line.size(); ++nameStart) {
    // One blank separates the date from the name, which may itself begin with a blank.
    if (!IsBlank(line[nameStart - 1])) continue;
    if (line.find_first_not_of(" \t", nameStart) == std::string_view::npos) break;
    const std::string_view window =
        line.substr(nameStart - 1 - kUnixDateWidth, kUnixDateWidth);
    if (!ReadsAsListingDate(window)) continue;
    RemoteEntry entry;
    entry.name = std::string(line.substr(nameStart));
    entry.dateText = TrimSpace(window);
    std::size_t dateStart = nameStart - 1 - kUnixDateWidth;
    while (IsBlank(line[dateStart])) ++dateStart;
    entry.sizeText = LastWord(line.substr(0, dateStart));
    entry.size = SizeValue(entry.sizeText);
    if (entry.size) return entry;
    last = std::move(entry);
  }
  return last;
}

// "12-11-01  05:50PM                 1234 index.htm" or "...  <DIR>          cgi-bin".
// Columns are found by their words rather than fixed positions, so four-digit years and
// sizes of ten digits or more read as well.
std::optional<RemoteEntry> ParseDosLine(std::string_view line, bool& isDirectory) {
  std::size_t pos = 0;
  const std::string_view date = NextWord(line, pos);
  if (!ReadsAsListingDate(date)) return std::nullopt;
  const std::size_t dateStart = static_cast<std::size_t>(date.data() - line.data());
  std::size_t dateEnd = pos;
  std::size_t afterTime = pos;
  if (NextWord(line, afterTime).find(':') != std::string_view::npos) {
    // The time, possibly with its AM or PM as a word of its own.
    std::size_t afterSuffix = afterTime;
    const std::string_view suffix = NextWord(line, afterSuffix);
    if (EqualsNoCase(suffix, "AM") || EqualsNoCase(suffix, "PM")) afterTime = afterSuffix;
    if (!ReadsAsListingDate(line.substr(dateStart, afterTime - dateStart))) return std::nullopt;
    dateEnd = afterTime;
  }
  pos = dateEnd;
  const std::string_view sizeWord = NextWord(line, pos);
  isDirectory = EqualsNoCase(sizeWord, "<DIR>");
  const std::optional<std::uint64_t> size = SizeValue(sizeWord);
  if (!isDirectory && !size) return std::nullopt;
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  if (pos >= line.size()) return std::nullopt;
  RemoteEntry entry;
  entry.name = std::string(line.substr(pos));
  entry.dateText = std::string(line.substr(dateStart, dateEnd - dateStart));
  entry.sizeText = std::string(sizeWord);
  entry.size = size;
  return entry;
}

bool StartsWithDosDate(std::string_view line) {
  return line.size() >= 8 && ReadsAsListingDate(line.substr(0, 8));
}

bool HoldsSeparator(std::string_view name) {
  return name.find_first_of("/\\") != std::string_view::npos;
}

std::string LinkName(const std::string& listed) {
  const std::size_t arrow = listed.find(" -> ");
  return arrow == std::string::npos ? listed : listed.substr(0, arrow);
}

bool BeginsWithModeColumn(std::string_view line) {
  if (line.size() < 10 || std::string_view("-dlbcps").find(line[0]) == std::string_view::npos)
    return false;
  return line.substr(1, 9).find_first_not_of("rwxsStT-") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> JoinContinuedNames(const std::vector<std::string>& lines) {
  std::vector<std::string> joined;
  bool afterUnixEntry = false;
  for (const std::string& line : lines) {
    if (StartsWithDosDate(line)) {
      joined.insert(joined.end(), &line, lines.data() + lines.size());
      break;
    }
    if (afterUnixEntry && !BeginsWithModeColumn(line)) {
      joined.back() += '\n';
      joined.back() += line;
      continue;
    }
    joined.push_back(line);
    afterUnixEntry = BeginsWithModeColumn(line) && ParseUnixLine(line).has_value();
  }
  return joined;
}

ParsedListing ParseRemoteListing(const std::vector<std::string>& lines) {
  ParsedListing result;
  bool keptAny = false;
  bool dosLayout = false;
  for (const std::string& raw : lines) {
    // A line feed is part of a joined name (see JoinContinuedNames); a CR is a line end.
    std::string line = raw;
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (!keptAny && line.size() >= 6 && EqualsNoCase(line.substr(0, 6), "total ")) continue;
    if (TrimSpace(line).empty()) continue;
    if (line.front() == 'l' || line.front() == 'L') {
      // Symbolic links are never compared, replaced or deleted.
      const std::optional<RemoteEntry> link = ParseUnixLine(line);
      result.ignoredNames.push_back(link ? LinkName(link->name) : line);
      continue;
    }
    // Names ending in "." (among them "." and "..") are never acted upon.
    const bool endsInDot = line.back() == '.';
    if (!endsInDot) keptAny = true;
    if (!dosLayout && StartsWithDosDate(line)) dosLayout = true;
    bool isDirectory = false;
    std::optional<RemoteEntry> entry;
    if (dosLayout) {
      entry = ParseDosLine(line, isDirectory);
    } else {
      entry = ParseUnixLine(line);
      isDirectory = line.front() == 'd';
    }
    if (entry && !IsSendableRemoteText(entry->name)) {
      result.unsafeNames.push_back(std::move(entry->name));
    } else if (endsInDot || (entry && HoldsSeparator(entry->name))) {
      result.ignoredNames.push_back(entry ? entry->name : line);
    } else if (!entry) {
      result.unreadableLines.push_back(line);
    } else if (isDirectory) {
      result.directories.push_back(std::move(*entry));
    } else {
      result.files.push_back(std::move(*entry));
    }
  }
  return result;
}

}  // namespace qc
