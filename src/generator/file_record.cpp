/*
 * Keeps a text record in the output folder with one line per made file: its name, fingerprint,
 * size and modification time in nanoseconds. Reading skips any line that does not parse. Writing
 * sorts the lines and leaves the record untouched when its text would not change, and removal
 * ignores errors.
 */
#include "generator/file_record.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/file_io.h"
#include "core/paths.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// "name\tfingerprint\tsize\tmodified"
std::optional<std::pair<std::string, FileEntry>> ParseLine(std::string_view line) {
  std::string_view parts[4];
  // The first three tabs split off name, fingerprint and size, and the rest, tabs included, is the
  // time. For example, a.html<tab>f1<tab>2048<tab>17 gives name a.html, size 2048 and time 17.
  for (int i = 0; i < 3; ++i) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    parts[i] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  parts[3] = line;
  FileEntry entry;
  entry.fingerprint = std::string(parts[1]);
  const auto number = [](std::string_view text, auto& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number must fill its whole part, so an empty part or trailing text rejects the line.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
  };
  if (parts[0].empty() || entry.fingerprint.empty() || !number(parts[2], entry.stamp.size) ||
      !number(parts[3], entry.stamp.modified))
    return std::nullopt;
  return std::make_pair(std::string(parts[0]), std::move(entry));
}

}  // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
  const std::optional<FileFacts> facts = ReadFileFacts(path);
  if (!facts) return std::nullopt;
  return FileStamp{facts->size, std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    facts->modified.time_since_epoch())
                                    .count()};
}

FileRecord ReadFileRecord(const std::string& folder) {
  FileRecord record;
  const std::optional<std::string> text = ReadWholeFile(JoinPath(folder, kFileRecordName));
  // Without a readable record file the record is empty.
  if (!text) return record;
  std::string_view rest(*text);
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) end = rest.size();
    if (auto entry = ParseLine(rest.substr(0, end))) record.insert(std::move(*entry));
    // The min lets a last line without a newline empty rest.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return record;
}

bool WriteFileRecord(const std::string& folder,
                     const std::unordered_map<std::string, std::string>& fingerprints,
                     const std::unordered_map<std::string, FileStamp>& known, std::string& error) {
  std::vector<std::string> lines;
  lines.reserve(fingerprints.size());
  for (const auto& [name, fingerprint] : fingerprints) {
    const auto seen = known.find(name);
    // A stamp already known is used as given; otherwise the file's stamp is taken now, and a file
    // with no stamp gets no line.
    const std::optional<FileStamp> stamp =
        seen != known.end() ? std::optional(seen->second) : StampOf(JoinPath(folder, name));
    if (!stamp) continue;
    lines.push_back(name + '\t' + fingerprint + '\t' + std::to_string(stamp->size) + '\t' +
                    std::to_string(stamp->modified) + '\n');
  }
  // Sorting makes the text independent of the hash map's order, so the comparison below can spot
  // an unchanged record and skip rewriting it.
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line;
  const std::string path = JoinPath(folder, kFileRecordName);
  if (ReadWholeFile(path) == text) return true;
  return ReplaceFileContent(path, text, &error);
}

void RemoveFileRecord(const std::string& folder) {
  std::error_code ec;
  // The error_code overload keeps a missing record from throwing.
  fs::remove(JoinPath(folder, kFileRecordName), ec);
}

}  // namespace qc
