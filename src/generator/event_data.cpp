/*
 * Builds one JSON-LD script block for a daily page, holding a schema.org Event object for each
 * occurrence. Each object is assembled from a head (type and name) and a middle (place and
 * description). The occurrence's dates are placed between the head and the middle, and its url
 * comes after them. Recurring events build their head and middle once per run.
 */
#include "generator/event_data.h"

#include "core/text.h"
#include "generator/event_markup.h"
#include "generator/generation_run.h"
#include "generator/json_text.h"
#include "generator/page_look.h"
#include "generator/plain_text.h"
#include "generator/site_address.h"

namespace qc {
namespace {

std::string Field(std::string_view name, std::string_view jsonValue) {
  // Each field begins with a comma, so it can only follow a field already written; the @type in
  // DataHead is always the first field.
  return ",\"" + std::string(name) + "\":" + std::string(jsonValue);
}

std::string DateTime(OleDay day, std::optional<double> time) {
  // An ISO date, followed by "T" and the short time when a time is given.
  std::string text = FormatIsoDate(day);
  if (time) text += "T" + FormatShortTime(*time);
  return text;
}

// Up to the name, and from the place to the description: all of an event's object but its
// dates and address.
std::string DataHead(const EventRow& e) {
  return "{\"@context\":\"https://schema.org\",\"@type\":\"Event\"" +
         Field("name", JsonString(PlainEventName(e)));
}

std::string DataMiddle(const EventRow& e) {
  std::string json;
  if (const std::string location = PlainText(e.Location); !location.empty()) {
    json += Field("location", "{\"@type\":\"Place\",\"name\":" + JsonString(location) +
                                  ",\"address\":" + JsonString(location) + "}");
  }
  if (const std::string description = PlainText(e.Description); !description.empty())
    json += Field("description", JsonString(description));
  return json;
}

void AppendEventObject(GenerationRun& run, OleDay day, const EventRow& e, std::string& json) {
  std::string ownHead, ownMiddle;
  const std::string* head = &ownHead;
  const std::string* middle = &ownMiddle;
  // For a recurring event, the head and middle are built once and kept in run.repeatedTexts by
  // EventId. Other events build them into the locals, and head and middle then point to those.
  if (e.RecurValue != 0) {
    RepeatedEventTexts& kept = run.repeatedTexts[e.EventId];
    if (!kept.dataHead) {
      kept.dataHead = DataHead(e);
      kept.dataMiddle = DataMiddle(e);
    }
    head = &*kept.dataHead;
    middle = &*kept.dataMiddle;
  } else {
    ownHead = DataHead(e);
    ownMiddle = DataMiddle(e);
  }
  json += *head;
  json += Field("startDate",
                JsonString(DateTime(day, e.UseStartTime ? std::optional(e.StartTime) : std::nullopt)));
  // An end date is written only when both times are used and the end is after the start.
  if (e.UseStartTime && e.UseEndTime && e.EndTime > e.StartTime)
    json += Field("endDate", JsonString(DateTime(day, e.EndTime)));
  json += *middle;
  std::string url = LinkableUrl(e.URL);
  // Without a linkable url, the event points to the address of its daily page.
  if (url.empty()) url = SiteAddress(run, run.DailyNameOf(day));
  json += Field("url", JsonString(url));
  json += "}";
}

}  // namespace

std::string EventDataBlock(GenerationRun& run, OleDay day, std::span<const EventRow> events) {
  if (events.empty()) return {};
  std::string block = std::string(kNewLine) + "<script type=\"application/ld+json\">[";
  for (std::size_t i = 0; i < events.size(); ++i) {
    // The comma goes between objects but never before the first one, which keeps the array valid.
    if (i > 0) block += ",";
    block += kNewLine;
    AppendEventObject(run, day, events[i], block);
  }
  return block + "]</script>";
}

}  // namespace qc
