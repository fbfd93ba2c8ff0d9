/*
 * Turns a header or footer include file into the text placed on each page: the part between its
 * BODY tags when it has both, or the whole file run through FormatEventText when it has neither.
 * Each failure is reported to the activity log and yields an empty string.
 */
#include "generator/include_file.h"

#include "core/activity_log.h"
#include "core/context.h"
#include "core/file_io.h"
#include "core/paths.h"
#include "core/text.h"
#include "generator/event_text.h"
#include "generator/html_text.h"

namespace qc {

namespace {

constexpr const char* kCutFailed =
    "Error processing calendar include, unable to properly format specified calendar include";

}  // namespace

std::string ProcessIncludeFile(std::string_view path, bool spawnNewBrowser, const Env& env) {
  const std::string file(path);
  if (!CheckPath(false, file)) {
    env.log.ReportActivity("Unable to locate include file " + file +
                           ", please check to ensure the file exists and is correctly formatted.");
    return {};
  }
  const auto text = ReadWholeFile(Trim(file));
  if (!text) {
    env.log.ReportActivity(kCutFailed);
    return {};
  }
  const auto open = FindNoCase(*text, "<body");
  const auto close = FindNoCase(*text, "</body>");
  const bool hasOpen = open != std::string::npos;
  const bool hasClose = close != std::string::npos;
  if (!hasOpen && !hasClose) return FormatEventText(*text, {true, spawnNewBrowser}, &env.host);
  if (hasOpen != hasClose) {
    env.log.ReportActivity(
        "Error processing file " + file +
        " for calendar include, <BODY> tags are not properly formatted. Unable to "
        "process this file.");
    return {};
  }
  // Searching from open + 5 skips the five characters of "<body", so the '>' found closes the
  // opening tag even when the tag carries attributes.
  const auto tagEnd = text->find('>', open + 5);
  // The character just before </body> (normally a line end) is left out.
  if (tagEnd == std::string::npos || close < tagEnd + 2) {
    env.log.ReportActivity(kCutFailed);
    return {};
  }
  // Example: "<body>Hi\n</body>" gives tagEnd 5 and close 9, so 9 - 1 - 6 = 2 characters are taken
  // from offset 6: "Hi".
  return text->substr(tagEnd + 1, close - 1 - (tagEnd + 1));
}

}  // namespace qc
