// Each public event's own calendar file beside the pages ({prefix}-event-{Event ID}.ics,
// by the feed's iCalendar writer) and the daily pages' links that put one event into a
// visitor's calendar program or Google Calendar.
#pragma once

#include <string>

#include "project/event_row.h"

namespace qc {

struct GenerationRun;
struct EventCalendarEntry;

// Takes the events the pages show (run.shownEvents, left empty) with their exceptions into
// run.eventCalendars (events whose rule never occurs left out).
void PrepareEventCalendars(GenerationRun& run);

// The "Add to calendar" and "Add to Google Calendar" links for an occurrence on a daily
// page, on a line of their own; "" when its event has no calendar file.
std::string AddToCalendarLinks(const GenerationRun& run, const EventRow& occurrence);

// Writes the files of run.eventCalendars that changed and deletes the event calendar files
// in the output folder of events that have none now (deleted, private, or links off).
// Throws RunError when a file can not be written; a file that can not be deleted is logged.
void WriteEventCalendars(GenerationRun& run);

}  // namespace qc
