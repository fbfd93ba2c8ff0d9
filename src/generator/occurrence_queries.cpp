#include "generator/occurrence_queries.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace qc {

namespace {

// The fields the pages show, in the order PageRow reads them. Reading by position keeps a
// month of thousands of occurrences cheap; a lookup by name per field would scan the
// column names every time.
constexpr const char* kPageFields =
    "SELECT \"Event ID\", \"Full Name\", \"Cal Name\", \"Description\", \"URL\", "
    "\"Location\", \"Time Zone\", \"When Date\", \"Use Start Time\", \"Start Time\", "
    "\"Use End Time\", \"End Time\", \"Use Default Event Name Color\", \"Event Name Color\", "
    "\"Use Default Event Text Color\", \"Event Text Color\", \"Use Graphic\", \"Graphic\", "
    "\"Graphic Alignment\", \"Graphic URL\", \"Graphic Text\", \"Graphic On Scroll\" "
    "FROM \"EventsTemp\" ";

EventRow PageRow(const Statement& row) {
  int column = 0;
  auto text = [&] { return row.Text(column++); };
  auto flag = [&] { return row.Int(column++) != 0; };  // -1 true, 0 or null false
  auto number = [&] { return row.Int(column++); };
  auto real = [&] { return row.Real(column++); };
  EventRow e;
  e.EventId = static_cast<std::int32_t>(number());
  e.FullName = text();
  e.CalName = text();
  e.Description = text();
  e.URL = text();
  e.Location = text();
  e.TimeZone = text();
  e.WhenDate = static_cast<OleDay>(std::floor(real()));
  e.UseStartTime = flag();
  e.StartTime = real();
  e.UseEndTime = flag();
  e.EndTime = real();
  e.UseDefaultEventNameColor = flag();
  e.EventNameColor = static_cast<std::int32_t>(number());
  e.UseDefaultEventTextColor = flag();
  e.EventTextColor = static_cast<std::int32_t>(number());
  e.UseGraphic = flag();
  e.Graphic = text();
  e.GraphicAlignment = static_cast<int>(number());
  e.GraphicURL = text();
  e.GraphicText = text();
  e.GraphicOnScroll = flag();
  return e;
}

}  // namespace

OccurrenceIndex ReadStoredOccurrences(Database& db) {
  Statement query = db.Prepare(
      std::string(kPageFields) +
      "ORDER BY \"When Date\", \"Start Time\", \"Cal Name\" COLLATE NOCASE, \"Event ID\"");
  std::vector<EventRow> rows;
  while (query.Step()) rows.push_back(PageRow(query));
  return OccurrenceIndex(std::move(rows));
}

}  // namespace qc
