// A template's skeleton files and the markers where page content is merged into them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/env.h"
#include "generator/page_kind.h"

namespace qc {

inline constexpr const char* kHeaderMarker = "<!-- Header Data -->";
inline constexpr const char* kFooterMarker = "<!-- Footer Data -->";
inline constexpr const char* kHeadMarker = "<!-- Head Data -->";
inline constexpr const char* kBodyMarker = "<!-- Body Data -->";
inline constexpr const char* kCalendarMarker = "<!-- Calendar Data -->";
inline constexpr const char* kLogoMarker = "<!-- Logo -->";
inline constexpr const char* kPopUpWidthMarker = "<-- Pop Up Width -->";  // sic: no "!"
// The link to the calendar's feed; empty when the calendar has none.
inline constexpr const char* kSubscribeMarker = "<!-- Subscribe -->";

// "month.dat", "scrmonth.dat" or "day.dat".
const char* SkeletonFileName(PageKind kind);

// The page header followed by the whole skeleton of kind from templateFolder. When the
// skeleton is missing (or cannot be read) the user is warned, the reason is reported to
// the activity log, and nothing is returned: the caller must end the generation run.
std::optional<std::string> LoadPageSkeleton(PageKind kind, std::string_view templateFolder,
                                            std::string_view pageHeader, const Env& env);

// The include-file preferences the merge needs. The On values are bit sets of the page
// kinds an include applies to: 1 monthly, 2 scrolling, 4 daily.
struct IncludeSettings {
  int HeaderIncludeOn = 0;
  std::string HeaderInclude;  // full path; blank means none
  int FooterIncludeOn = 0;
  std::string FooterInclude;
  bool SpawnNewBrowser = false;
};

// What a page writer built for the markers.
struct PageTexts {
  std::string head;        // META tags and title
  std::string body;        // the BODY start tag
  std::string calendar;    // the main content
  std::string logo;        // the logo block, "" when none
  std::string popUpWidth;  // monthly and scrolling pages only
  std::string subscribe;   // the feed link, "" without a feed
};

// Fills the markers of skeleton, all occurrences of each: header and footer includes
// first (so an include may hold the later markers), then head, body, calendar, logo, the
// feed link and, except on daily pages, the pop-up width. The page texts are put in as they are: a
// marker inside them is not filled. A marker with nothing to fill (an include that does
// not apply) stays in the page as it is.
// Include problems go to env's log.
std::string MergeSkeleton(PageKind kind, std::string_view skeleton, const PageTexts& texts,
                          const IncludeSettings& includes, const Env& env);

}  // namespace qc
