/*
 * Maps a help topic to a page file through a fixed table, opens that page from the help folder
 * through a caller-supplied opener, and gives the maker's web addresses for "home" and "support".
 * An unknown topic still yields the contents page, so OpenHelpTopic always has some file to check.
 */
#include "ui/common/help_topics.h"

#include <filesystem>
#include <system_error>

#include "core/app_state.h"
#include "core/host.h"
#include "core/text.h"
#include "core/user_settings.h"

namespace qc {
namespace {

struct TopicPage {
  std::string_view topic;
  const char* page;
};

// The window topics keep their numbers: the main window's is 100.
constexpr TopicPage kTopicPages[] = {
    {"contents", kHelpContentsPage},
    {"getting-started", "getting-started.html"},
    {"month-view", "month-view.html"},
    {"100", "month-view.html"},
    {"generating", "generating.html"},
    {"preview", "generating.html"},
    {"publishing", "publishing.html"},
    {"backup", "getting-started.html"},
    {"restore", "getting-started.html"},
    {"preferences", "preferences.html"},
    {"2000", "preferences.html"},
    {"3000", "preferences.html"},
    {"3001", "preferences.html"},
    {"3002", "preferences.html"},
    {"4000", "preferences.html"},
    {"5000", "preferences.html"},
    {"6000", "preferences.html"},
    {"user-preferences", "preferences.html"},
    {"subscriptions", "subscriptions.html"},
    {"auto-run", "auto-run.html"},
    {"command-line", "command-line.html"},
};

}  // namespace

std::string HelpPageOf(std::string_view topic) {
  // Topics are trimmed and lower-cased before matching, so " Month-View " finds "month-view";
  // table keys must be lower case and unpadded.
  const std::string key = ToLower(Trim(topic));
  for (const TopicPage& entry : kTopicPages)
    if (entry.topic == key) return entry.page;
  return kHelpContentsPage;
}

bool OpenHelpTopic(const AppState& app, Host& host, std::string_view topic,
                   const OpenDocumentFunction& openDocument) {
  // The page name is appended to HelpFolder with no separator, so HelpFolder must already end with
  // one.
  const std::string page = app.HelpFolder + HelpPageOf(topic);
  std::error_code ec;
  // The error_code form keeps a filesystem error from throwing; such an error counts as a missing
  // page.
  if (!std::filesystem::is_regular_file(page, ec)) {
    host.Message("The help page " + page +
                     " is missing. Please re-install this software to restore the help pages.",
                 "Help Not Available", Icon::Warning);
    return false;
  }
  if (openDocument(page)) return true;
  host.Message("Unable to open the help page " + page +
                   " in your web browser. Please open it from your browser instead.",
               "Help Not Available", Icon::Warning);
  return false;
}

std::string WebPageAddress(std::string_view topic) {
  // These topics are compared exactly, with no trimming or case folding.
  if (topic == "home") return kMakerAddress;
  if (topic == "support") return std::string(kMakerAddress) + "support/";
  return {};
}

}  // namespace qc
