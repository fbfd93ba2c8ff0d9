// The calendar's feed: every public event as one iCalendar file beside the pages, which
// calendar programs subscribe to. Written by the generation run when the calendar asks
// for it (project/calendar_feed.h), and only when its content changed.
#pragma once

#include <span>
#include <string>

#include "generator/icalendar_writer.h"

namespace qc {

struct GenerationRun;

// The pages' link to the feed at address (its file name, or its public address); "" when
// address is empty.
std::string SubscribeLink(const std::string& address);

// The iCalendar text of events for the file at path: stamped as that file is when this
// leaves its content unchanged, else stamped with the run's clock.
ICalendarText StampedICalendar(const GenerationRun& run, const std::string& path,
                               std::span<const EventRow> events,
                               const ExceptionsByEvent& exceptions, ICalendarOptions options);

// Writes run.feedFileName into run.outputFolder unless the file already holds the same
// events (its DTSTAMP then stays as it was). A feed that can not be written ends the run
// (throws RunError).
void WriteCalendarFeed(GenerationRun& run);

}  // namespace qc
