/*
 * Gathers the names of the files a calendar folder needs beyond its dated pages. The names come
 * from the first row of the preference template table, from CalendarPreferences, and from the
 * event pictures of the last generation. NamesFromPreferences returns two lists that are split
 * where the event pictures belong. UsedFileNames joins them in the order before, pictures, after.
 * UsedFileNameLookup holds only the preference names at first and reads the event pictures on its
 * first miss.
 */
#include "publish/used_file_names.h"

#include "core/paths.h"
#include "core/text.h"
#include "project/calendar_feed.h"
#include "project/schema.h"
#include "project/web_preferences.h"
#include "publish/sync_rules.h"

namespace qc {

namespace {

// The names that come from the preferences, split where the events' pictures stand in
// the list.
struct PreferenceNames {
  // Fixed names, template pictures, the start page and the calendar logo.
  std::vector<std::string> before;
  // Month pictures and the optional feed, upcoming and site map names.
  std::vector<std::string> after;
};

// The path is trimmed before its file part is taken, so surrounding spaces never reach a name.
std::string FileNameOf(std::string_view path) { return GetFileNamePart(Trim(path)); }

PreferenceNames NamesFromPreferences(Database& db, const CalendarPreferences& prefs) {
  PreferenceNames names;
  std::vector<std::string>& before = names.before;
  before.push_back("clogo.gif");
  // Only the first row is read. Without a row, every picture slot still adds an entry made from an
  // empty path, so the number of entries does not depend on the row.
  Statement pictures = db.Prepare("SELECT * FROM " + QuoteName(kPrefTemplateTable));
  const bool hasRow = pictures.Step();
  auto addPicture = [&](const char* field) {
    before.push_back(FileNameOf(hasRow ? pictures.Text(field) : ""));
  };
  for (const char* field : {"Day Back", "Month Back", "View Next", "View Prev", "View Cal",
                            "View Scroll", "Today", "Go Home"})
    addPicture(field);
  before.push_back("gray.gif");
  addPicture("Today X");
  addPicture("Month Scroll");
  before.push_back("clear.gif");
  addPicture("Go Top");
  before.push_back(FileNameOf(prefs.HtmlFile));
  if (!Trim(prefs.CalendarLogo).empty()) before.push_back(FileNameOf(prefs.CalendarLogo));

  for (int month = 1; month <= 12; ++month) {
    // Months are indexed 1 to 12; element 0 of MonthGraphic is never read.
    const std::string& graphic = prefs.MonthGraphic[static_cast<std::size_t>(month)];
    if (!Trim(graphic).empty()) names.after.push_back(FileNameOf(graphic));
  }
  // The calendar feed needs both a non-empty name and CalendarFeedWanted, which reads db.
  if (const std::string feed = CalendarFeedFileName(prefs); !feed.empty() && CalendarFeedWanted(db))
    names.after.push_back(feed);
  // The upcoming names are built from the trimmed, lowered prefix, like the feed test in
  // IsGeneratedCalendarFile.
  const std::string prefix = ToLower(Trim(prefs.HtmlPrefix));
  if (prefs.WriteUpcomingFeed) names.after.push_back(UpcomingFeedFileName(prefix));
  if (prefs.WriteUpcomingBox)
    names.after.push_back(UpcomingBoxFileName(prefix, "." + GetFileExtension(FileNameOf(prefs.HtmlFile))));
  // The site map is listed only when a public folder address can be formed from the public
  // address.
  if (!PublicFolderAddress(prefs.PublicAddress).empty()) names.after.push_back(kSitemapFileName);
  return names;
}

// The distinct pictures shown by the occurrences of the last generation.
std::vector<std::string> EventPictureNames(Database& db) {
  // DISTINCT applies to the stored paths, so two folders that hold the same file name still give
  // two entries.
  std::vector<std::string> names;
  Statement graphics = db.Prepare("SELECT DISTINCT " + QuoteName("Graphic") + " FROM " +
                                  QuoteName(kEventsTempTable) + " WHERE " +
                                  QuoteName("Use Graphic") + " <> 0 AND " + QuoteName("Graphic") +
                                  " <> ''");
  while (graphics.Step()) names.push_back(FileNameOf(graphics.Text(0)));
  return names;
}

}  // namespace

std::vector<std::string> UsedFileNames(Database& db, const CalendarPreferences& prefs) {
  PreferenceNames parts = NamesFromPreferences(db, prefs);
  // The event pictures go between the two preference lists, as the header lists them.
  std::vector<std::string> names = std::move(parts.before);
  for (std::string& name : EventPictureNames(db)) names.push_back(std::move(name));
  for (std::string& name : parts.after) names.push_back(std::move(name));
  return names;
}

UsedFileNameLookup::UsedFileNameLookup(Database& db, const CalendarPreferences& prefs)
    : db_(&db) {
  PreferenceNames parts = NamesFromPreferences(db, prefs);
  names_ = std::move(parts.before);
  // The event pictures are left out here; Contains reads them on demand.
  names_.insert(names_.end(), parts.after.begin(), parts.after.end());
}

bool UsedFileNameLookup::Contains(std::string_view name) {
  // A hit among the names held so far answers without touching db.
  if (ContainsNameNoCase(names_, name)) return true;
  // After the single read, a miss is final.
  if (eventPicturesRead_) return false;
  eventPicturesRead_ = true;
  const std::vector<std::string> pictures = EventPictureNames(*db_);
  // The pictures are added to names_ so that later calls find them in the first test. Only the
  // pictures need searching now, because names_ has already missed.
  names_.insert(names_.end(), pictures.begin(), pictures.end());
  return ContainsNameNoCase(pictures, name);
}

}  // namespace qc
