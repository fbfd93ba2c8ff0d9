#include "generator/compile_events.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/text.h"
#include "generator/events_temp_digest.h"
#include "generator/events_temp_store.h"
#include "generator/events_temp_sync.h"
#include "generator/html_text.h"
#include "project/event_store.h"
#include "project/project_password.h"
#include "project/schema.h"
#include "project/shown_events.h"
#include "project/subscriptions.h"
#include "recurrence/occurrence_expander.h"
#include "recurrence/recurrence_rule.h"

namespace qc {
namespace {

bool HiddenWeekend(const CalendarPreferences& prefs, OleDay day) {
  const int weekday = Weekday(day);
  return (weekday == 1 && !prefs.IncludeSunday) || (weekday == 7 && !prefs.IncludeSaturday);
}

// An event that may reach a page, with its place in page order among the others.
struct Source {
  EventRow row;
  bool single = false;   // `RecurValue` 0: shown on its own date
  double storedWhen = 0;  // `When Date` as stored, time part included
  std::uint64_t values = 0;  // its shared fields, for the EventsTempDigest
};

// Logs a row of `events` that cannot be shown as stored, in the words of every such line.
void LogUnusable(ActivityLog& log, const std::string& what, const EventRow& event,
                 const std::string& outcome, const std::string& why) {
  log.WriteLog(what + " \"" + event.FullName + "\" (Event ID " + std::to_string(event.EventId) +
                   ") " + outcome + ": " + why + ".",
               kLevelErrorsOnly);
}

void LogLeftOut(ActivityLog& log, const std::string& what, const EventRow& event,
                const std::string& why) {
  LogUnusable(log, what, event, "is left out of the calendar", why);
}

// The pages drop a link that could run script in a visitor's browser (LinkableUrl).
void LogUnlinkableUrls(ActivityLog& log, const EventRow& event) {
  constexpr const char* kWhy = "only web, mail and relative addresses become links";
  if (!IsLinkableUrl(Trim(event.URL))) {
    LogUnusable(log, "The event", event, "is shown without its link", kWhy);
  }
  if (!IsLinkableUrl(Trim(event.GraphicURL))) {
    LogUnusable(log, "The event", event, "is shown without its graphic's link", kWhy);
  }
}

// The events that may reach a page, in page order (start time, short name case-blind,
// `Event ID`): the public single events dated inside the window and every public
// recurring event, of the project and its shown subscriptions. A row without its private
// mark or its recurrence kind may be either, so it is logged and left out.
std::vector<Source> ReadSources(GenerationRun& run, const std::string& source,
                                const std::vector<std::string>& fields) {
  Statement query = run.db.Prepare(
      "SELECT *, \"RecurValue\" = 0 AS qc_single, \"Private\" IS NULL AS qc_unmarked FROM " +
      source +
      " WHERE (\"Private\" = 0 OR \"Private\" IS NULL) AND (\"RecurValue\" IS NOT 0 OR"
      " (\"When Date\" >= ?1 AND \"When Date\" < ?2))"
      " ORDER BY \"Start Time\", \"Cal Name\" COLLATE NOCASE, \"Event ID\"");
  // A stored date may carry a time part; it still belongs to its day.
  query.Bind(1, static_cast<std::int64_t>(run.windowStart))
      .Bind(2, static_cast<std::int64_t>(run.windowEnd) + 1);
  const EventsTempDigest::RowValues values(query, fields);
  std::vector<Source> sources;
  const EventColumns columns(query);
  const int unmarked = query.RequireColumn("qc_unmarked");
  const int single = query.RequireColumn("qc_single");
  const int when = query.RequireColumn("When Date");
  while (query.Step()) {
    EventRow row = ReadEventRow(query, columns);
    if (query.Int(unmarked) != 0) {
      LogLeftOut(run.log, "The event", row, "the private setting is missing");
    } else if (!row.RecurValue) {
      LogLeftOut(run.log, "The event", row, RuleDefectText(RuleDefect::MissingKind));
    } else {
      sources.push_back({std::move(row), query.Int(single) != 0, query.Real(when),
                         values.Of(query)});
    }
  }
  return sources;
}

// One occurrence: the day of sources[source], sorted as the pages list them.
struct Occurrence {
  double when;  // the `When Date` it is stored with
  std::uint32_t source;
  OleDay day;
  bool operator<(const Occurrence& other) const {
    return when != other.when ? when < other.when : source < other.source;
  }
};

struct Series {
  std::uint32_t source = 0;
  std::vector<OleDay> days;  // ascending occurrence days inside the window
  std::size_t next = 0;      // first of days not yet reached
};

using Exceptions = std::map<std::int32_t, std::vector<RecurrenceException>>;

std::vector<Series> ExpandRecurringEvents(GenerationRun& run, const std::vector<Source>& sources,
                                          const Exceptions& exceptions) {
  std::vector<Series> series;
  for (std::uint32_t i = 0; i < sources.size(); ++i) {
    if (sources[i].single) continue;
    const EventRow& event = sources[i].row;
    if (const RuleDefect defect = FindRuleDefect(event); defect != RuleDefect::None) {
      LogLeftOut(run.log, "The recurring event", event, RuleDefectText(defect));
    }
    std::span<const RecurrenceException> own;
    if (const auto it = exceptions.find(event.EventId); it != exceptions.end()) own = it->second;
    series.push_back({i, ExpandOccurrences(event, own, run.windowStart, run.windowEnd), 0});
  }
  return series;
}

}  // namespace

bool CompileEvents(GenerationRun& run) {
  if (!CompileEventsStoringMeanwhile(run)) return false;
  run.FinishStoringOccurrences();
  return true;
}

bool CompileEventsStoringMeanwhile(GenerationRun& run) {
  Database& db = run.db;
  for (const std::string& sql : CreateIndexSql()) db.Exec(sql);
  const std::vector<std::string> fields = SharedEventFields(db);
  const std::string shownEvents = ShownEventsSource(db);

  const int totalDays = static_cast<int>(run.windowEnd - run.windowStart + 1);
  int progress = 0;
  run.UpdateProgress(kCompilingMessage, progress, totalDays);

  std::vector<Source> sources = ReadSources(run, shownEvents, fields);
  std::vector<Occurrence> occurrences;
  for (std::uint32_t i = 0; i < sources.size(); ++i) {
    if (!sources[i].single) continue;
    const auto day = static_cast<OleDay>(std::floor(sources[i].storedWhen));
    if (!HiddenWeekend(run.prefs, day)) occurrences.push_back({sources[i].storedWhen, i, day});
  }

  run.shownExceptions = ReadShownExceptions(db);
  std::vector<Series> series = ExpandRecurringEvents(run, sources, run.shownExceptions);
  // Day by day, as the progress bar counts, so a cancel is seen within one day's work.
  for (OleDay day = run.windowStart; day <= run.windowEnd; ++day) {
    run.UpdateProgress(kCompilingMessage, ++progress, totalDays);
    const bool hidden = HiddenWeekend(run.prefs, day);
    for (Series& s : series) {
      if (run.flags.CancelRequested) return false;
      if (s.next >= s.days.size() || s.days[s.next] != day) continue;
      ++s.next;
      if (day == run.todayDate) run.todayHasRecurring = true;
      if (!hidden) occurrences.push_back({static_cast<double>(day), s.source, day});
    }
  }
  std::sort(occurrences.begin(), occurrences.end());

  std::vector<EventRow> rows;
  std::vector<OccurrenceCopy> copies;
  rows.reserve(occurrences.size());
  copies.reserve(occurrences.size());
  std::vector<bool> shown(sources.size());
  EventsTempDigest digest(fields);
  for (const Occurrence& o : occurrences) {
    const Source& source = sources[o.source];
    if (!shown[o.source]) LogUnlinkableUrls(run.log, source.row);
    shown[o.source] = true;
    const std::optional<OleDay> day = source.single ? std::nullopt : std::optional(o.day);
    digest.AddRow(source.row.EventId, day, source.values);
    rows.push_back(source.row);
    rows.back().WhenDate = o.day;
    copies.push_back({source.row.EventId, day});
  }
  // The project's own events that reach a page, as stored: each gets its calendar file.
  run.shownEvents.clear();
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (shown[i] && !IsSubscribedEventId(sources[i].row.EventId))
      run.shownEvents.push_back(std::move(sources[i].row));
  }
  run.occurrenceStore = std::make_unique<EventsTempStore>(
      db, ProjectPassword(run.app.SettingsFile), shownEvents, fields, std::move(copies),
      digest.Text());
  run.SetOccurrences(OccurrenceIndex(std::move(rows)));
  return true;
}

}  // namespace qc
