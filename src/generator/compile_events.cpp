#include "generator/compile_events.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <span>
#include <vector>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/text.h"
#include "project/event_store.h"
#include "project/schema.h"
#include "recurrence/occurrence_expander.h"
#include "recurrence/recurrence_rule.h"

namespace qc {
namespace {

// The fields both tables hold, quoted, in the order of `events`.
std::vector<std::string> SharedFields(Database& db) {
  const std::vector<std::string> temp = db.ColumnNames(kEventsTempTable);
  std::vector<std::string> shared;
  for (const std::string& field : db.ColumnNames(kEventsTable)) {
    for (const std::string& t : temp) {
      if (EqualsNoCase(field, t)) {
        shared.push_back(field);
        break;
      }
    }
  }
  if (shared.empty()) throw RunError(3265, "The events and EventsTemp tables share no field.");
  return shared;
}

// Copies the `events` row ?2 (a rowid) into `EventsTemp`, with `When Date` set to ?1 when
// redated, else as stored.
Statement PrepareCopy(Database& db, const std::vector<std::string>& fields, bool redated) {
  std::string names, values;
  for (const std::string& field : fields) {
    const std::string quoted = QuoteName(field);
    names += (names.empty() ? "" : ", ") + quoted;
    values += (values.empty() ? "" : ", ") +
              (redated && EqualsNoCase(field, "When Date") ? std::string("?1") : quoted);
  }
  return db.Prepare("INSERT INTO " + QuoteName(kEventsTempTable) + " (" + names + ") SELECT " +
                    values + " FROM " + QuoteName(kEventsTable) + " WHERE rowid = ?2");
}

bool HiddenWeekend(const CalendarPreferences& prefs, OleDay day) {
  const int weekday = Weekday(day);
  return (weekday == 1 && !prefs.IncludeSunday) || (weekday == 7 && !prefs.IncludeSaturday);
}

void CopySingleEvents(GenerationRun& run, const std::vector<std::string>& fields) {
  Statement query = run.db.Prepare(
      "SELECT rowid AS qc_row, \"When Date\", \"RecurValue\" FROM " + QuoteName(kEventsTable) +
      " WHERE \"When Date\" >= ?1 AND \"When Date\" < ?2 AND \"Private\" = 0"
      " ORDER BY \"Start Time\"");
  // A stored date may carry a time part; it still belongs to its day.
  query.Bind(1, static_cast<std::int64_t>(run.WindowStart))
      .Bind(2, static_cast<std::int64_t>(run.WindowEnd) + 1);
  Statement copy = PrepareCopy(run.db, fields, false);
  while (query.Step()) {
    const auto recur = query.OptInt("RecurValue");
    if (!recur || *recur != 0) continue;
    const auto day = static_cast<OleDay>(std::floor(query.Real("When Date")));
    if (HiddenWeekend(run.prefs, day)) continue;
    copy.Reset();
    copy.Bind(2, query.Int("qc_row")).Run();
  }
}

struct Series {
  std::int64_t row = 0;
  std::vector<OleDay> days;  // ascending occurrence days inside the window
  std::size_t next = 0;      // first of days not yet reached
};

std::vector<Series> ExpandRecurringEvents(GenerationRun& run) {
  const auto exceptions = ReadAllExceptions(run.db);
  Statement query = run.db.Prepare("SELECT rowid AS qc_row, * FROM " + QuoteName(kEventsTable) +
                                   " WHERE \"RecurValue\" <> 0 AND \"Private\" = 0"
                                   " ORDER BY \"Start Time\"");
  std::vector<Series> series;
  while (query.Step()) {
    const EventRow event = ReadEventRow(query);
    if (const RuleDefect defect = FindRuleDefect(event); defect != RuleDefect::None) {
      WriteLog("The recurring event \"" + event.FullName + "\" (Event ID " +
                   std::to_string(event.EventId) + ") is left out of the calendar: " +
                   RuleDefectText(defect) + ".",
               kLevelErrorsOnly);
    }
    std::span<const RecurrenceException> own;
    if (const auto it = exceptions.find(event.EventId); it != exceptions.end()) own = it->second;
    series.push_back(
        {query.Int("qc_row"), ExpandOccurrences(event, own, run.WindowStart, run.WindowEnd), 0});
  }
  return series;
}

}  // namespace

bool CompileEvents(GenerationRun& run) {
  Database& db = run.db;
  Transaction transaction(db);
  for (const std::string& sql : CreateIndexSql()) db.Exec(sql);
  db.Exec("DELETE FROM " + QuoteName(kEventsTempTable));

  const int totalDays = static_cast<int>(run.WindowEnd - run.WindowStart + 1);
  int progress = 0;
  run.UpdateProgress(kCompilingMessage, progress, totalDays);

  const std::vector<std::string> fields = SharedFields(db);
  CopySingleEvents(run, fields);

  std::vector<Series> series = ExpandRecurringEvents(run);
  Statement copy = PrepareCopy(db, fields, true);
  // Day by day, as the progress bar counts, so a cancel is seen within one day's work.
  for (OleDay day = run.WindowStart; day <= run.WindowEnd; ++day) {
    run.UpdateProgress(kCompilingMessage, ++progress, totalDays);
    const bool hidden = HiddenWeekend(run.prefs, day);
    for (Series& s : series) {
      if (App().CancelRequested) return false;
      if (s.next >= s.days.size() || s.days[s.next] != day) continue;
      ++s.next;
      if (day == run.TodayDate) run.TodayHasRecurring = true;
      if (hidden) continue;
      copy.Reset();
      copy.Bind(1, static_cast<std::int64_t>(day)).Bind(2, s.row).Run();
    }
  }
  transaction.Commit();
  return true;
}

}  // namespace qc
