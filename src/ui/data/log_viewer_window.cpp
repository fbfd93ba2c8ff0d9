/*
 * Finds the daily logs in the log_files folder under the application folder and prepares one of
 * them for display. The constructor scans the folder once, keeps the names that match the
 * cal-##-##-####.log pattern in any case, and stores their date part. Text reads a file by that
 * date and passes its bytes to LogTextForDisplay. That function trims the bytes to the limit,
 * reads them as UTF-8 or Windows-1252, and rebuilds the lines.
 */
#include "ui/data/log_viewer_window.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app_state.h"
#include "core/paths.h"
#include "importexport/windows1252.h"
#include "project/context.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "cal-##-##-####.log" (lower-cased) gives its "##-##-####".
bool IsLogName(const std::string& lowered) {
  static constexpr std::string_view kForm = "cal-##-##-####.log";
  if (lowered.size() != kForm.size()) return false;
  for (std::size_t i = 0; i < kForm.size(); ++i)
    if (kForm[i] == '#' ? !IsDigit(lowered[i]) : lowered[i] != kForm[i]) return false;
  return true;
}

}  // namespace

LogViewerWindow::LogViewerWindow(Context& context)
    : folder_(JoinPath(context.app.AppFolder, "log_files")) {
  ComputeLogFilePath(context.app, context.clock.Today());
  std::error_code ec;
  // An error on opening or advancing ends the scan quietly, keeping the days found so far; a
  // missing folder gives an empty list.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::string lowered = name;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The original name, not the lowered one, is cut: dropping the four characters of the prefix
    // and the four of the extension leaves the 10 characters of the date from the 18.
    if (IsLogName(lowered)) days_.push_back(name.substr(4, name.size() - 8));
  }
  // Sorting as text orders mm-dd-yyyy by month first, so the days of different years are mixed and
  // not in date order.
  std::sort(days_.begin(), days_.end());
}

std::string LogViewerWindow::caption() const {
  return "Calendar logs available: " + std::to_string(days_.size());
}

std::string LogViewerWindow::TextCaption(const std::string& day) {
  return "Calendar log for: " + day.substr(0, 10);
}

std::string LogViewerWindow::Text(const std::string& day) const {
  // Only the first 10 characters of day are used to rebuild the file name.
  const std::string path = JoinPath(folder_, "cal-" + day.substr(0, 10) + ".log");
  std::error_code ec;
  // A missing path, a path that is not a regular file, or a file that cannot be opened gives
  // kNoLogData instead of an error.
  if (!fs::is_regular_file(path, ec)) return kNoLogData;
  std::ifstream in(path, std::ios::binary);
  if (!in) return kNoLogData;
  std::ostringstream content;
  content << in.rdbuf();
  return LogTextForDisplay(content.str());
}

std::string LogTextForDisplay(const std::string& content, std::size_t limit) {
  std::string_view rest = content;
  std::string text;
  if (rest.size() > limit) {
    // Only the last limit bytes are kept: a 70000-byte file with the 60000 limit loses its first
    // 10000.
    rest.remove_prefix(rest.size() - limit);
    // The cut may fall inside a character; the partial line starts at the next whole one.
    while (!rest.empty() && (static_cast<unsigned char>(rest.front()) & 0xC0) == 0x80)
      rest.remove_prefix(1);
    text = "*****\nTo view previous of log entries, please use an external editor...\n";
  }
  // Validity is checked on the kept part only, so a cut file is judged by its tail.
  const std::string lines = IsValidUtf8(rest) ? std::string(rest) : Windows1252ToUtf8(rest);
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    std::size_t stop = end;
    // A line that ends in CR LF loses its CR.
    if (stop > start && lines[stop - 1] == '\r') --stop;
    // Each line is preceded by a line break, so the text starts with an empty line; a final line
    // break in the content adds no extra empty line, because the loop ends when start reaches the
    // size.
    text += '\n';
    text.append(lines, start, stop - start);
    start = end + 1;
  }
  text += "\n****\nEnd of log...";
  return text;
}

}  // namespace qc
