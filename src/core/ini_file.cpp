/*
 * Keeps an INI text as a list of lines, each with its own line end, so that a rewrite touches only
 * the line it changes. Parse splits the text and Serialize joins it again. Get and Set find a
 * section's first header with FindSection, then scan its lines up to the next header. ReadIniValue
 * and WriteIniValue do one Load, one lookup or change, and for a write one Save per call.
 */
#include "core/ini_file.h"

#include <filesystem>
#include <system_error>

#include "core/file_io.h"
#include "core/text.h"
#include "core/utf8_text.h"

namespace qc {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// The section a line opens, or nothing when it is not a section line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  const std::string_view trimmed = TrimBlanks(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  const auto close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // The text between '[' and the first ']', trimmed: "  [ Main ] x" gives "Main", and "[]" gives
  // an empty name.
  return TrimBlanks(trimmed.substr(1, close - 1));
}

// The key of a key line, or nothing when the line holds no '=' or opens a section.
std::optional<std::string_view> KeyOf(std::string_view line) {
  const auto equals = line.find('=');
  // A line that opens a section is never a key line, even when it holds '=', as in "[a=b]".
  if (equals == std::string_view::npos || SectionOf(line)) return std::nullopt;
  return TrimBlanks(line.substr(0, equals));
}

bool IsKeyLine(std::string_view line, std::string_view key) {
  const auto found = KeyOf(line);
  return found && EqualsNoCase(*found, key);
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view content) {
  IniDocument doc;
  if (content.starts_with(kByteOrderMark)) {
    doc.byteOrderMark_ = true;
    content.remove_prefix(kByteOrderMark.size());
  }
  std::size_t pos = 0;
  while (pos < content.size()) {
    const auto lineFeed = content.find('\n', pos);
    // textEnd drops the LF and a CR before it, so "a CR LF b" gives the line "a" with end CR LF
    // and the line "b" with no end.
    const std::size_t next = lineFeed == std::string_view::npos ? content.size() : lineFeed + 1;
    std::size_t textEnd = lineFeed == std::string_view::npos ? content.size() : lineFeed;
    if (textEnd > pos && content[textEnd - 1] == '\r') --textEnd;
    std::string end(content.substr(textEnd, next - textEnd));
    // A file cut off between CR and LF: the CR still ends the line, and a rewrite completes it.
    if (end == "\r") end = "\r\n";
    doc.lines_.push_back({std::string(content.substr(pos, textEnd - pos)), std::move(end)});
    pos = next;
  }
  // Lines added later take the first line's end; an empty text, or one line without an end, keeps
  // the default CR LF.
  if (!doc.lines_.empty() && !doc.lines_.front().end.empty())
    doc.newline_ = doc.lines_.front().end;
  return doc;
}

std::optional<IniDocument> IniDocument::Load(const std::string& file) {
  std::error_code ec;
  const auto status = fs::status(file, ec);
  // The not-found type is tested before ec, so a missing file gives an empty document that a first
  // Set and Save create. Anything else that is not a regular file gives nothing.
  if (status.type() == fs::file_type::not_found) return IniDocument{};
  if (ec || !fs::is_regular_file(status)) return std::nullopt;
  const auto content = ReadWholeFile(file);
  if (!content) return std::nullopt;
  return Parse(*content);
}

std::size_t IniDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionOf(lines_[i].text);
    if (name && EqualsNoCase(*name, section)) return i;
  }
  return lines_.size();
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  // A missing section makes FindSection return lines_.size(), so the loop starts past the end and
  // never runs.
  for (std::size_t i = FindSection(section) + 1; i < lines_.size() && !SectionOf(lines_[i].text);
       ++i) {
    if (!IsKeyLine(lines_[i].text, key)) continue;
    const std::string_view line = lines_[i].text;
    // The value is everything after the first '=', so "k = a=b " gives "a=b".
    const std::string_view value = TrimBlanks(line.substr(line.find('=') + 1));
    return std::string(Utf8Prefix(value, kMaxIniValueLength));
  }
  return std::nullopt;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string text = std::string(key) + "=" + std::string(value);
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';

  const std::size_t start = FindSection(section);
  // A new section goes at the end, after a blank separator line unless the text is empty or
  // already ends blank.
  if (start == lines_.size()) {
    if (!lines_.empty() && !TrimBlanks(lines_.back().text).empty())
      lines_.push_back({"", newline_});
    lines_.push_back({"[" + std::string(section) + "]", newline_});
    lines_.push_back({std::move(text), newline_});
    return;
  }
  std::size_t lastEntry = start;  // new keys go after the section's last non-blank line
  for (std::size_t i = start + 1; i < lines_.size() && !SectionOf(lines_[i].text); ++i) {
    if (IsKeyLine(lines_[i].text, key)) {
      lines_[i].text = std::move(text);
      return;
    }
    if (!TrimBlanks(lines_[i].text).empty()) lastEntry = i;
  }
  // The key goes after the last non-blank line, so blank lines before the next section stay below
  // it. In "[A]", "x=1", "", "[B]", a new y lands between x=1 and the blank line.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastEntry + 1),
                Line{std::move(text), newline_});
}

std::string IniDocument::Serialize() const {
  std::string out = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
  for (const Line& line : lines_) {
    out += line.text;
    // The file's last line may lack an end; giving it newline_ keeps a line added after it by Set
    // from running onto it.
    out += line.end.empty() ? newline_ : line.end;
  }
  return out;
}

bool IniDocument::Save(const std::string& file) const {
  return ReplaceFileContent(file, Serialize(), nullptr, OnDisk::BeforeRename);
}

std::string ReadIniValue(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue) {
  if (const auto doc = IniDocument::Load(file)) {
    if (auto value = doc->Get(section, key)) return *std::move(value);
  }
  return std::string(Utf8Prefix(defaultValue, kMaxIniValueLength));
}

bool WriteIniValue(const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value) {
  auto doc = IniDocument::Load(file);
  // An unreadable file is left alone rather than replaced by a document holding only this key.
  if (!doc) return false;
  doc->Set(section, key, value);
  return doc->Save(file);
}

}  // namespace qc
