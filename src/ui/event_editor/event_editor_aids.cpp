/*
 * Holds the event editor's helpers that need no widget. TimeSpin normalizes a time and then steps
 * one part of it. ImportDescription reads a file and appends either all of its text or only its
 * body to a description. The size question and the two preview checks work with a graphic file.
 * The helpers share no state, and each one that takes a Host shows its own message, so the caller
 * only acts on the returned value.
 */
#include "ui/event_editor/event_editor_aids.h"

#include <filesystem>

#include "core/file_io.h"
#include "core/host.h"
#include "core/text.h"

namespace qc {

SpunTime TimeSpin(int hour, int minute, TimePart part, int direction) {
  // Normalizes first, so out-of-range input lands in range before stepping: hour -1 gives ((-1 %
  // 24) + 24) % 24 = 23, and minute 75 gives 15.
  SpunTime t{((hour % 24) + 24) % 24, ((minute % 60) + 60) % 60};
  switch (part) {
    case TimePart::AmPm:
      // Direction is ignored here: up and down both swap halves of the day, so 9 becomes 21 and 21
      // becomes 9.
      t.hour = (t.hour + 12) % 24;
      break;
    case TimePart::Hour:
      // Adding 23 rather than subtracting 1 keeps the sum non-negative, so hour 0 stepped down
      // gives 23.
      t.hour = (t.hour + (direction > 0 ? 1 : 23)) % 24;
      break;
    case TimePart::Minute: {
      // Rounds down to the quarter the minute falls in. For example, 20 stepped up gives 15 + 15 =
      // 30, 50 stepped up gives 60 % 60 = 0 with the hour unchanged, and 0 stepped down gives (-15
      // + 60) % 60 = 45.
      int quarter = t.minute == 0 ? 0 : t.minute < 30 ? 15 : t.minute < 45 ? 30 : 45;
      quarter += direction > 0 ? 15 : -15;
      t.minute = (quarter + 60) % 60;
      break;
    }
  }
  return t;
}

std::optional<std::string> ImportDescription(const std::string& description,
                                             const std::string& path, Host& host) {
  const std::optional<std::string> read = ReadWholeFile(path);
  if (!read) {
    host.Message("Error processing calendar include, unable to properly format specified "
                 "calendar include",
                 "Error importing file", Icon::Warning);
    return std::nullopt;
  }
  const std::string& text = *read;
  const std::size_t a = FindNoCase(text, "<body");
  const std::size_t b = FindNoCase(text, "</body>");
  // With neither tag present, the whole file is appended after a line break, without the HTML
  // wrapper.
  if (a == std::string::npos && b == std::string::npos) return description + "\r\n" + text;
  // Finds the '>' that closes the opening tag, searching past the five characters of "<body", so
  // the tag's attributes stay out of the body.
  const std::size_t close = a == std::string::npos ? a : text.find('>', a + 5);
  if (a == std::string::npos || b == std::string::npos || close == std::string::npos || close >= b) {
    host.Message("Error processing file " + path +
                     ", the <BODY> tags are not properly formatted. All imported HTML files "
                     "must have valide <BODY> tag placements.",
                 "Unable to process file.", Icon::Warning);
    return std::nullopt;
  }
  // Keeps only the text strictly between the opening tag's '>' and "</body>": "<body x>hi</body>"
  // yields "hi".
  const std::string body = text.substr(close + 1, b - close - 1);
  return description + "\r\n<HTML>\r\n" + body + "\r\n</HTML>\r\n";
}

std::string GraphicSizeQuestion(std::uintmax_t bytes) {
  // Files of 40960 bytes or less get no question. Larger ones report whole kilobytes, so 50000
  // bytes shows as 48.
  if (bytes <= 40960) return {};
  return "The file you have selected is approximately " + std::to_string(bytes / 1024) +
         " kilobytes in size.  It is recommended that event graphics be between 15K - 40K in "
         "size to facilitate faster downloading by users viewing your calendar over the web.  "
         "Do you still want to use this graphic?";
}

bool CheckGraphicForPreview(const std::string& path, Host& host) {
  // An empty path, or one ending in a separator, names no file, so there is nothing to preview and
  // no message.
  if (path.empty() || path.back() == '/' || path.back() == '\\') return true;
  std::error_code ec;
  // The error_code overload keeps a filesystem failure from throwing; such a failure falls through
  // to the not-found message.
  if (std::filesystem::is_regular_file(path, ec)) return true;
  host.Message("The specified graphic file " + path +
                   " was not found, please update the location of this file.",
               "Missing Graphic File", Icon::Warning);
  return false;
}

void ReportUnreadablePreview(const std::string& path, Host& host) {
  host.Message("Error displaying preview image for (" + path +
                   ").  If this graphic displays properly in your browser you can continue to "
                   "use it with no problem, however, a preview of this image is not possible.  "
                   "To enable a preview of this image please ensure your graphic is save in the "
                   "GIF 89A format.",
               "Unable to preview graphic", Icon::Warning);
}

}  // namespace qc
