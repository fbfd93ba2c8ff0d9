// Small text and value functions used everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qc {

class Host;

// The value of the number a box's text begins with (blanks, a sign, digits, one decimal
// point), what follows ignored: "12 days" -> 12, "x1" -> 0, "" -> 0.
double LeadingNumber(std::string_view text);
std::string Trim(std::string_view text);  // blanks only, as the path functions need
std::string TrimSpace(std::string_view text);  // blanks, tabs and line ends
std::string ToLower(std::string_view text);    // ASCII letters only
bool EqualsNoCase(std::string_view a, std::string_view b);

enum class LetterCase { Sensitive, Ignored };

// Position of find in text at or after from, comparing ASCII letters without regard to case;
// npos when absent. An empty find is found at from.
std::size_t FindNoCase(std::string_view text, std::string_view find, std::size_t from = 0);

// Replaces every occurrence of find (case-sensitive unless told otherwise), scanning left to
// right and never rescanning an inserted replacement. Pumps host (when given) after each
// match. An empty find returns the text unchanged.
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        LetterCase letterCase = LetterCase::Sensitive, Host* host = nullptr);
// Keeps only 0-9, '.' and ','.
std::string NumericCharsOnly(std::string_view text);
// "RRGGBB" (left-padded with '0' when shorter) to red + 256*green + 65536*blue;
// each pair is read up to its first non-hex character.
std::int32_t HexToColor(std::string_view text);
// Days of month in year; month 0 gives 0, any month outside 0..12 gives nothing.
std::optional<int> DaysInMonth(int month, int year);

// Whole-number conversions that never throw: nothing when text is not a number in range.
std::optional<long long> ParseInteger(std::string_view text);
// VB-style boolean text: "True"/"False" in any case, or a number where 0 is false.
std::optional<bool> ParseBoolean(std::string_view text);

// Any text as one line of a terminal's output, readable and reversible: a backslash
// becomes "\\", a line feed "\n", a carriage return "\r", a tab "\t", and every other
// byte of a control character (C0, DEL, and C1 such as U+009B) or of no well-formed UTF-8
// character becomes "\xHH" (two lower-case hex digits per byte). Everything else is kept.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace qc
