// Pieces of one event's markup shared by the monthly, daily and scrolling pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generator/generation_run.h"
#include "project/calendar_preferences.h"
#include "project/event_row.h"

namespace qc {

// Whether the event has more to show than its name: a graphic, a location, a description
// or a start time. Such events link to their daily page.
bool HasDetails(const EventRow& event);

std::int32_t NameColour(const EventRow& event, const CalendarPreferences& prefs);
std::int32_t TextColour(const EventRow& event, const CalendarPreferences& prefs);

// "9:05am", or "9:05am - 11:00am" when the end time is used. Only meaningful when the
// event uses its start time.
std::string EventTimeRange(const GenerationRun& run, const EventRow& event);

// A stored event link (`url` or `Graphic URL`), trimmed, when it may become a link on a
// page (IsLinkableUrl); "" otherwise, and the event is shown as one without a link.
std::string LinkableUrl(std::string_view storedUrl);

// Copies the event's graphic into the output folder. The file name the page refers to
// (lower case) on success; nothing when it could not be copied (CopyIfChanged has logged
// why). Call only for an event whose graphic is to be shown.
std::optional<std::string> CopyEventGraphic(const GenerationRun& run, const EventRow& event);

// The graphic block of an event whose graphic was copied as fileName: an optional link
// around the picture placed by `Graphic Alignment` (0 left, 1 right, 2 above, 3 below).
std::string EventGraphicBlock(const EventRow& event, const std::string& fileName);

// The small gap written after an event's time and location lines.
std::string_view EventDetailsGap();
// The start of the indented table that holds an event's description.
std::string_view DescriptionTableStart();

}  // namespace qc
