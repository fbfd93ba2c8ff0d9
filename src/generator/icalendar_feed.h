// The calendar's feed: every public event as one iCalendar file beside the pages, which
// calendar programs subscribe to. Written by the generation run when the calendar asks
// for it (project/calendar_feed.h), and only when its content changed.
#pragma once

#include <string>

namespace qc {

struct GenerationRun;

// The pages' link to the feed; "" when feedFileName is empty.
std::string SubscribeLink(const std::string& feedFileName);

// Writes run.feedFileName into run.outputFolder unless the file already holds the same
// events (its DTSTAMP then stays as it was). A feed that can not be written ends the run
// (throws RunError).
void WriteCalendarFeed(GenerationRun& run);

}  // namespace qc
