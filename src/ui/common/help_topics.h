// The help pages: which page of the program folder's help/ answers a topic, and the
// maker's web pages.
#pragma once

#include <string>
#include <string_view>

#include "ui/runs/generation_commands.h"

namespace qc {

struct AppState;
class Host;

inline constexpr const char* kHelpContentsPage = "index.html";

// The page file of a help topic ("contents", "month-view", "generating", "100", ...);
// an unknown topic gives the contents page.
std::string HelpPageOf(std::string_view topic);

// Opens the page of topic from app.HelpFolder; a missing page is reported through host.
// Answers whether a page was handed to openDocument and it opened.
bool OpenHelpTopic(const AppState& app, Host& host, std::string_view topic,
                   const OpenDocumentFunction& openDocument);

// The maker's page of topic: "home" or "support"; empty for any other topic.
std::string WebPageAddress(std::string_view topic);

}  // namespace qc
