// What is coming up, for readers outside the calendar's pages: an RSS 2.0 feed of the next
// public occurrences ({prefix}-upcoming.xml) and a small page listing the next few, made
// to sit in another site's <iframe> ({prefix}-upcoming + page extension).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "project/event_row.h"

namespace qc {

struct GenerationRun;

inline constexpr std::size_t kUpcomingFeedItems = 50;
inline constexpr std::size_t kUpcomingBoxItems = 10;

// The first count occurrences from the run's today on that have a daily page, in page order.
std::vector<EventRow> UpcomingOccurrences(GenerationRun& run, std::size_t count);

// The feed's and the box's title: the calendar's title as plain text, else "Upcoming events".
std::string UpcomingFeedTitle(const GenerationRun& run);

// "Sun, 01 Mar 2026 19:30:00 +0100": the occurrence's start (midnight for a whole day) in
// the machine's local time zone, as RFC 822 dates are written.
std::string Rfc822DateOf(const EventRow& occurrence);

// Build and write (when changed) run.upcomingFeedName and run.upcomingBoxName.
void WriteUpcomingFeed(GenerationRun& run);
void WriteUpcomingBox(GenerationRun& run);

}  // namespace qc
