// INI files with the semantics of the Windows profile functions: sections and keys are
// matched without regard to case, values are returned verbatim (at most 255 characters),
// the file is created on first write and rewritten atomically.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qc {

inline constexpr std::size_t kMaxIniValueLength = 255;

// The value of key in section of file, or defaultValue when the file, section or key
// is missing. Cut to 255 characters.
std::string ReadIniValue(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue);
// Stores value under key in section, creating the file, section or key as needed.
// Returns false when the file could not be written (callers may ignore it).
bool WriteIniValue(const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value);

// An INI text held line by line, so that a rewrite changes only the lines it must and
// keeps everything else (comments, garbage, other sections) as it was. Use it to read or
// write many keys with one pass over the file.
//
// Reading rules: a line whose first non-blank character is '[' and that holds a ']' opens
// a section; a line with '=' is key '=' value; blanks and tabs around the key and at the
// ends of the value are dropped. Only the first section of a name counts, and in it the
// first line of a key (later duplicates are ignored). Other lines are kept but mean nothing.
class IniDocument {
 public:
  // Takes LF or CR LF line ends, a missing final line end (or only its CR) and a UTF-8
  // byte-order mark. A CR elsewhere that is not before LF is part of its line.
  static IniDocument Parse(std::string_view content);
  // An empty document when the file does not exist; nothing when it exists but cannot be
  // read (so that a later Save cannot overwrite what was not read).
  static std::optional<IniDocument> Load(const std::string& file);

  // The value cut to 255 characters; nothing when the section or key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Replaces the key's first line, or adds it at the end of the section's entries, or adds
  // the section at the end. Line breaks in value become blanks: a value stays one line.
  // section and key are the program's own names (no line break, no ']' in a section, no
  // '=' in a key).
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The text as it was read, byte for byte, with the changed and added lines: each line
  // keeps its own line end, new lines and a last line that had none get the file's first
  // line end (CR LF for a new file), a last line cut off after its CR gets its LF; the
  // byte-order mark is kept.
  std::string Serialize() const;
  // Writes a temporary file beside file and renames it over file. False on any failure,
  // in which case file is unchanged.
  bool Save(const std::string& file) const;

 private:
  // Index of the section's first line; lines_.size() when it is missing.
  std::size_t FindSection(std::string_view section) const;

  struct Line {
    std::string text;
    std::string end;  // "\r\n", "\n", or empty for a last line without one
  };
  std::vector<Line> lines_;
  std::string newline_ = "\r\n";
  bool byteOrderMark_ = false;
};

}  // namespace qc
