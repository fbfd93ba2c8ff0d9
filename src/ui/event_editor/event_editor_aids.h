// The event editor's small aids that do not need a window: the spin step of the time
// boxes, the import of a description from a file, the size question of a graphic and the
// problems of a graphic's preview.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qc {

class Host;

enum class TimePart { Hour, Minute, AmPm };

struct SpunTime {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
};

// One step of a time box (direction +1 or -1) in the part the cursor stands in. Minutes
// move on quarters within their hour; hours wrap around the day; am/pm swaps halves.
SpunTime TimeSpin(int hour, int minute, TimePart part, int direction);

// The description after importing a file's text: a file with a body has only that body
// appended, as an HTML block. Nothing (after its message) when the file cannot be read or
// has only one of the body tags.
std::optional<std::string> ImportDescription(const std::string& description,
                                             const std::string& path, Host& host);

// The question asked about a graphic larger than 40960 bytes; empty for a smaller one.
std::string GraphicSizeQuestion(std::uintmax_t bytes);

// "Image Files (*.JPG;*.PNG;*.GIF)|..." and the description import's filter.
inline constexpr const char* kGraphicFilter =
    "Image Files (*.JPG;*.PNG;*.GIF)|*.JPG;*.PNG;*.GIF|JPEG (*.JPG)|*.JPG|PNG (*.PNG)|*.PNG|"
    "GIF (*.GIF)|*.GIF";
inline constexpr const char* kImportFilter =
    "Import Files (*.txt,*.htm;*.html;*.asp;*.php;*.xml)|*.TXT;*.HTM;*.HTML;*.ASP;*.PHP;*.XML";

// Whether a graphic can be previewed: false after telling why (missing file); true for
// an empty path (nothing to show) and for an existing file.
bool CheckGraphicForPreview(const std::string& path, Host& host);
// The message when a picture exists but cannot be decoded.
void ReportUnreadablePreview(const std::string& path, Host& host);

}  // namespace qc
