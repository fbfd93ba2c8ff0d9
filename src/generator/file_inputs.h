// The fingerprints of the files a run makes: everything a file is made from, so that a file
// whose fingerprint is the one recorded for it need not be built again.
#pragma once

#include <span>
#include <string>

#include "core/dates.h"
#include "generator/fingerprint.h"
#include "generator/generation_run.h"
#include "generator/icalendar_writer.h"
#include "generator/page_kind.h"

namespace qc {

// What every page of the run reads: this program, the preferences, the page-related user
// settings, the skeleton and include files as they are on disk, the run's names, window
// and today. Taken once the run knows all of them (after the graphics are copied), before
// the first page.
std::string RunInputsFingerprint(GenerationRun& run);

// A monthly or scrolling page of month (its first day) showing events; a daily page of day
// showing events, with the neighbouring days its links lead to.
std::string MonthPageFingerprint(const GenerationRun& run, PageKind kind, OleDay month,
                                 std::span<const EventRow> events);
std::string DailyPageFingerprint(const GenerationRun& run, OleDay day,
                                 std::span<const EventRow> events,
                                 std::optional<OleDay> previous, std::optional<OleDay> next);

// The events of an iCalendar file with their exceptions, taken one at a time, so that a
// large calendar is never held whole. A file's fingerprint is made from them and from what
// it is written with (its stamp aside: a file whose events did not change keeps the stamp
// it was written with).
class ICalendarEventsDigest {
 public:
  void Add(const EventRow& event, const ExceptionsByEvent& exceptions);
  std::string Text() const;
  Fingerprint Value() const;

 private:
  Fingerprint fingerprint_{"icalendar events 1"};
  std::int64_t count_ = 0;
};
// An iCalendar file written with options from the events of eventsDigest.
std::string ICalendarFingerprint(const ICalendarOptions& options, std::string_view eventsDigest);
// The same in two steps, for many files written with the same options: what they share,
// taken once, then each file's events.
Fingerprint ICalendarHeader(const ICalendarOptions& options);
std::string ICalendarFingerprint(const Fingerprint& header, const ICalendarEventsDigest& events);

// Whether a page listing events copies an event's graphic while it is built. Such a page
// is always built: what it shows depends on the graphic file as it is now.
bool CopiesEventGraphic(std::span<const EventRow> events);

}  // namespace qc
