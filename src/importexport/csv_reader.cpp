/*
 * Reads comma-delimited text as a stream through one reusable buffer. The constructor skips a
 * byte-order mark and reads the header; then each Next or Skip call runs ReadLine, which splits
 * the next line with content into raw fields kept in fields_ and reused from line to line. Next
 * trims, decodes and cleans those fields into the caller's record. Runs of ordinary bytes are
 * copied in bulk using a compile-time table, and every byte read can be counted into a Utf8Tally,
 * so a first pass can choose the encoding for a second. ParseCsv does both passes over a text in
 * memory, and CsvField quotes values for writing.
 */
#include "importexport/csv_reader.h"

#include <sstream>
#include <unordered_set>

#include "core/text.h"

namespace qc {
namespace {

// C0 controls except the tab, plus DEL; CR and LF fall in this range too, but ReadLine tests for
// them before it drops anything.
constexpr bool IsDroppedControl(int c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// The text without the blanks at its ends.
std::string_view TrimBlanks(std::string_view text) {
  // Only spaces are trimmed, not tabs: "  a b " gives "a b", and a value of only spaces gives an
  // empty view.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Text passing this is returned by Clean and Next as it stands, without calling DecodeText.
bool AllAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Drops the C1 control characters (U+0080..U+009F) of UTF-8 text; true when there were any.
bool DropC1Controls(std::string& text) {
  // In UTF-8 these characters are the byte pairs C2 80 to C2 9F. The text is compacted in place,
  // with out trailing i. A C2 at the very end, or before any other byte, is kept.
  std::size_t out = 0;
  bool dropped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\xC2' && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      ++i;
      dropped = true;
      continue;
    }
    text[out++] = text[i];
  }
  text.resize(out);
  return dropped;
}

// Bytes that need no decision of the reader, outside and inside quotes: everything but the
// separators, quotes, line ends and the control characters that are dropped.
struct PlainBytes {
  bool outside[256] = {};
  bool inside[256] = {};
  constexpr PlainBytes() {
    for (int c = 0; c < 256; ++c) {
      // Commas are plain inside quotes but not outside; bytes 0x80 and above are plain in both, so
      // multi-byte characters travel with the runs.
      inside[c] = c != '"' && c != '\r' && c != '\n' && !IsDroppedControl(c);
      outside[c] = inside[c] && c != ',';
    }
  }
};
constexpr PlainBytes kPlain;

}  // namespace

CsvReader::CsvReader(std::istream& in, std::optional<TextEncoding> encoding, Utf8Tally* tally,
                     std::size_t chunkBytes)
    : in_(in), encoding_(encoding), buffer_(std::max<std::size_t>(chunkBytes, 1)), tally_(tally) {
  // The byte-order mark is looked for in the first three bytes, whatever the chunk size.
  std::vector<char> start(std::max<std::size_t>(buffer_.size(), 3));
  // With a mark, these three bytes are discarded (got becomes 0) and never reach the tally;
  // otherwise they stay as the start of the buffer. start holds at least three bytes even for a
  // one-byte chunk size.
  in_.read(start.data(), 3);
  std::size_t got = static_cast<std::size_t>(in_.gcount());
  const bool bom = got == 3 && std::string_view(start.data(), 3) == "\xEF\xBB\xBF";
  if (bom) got = 0;
  buffer_ = std::move(start);
  end_ = got;
  if (tally_ && got > 0) tally_->Add(std::string_view(buffer_.data(), got));
  // A file shorter than three bytes fails this read, so eof_ is set and the tally finished here,
  // and Refill reads no more.
  if (!in_) eof_ = true;
  if (tally_ && eof_) tally_->Finish();

  std::size_t count = 0;
  // The header keeps every field, since keep is the largest size_t. With no line of content there
  // are no columns, and Next and Skip then return false.
  if (!ReadLine(static_cast<std::size_t>(-1), count)) return;
  std::unordered_set<std::string> seen;
  seen.reserve(count);
  CsvRecord notes;
  for (std::size_t i = 0; i < count; ++i) {
    // The cleaning notes go into a throwaway record: the header has no record to report them on.
    std::string name = Trim(Clean(std::move(fields_[i].text), notes));
    const std::string position = std::to_string(i + 1);
    // Example: the header "Date,,Date" gives the columns Date, Field2 and Date3.
    if (name.empty()) name = "Field" + position;
    if (seen.count(name)) name += position;
    seen.insert(name);
    columns_.push_back(std::move(name));
  }
}

bool CsvReader::Refill() {
  if (eof_) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  end_ = static_cast<std::size_t>(in_.gcount());
  pos_ = 0;
  // A short read still returns its bytes; the next call returns false without reading. The tally
  // is finished once, by the read that first fails.
  if (!in_) eof_ = true;
  if (tally_ && end_ > 0) tally_->Add(std::string_view(buffer_.data(), end_));
  if (tally_ && eof_) tally_->Finish();
  return end_ > 0;
}

int CsvReader::Get() {
  if (pos_ == end_ && !Refill()) return -1;
  // Going through unsigned char keeps bytes 0x80 and above at 128..255, apart from the -1 of the
  // end.
  return static_cast<unsigned char>(buffer_[pos_++]);
}

int CsvReader::Peek() {
  if (pos_ == end_ && !Refill()) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

// Fields past keep all share dropped_. Its text is never appended to, but its quoted and blank
// flags still steer the parsing. fields_ grows one at a time, because index rises by one per
// comma.
CsvReader::RawField& CsvReader::StartField(std::size_t index, std::size_t keep) {
  RawField* field = &dropped_;
  if (index < keep) {
    if (fields_.size() <= index) fields_.emplace_back();
    field = &fields_[index];
  }
  field->text.clear();
  field->quoted = false;
  field->blank = true;
  return *field;
}

bool CsvReader::ReadLine(std::size_t keep, std::size_t& count) {
  // The outer loop restarts after a line of blanks, resetting count and the first field, so such a
  // line yields no record.
  for (;;) {
    count = 0;
    lineStart_ = line_;
    lineHadControls_ = false;
    // A line has content once it holds a non-blank byte, a quote or a comma: ",," is a record of
    // three empty values, while a line of spaces and tabs is none.
    bool content = false;
    bool inQuotes = false;
    long quoteLine = 0;
    RawField* field = &StartField(0, keep);
    auto add = [&](int c) {
      if (field != &dropped_) field->text.push_back(static_cast<char>(c));
    };
    for (;;) {
      // Runs of ordinary bytes are taken whole: a byte at a time was most of the reading.
      // What follows a run is one of the bytes the reader decides on below.
      if (pos_ < end_ || Refill()) {
        const bool* plain = inQuotes ? kPlain.inside : kPlain.outside;
        const char* begin = buffer_.data() + pos_;
        const char* stop = buffer_.data() + end_;
        const char* run = begin;
        bool nonBlank = false;
        for (; run != stop && plain[static_cast<unsigned char>(*run)]; ++run)
          nonBlank = nonBlank || (*run != ' ' && *run != '\t');
        // A run that reaches the buffer's end loops back to Refill, so a value split across chunks
        // still lands in one field.
        if (run != begin) {
          if (field != &dropped_) field->text.append(begin, run);
          if (!inQuotes && nonBlank) {
            content = true;
            field->blank = false;
          }
          pos_ += static_cast<std::size_t>(run - begin);
          continue;
        }
      }
      const int c = Get();
      if (c < 0) {
        // Only the first unclosed quote's line is kept; the text so far still becomes the last
        // field.
        if (inQuotes && openQuoteLine_ == 0) openQuoteLine_ = quoteLine;
        // A final line of only blanks ends reading without a record.
        if (!content) return false;
        ++count;
        return true;
      }
      if (inQuotes) {
        if (c == '"') {
          // A doubled quote stands for one; a single quote closes the value, and later bytes are
          // appended to the same field, so "a"b gives ab.
          if (Peek() == '"') {
            Get();
            add('"');
          } else {
            inQuotes = false;
          }
        } else if (c == '\r' || c == '\n') {
          // A break inside quotes stays in the value, CRLF as both bytes. It is counted as one
          // file line, so later record lines stay right.
          add(c);
          if (c == '\r' && Peek() == '\n') add(Get());
          ++line_;
        } else {
          lineHadControls_ = true;  // a dropped control character
        }
        continue;
      }
      if (c == '"') {
        content = true;
        // A quote opens a quoted value only at its start (blanks before it are dropped);
        // elsewhere it is an ordinary character.
        if (field->blank && !field->quoted) {
          // Example: `  "a,b"` gives a,b, while in `ab"c` the quote is a character.
          field->text.clear();
          field->quoted = true;
          inQuotes = true;
          quoteLine = line_;
        } else {
          add(c);
        }
      } else if (c == ',') {
        content = true;
        ++count;
        // Each comma ends a field, so n commas make n+1 fields.
        field = &StartField(count, keep);
      } else if (c == '\r' || c == '\n') {
        // CRLF is one line end; a lone CR or LF is one too.
        if (c == '\r' && Peek() == '\n') Get();
        ++line_;
        if (content) {
          ++count;
          return true;
        }
        break;  // a line of blanks: read the next one
      } else {
        lineHadControls_ = true;  // a dropped control character
      }
    }
  }
}

std::string CsvReader::Clean(std::string text, CsvRecord& record) const {
  // Decoding adds its replaced-byte count to the record, and dropped C1 controls set hadControls,
  // so one record gathers the notes of all its values.
  if (!encoding_ || AllAscii(text)) return text;
  text = DecodeText(text, *encoding_, &record.replacedBytes);
  if (DropC1Controls(text)) record.hadControls = true;
  return text;
}

bool CsvReader::Skip() {
  std::size_t count = 0;
  // The keep limit is the column count, so extra fields are never stored.
  return !columns_.empty() && ReadLine(columns_.size(), count);
}

bool CsvReader::Next(CsvRecord& record) {
  if (columns_.empty()) return false;
  std::size_t count = 0;
  if (!ReadLine(columns_.size(), count)) return false;
  // The record's strings are refilled in place: a fresh allocation per value was a tenth
  // of a large import.
  record.values.resize(columns_.size());
  record.line = lineStart_;
  record.hadControls = lineHadControls_;
  // Reset here because Clean adds to it for each decoded value.
  record.replacedBytes = 0;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    CsvValue& value = record.values[i];
    // A short line's missing fields are empty. Quoted values keep their spaces. An empty result,
    // including a quoted "", becomes no value.
    const std::string_view text = i >= count ? std::string_view()
                                  : fields_[i].quoted ? std::string_view(fields_[i].text)
                                                      : TrimBlanks(fields_[i].text);
    if (text.empty()) {
      value.reset();
    } else if (!encoding_ || AllAscii(text)) {
      if (value) value->assign(text);
      else value.emplace(text);
    } else {
      std::string decoded = Clean(std::string(text), record);
      // A value of only C1 controls ends up empty and also becomes no value.
      if (decoded.empty()) value.reset();
      else value = std::move(decoded);
    }
  }
  return true;
}

CsvTable ParseCsv(std::string_view content) {
  // The whole text is counted first, so the encoding is chosen from all of it before any value is
  // decoded.
  Utf8Tally tally;
  tally.Add(content);
  tally.Finish();
  std::istringstream in{std::string(content)};
  CsvReader reader(in, tally.Encoding());
  CsvTable table;
  table.columns = reader.columns();
  // One record is reused; after its values are moved out, Next resizes them back to the column
  // count.
  for (CsvRecord record; reader.Next(record);) table.records.push_back(std::move(record.values));
  table.openQuoteLine = reader.openQuoteLine();
  return table;
}

std::string CsvField(std::string_view value) {
  // Edge spaces need quotes because Next trims unquoted values. Example: a"b is written as "a""b".
  const bool needsQuotes = value.find_first_of(",\"\r\n") != std::string_view::npos ||
                           (!value.empty() && (value.front() == ' ' || value.back() == ' ' ||
                                               value.front() == '\t' || value.back() == '\t'));
  if (!needsQuotes) return std::string(value);
  std::string out = "\"";
  for (const char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace qc
