// Texts from outside in an unknown character set: UTF-8, perhaps with a few stray bytes,
// or the Western Windows code page. Everything the program keeps is UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qc {

enum class TextEncoding { Utf8, Windows1252 };

// Counts, over a text given in pieces of any size, its well-formed UTF-8 characters of
// more than one byte and its bytes that belong to none. A file is UTF-8 unless its stray
// bytes outnumber those characters: an editor's one stray byte does not turn "Café"
// elsewhere into "CafÃ©", while a Windows-1252 file rarely holds a well-formed sequence.
class Utf8Tally {
 public:
  void Add(std::string_view piece);
  // Counts what an unfinished sequence at the end left over; call once after the last piece.
  void Finish();
  std::size_t multiByte() const { return multiByte_; }
  std::size_t stray() const { return stray_; }
  TextEncoding Encoding() const {
    return stray_ > multiByte_ ? TextEncoding::Windows1252 : TextEncoding::Utf8;
  }

 private:
  void Scan(std::string_view text, bool last);
  std::string pending_;  // the start of a sequence the last piece cut off
  std::size_t multiByte_ = 0;
  std::size_t stray_ = 0;
};

// Bytes of the well-formed UTF-8 character at text[pos] (overlong forms and surrogates are
// not); 0 when the bytes there are not one.
std::size_t WellFormedUtf8Length(std::string_view text, std::size_t pos);

// text in UTF-8: read as Windows-1252, or as UTF-8 with every stray byte replaced by
// U+FFFD. replaced (when given) grows by the number of bytes replaced.
std::string DecodeText(std::string_view text, TextEncoding encoding, std::size_t* replaced = nullptr);

}  // namespace qc
