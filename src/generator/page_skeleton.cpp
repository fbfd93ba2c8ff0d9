/*
 * Loads a page kind's skeleton file with the page header in front, then fills its markers. The
 * header and footer includes are merged first, so markers inside an include get filled too. The
 * page texts then go in during a single left-to-right scan that never rereads inserted text.
 * Callers must load, get a non-empty result, then merge.
 */
#include "generator/page_skeleton.h"

#include "core/activity_log.h"
#include "core/context.h"
#include "core/file_io.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"
#include "generator/include_file.h"

namespace qc {

const char* SkeletonFileName(PageKind kind) {
  switch (kind) {
    case PageKind::Monthly: return "month.dat";
    case PageKind::Scrolling: return "scrmonth.dat";
    case PageKind::Daily: return "day.dat";
  }
  // Reached only for a PageKind value outside the three enumerators.
  return "month.dat";
}

namespace {

struct MissingTexts {
  std::string warning;
  std::string reported;
};

// The first text is shown to the user in a dialog and the second goes to the activity log; for
// monthly pages the two differ in wording.
MissingTexts MissingSkeletonTexts(PageKind kind, const std::string& path) {
  constexpr const char* kTail = ", please re-install this software to correct this error";
  switch (kind) {
    case PageKind::Monthly:
      return {"Unable to locate month template file " + path + kTail,
              "Unable to locate month template file " + path +
                  ", re-install this software to correct this error"};
    case PageKind::Scrolling: {
      const std::string text = "Unable to locate scrolling month template file " + path + kTail;
      return {text, text};
    }
    case PageKind::Daily: {
      const std::string text = "Unable to locate day month template file" + path + kTail;
      return {text, text};
    }
  }
  return {};
}

// The bits match the IncludeSettings On values: HeaderIncludeOn 5 applies to monthly and daily
// pages but not scrolling ones.
int KindBit(PageKind kind) {
  switch (kind) {
    case PageKind::Monthly: return 1;
    case PageKind::Scrolling: return 2;
    case PageKind::Daily: return 4;
  }
  return 0;
}

std::string MergeInclude(std::string page, PageKind kind, int includeOn,
                         const std::string& includePath, const char* marker, bool spawnNewBrowser,
                         const Env& env) {
  // When the bit is clear or the path is blank, the page is returned unchanged and the marker
  // stays in it.
  if ((includeOn & KindBit(kind)) == 0 || Trim(includePath).empty()) return page;
  return ReplaceText(page, marker, ProcessIncludeFile(includePath, spawnNewBrowser, env),
                     LetterCase::Sensitive, &env.host);
}

}  // namespace

std::optional<std::string> LoadPageSkeleton(PageKind kind, std::string_view templateFolder,
                                            std::string_view pageHeader, const Env& env) {
  const std::string path = JoinPath(templateFolder, SkeletonFileName(kind));
  std::optional<std::string> skeleton;
  if (CheckPath(false, path)) skeleton = ReadWholeFile(path);
  // A missing file and an unreadable one both end up here.
  if (!skeleton) {
    const MissingTexts texts = MissingSkeletonTexts(kind, path);
    env.host.Message(texts.warning, "Template File Missing", Icon::Warning);
    env.log.ReportActivity(texts.reported);
    return std::nullopt;
  }
  return std::string(pageHeader) + *skeleton;
}

std::string MergeSkeleton(PageKind kind, std::string_view skeleton, const PageTexts& texts,
                          const IncludeSettings& includes, const Env& env) {
  std::string merged(skeleton);
  // The header include is merged before the footer include, and both before the fills below, so
  // markers inside the includes are filled.
  merged = MergeInclude(std::move(merged), kind, includes.HeaderIncludeOn, includes.HeaderInclude,
                        kHeaderMarker, includes.SpawnNewBrowser, env);
  merged = MergeInclude(std::move(merged), kind, includes.FooterIncludeOn, includes.FooterInclude,
                        kFooterMarker, includes.SpawnNewBrowser, env);

  // The page texts go in by one pass over the skeleton; what they hold is never read
  // for markers, so an event's text cannot pull template parts into the page.
  struct Fill {
    std::string_view marker;
    const std::string* text;
  };
  const Fill fills[] = {{kHeadMarker, &texts.head},
                        {kBodyMarker, &texts.body},
                        {kCalendarMarker, &texts.calendar},
                        {kLogoMarker, &texts.logo},
                        {kSubscribeMarker, &texts.subscribe},
                        {kPopUpWidthMarker, kind != PageKind::Daily ? &texts.popUpWidth : nullptr}};
  std::string page;
  // Reserves for one occurrence of each text; more occurrences only make the string grow again.
  page.reserve(merged.size() + texts.head.size() + texts.body.size() + texts.calendar.size() +
               texts.logo.size() + texts.popUpWidth.size() + texts.subscribe.size());
  const std::string_view from(merged);
  std::size_t copied = 0;
  // Every marker starts with '<' and holds no other, so no two occurrences overlap.
  for (std::size_t at = from.find('<'); at != std::string_view::npos; at = from.find('<', at)) {
    const Fill* hit = nullptr;
    for (const Fill& fill : fills) {
      // Markers are distinct, so at most one fill matches at a position; one with a null text is
      // never matched.
      if (fill.text && from.compare(at, fill.marker.size(), fill.marker) == 0) {
        hit = &fill;
        break;
      }
    }
    // With no marker here, the scan moves one character past this '<'.
    if (!hit) {
      ++at;
      continue;
    }
    // The untouched text since the last marker is copied, then the fill. The scan continues in
    // from, after the marker, so the inserted text is never searched.
    page.append(from.substr(copied, at - copied));
    page.append(*hit->text);
    at += hit->marker.size();
    copied = at;
  }
  // Copies the tail after the last marker, or the whole skeleton when nothing matched.
  page.append(from.substr(copied));
  return page;
}

}  // namespace qc
