#include "publish/used_file_names.h"

#include "core/paths.h"
#include "core/text.h"
#include "project/schema.h"

namespace qc {

std::vector<std::string> UsedFileNames(Database& db, const CalendarPreferences& prefs) {
  std::vector<std::string> names{"clogo.gif"};
  auto addFileOf = [&](std::string_view path) { names.push_back(GetFileNamePart(Trim(path))); };

  Statement pictures = db.Prepare("SELECT * FROM " + QuoteName(kPrefTemplateTable));
  const bool hasRow = pictures.Step();
  auto addPicture = [&](const char* field) { addFileOf(hasRow ? pictures.Text(field) : ""); };
  for (const char* field : {"Day Back", "Month Back", "View Next", "View Prev", "View Cal",
                            "View Scroll", "Today", "Go Home"})
    addPicture(field);
  names.push_back("gray.gif");
  addPicture("Today X");
  addPicture("Month Scroll");
  names.push_back("clear.gif");
  addPicture("Go Top");

  addFileOf(prefs.HtmlFile);
  if (!Trim(prefs.CalendarLogo).empty()) addFileOf(prefs.CalendarLogo);

  Statement graphics = db.Prepare("SELECT DISTINCT " + QuoteName("Graphic") + " FROM " +
                                  QuoteName(kEventsTempTable) + " WHERE " +
                                  QuoteName("Use Graphic") + " <> 0 AND " + QuoteName("Graphic") +
                                  " <> ''");
  while (graphics.Step()) addFileOf(graphics.Text(0));

  for (int month = 1; month <= 12; ++month) {
    const std::string& graphic = prefs.MonthGraphic[static_cast<std::size_t>(month)];
    if (!Trim(graphic).empty()) addFileOf(graphic);
  }
  return names;
}

}  // namespace qc
