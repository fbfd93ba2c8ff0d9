// `occurrences PROJECT FROM TO`: every occurrence of every event (single and recurring,
// private ones too) between two days inclusive, one line each: date, tab, `Event ID`,
// tab, `Cal Name`; sorted by date, then `Start Time`, then `Cal Name`. A name's control
// characters and backslashes are escaped (\n, \r, \t, \\, \xHH), so that every
// occurrence stays one line and nothing in a name reaches the terminal as a command.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <system_error>
#include <tuple>

#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/dates.h"
#include "core/text.h"
#include "project/context.h"
#include "project/event_store.h"
#include "project/project_file.h"
#include "recurrence/occurrence_expander.h"
#include "recurrence/recurrence_rule.h"

namespace qc::cli {
namespace {

struct Line {
  OleDay day;
  const EventRow* event;
};

bool Earlier(const Line& a, const Line& b) {
  // The id last, so that equal names and times still print in a fixed order.
  return std::tie(a.day, a.event->StartTime, a.event->CalName, a.event->EventId) <
         std::tie(b.day, b.event->StartTime, b.event->CalName, b.event->EventId);
}

void ReportDefect(ActivityLog& log, const EventRow& event, RuleDefect defect) {
  const std::string text = "The recurring event \"" + EscapeControlCharacters(event.FullName) +
                           "\" (Event ID " + std::to_string(event.EventId) +
                           ") has no occurrences: " + RuleDefectText(defect) + ".";
  std::cerr << text << '\n';
  log.WriteLog(text, kLevelErrorsOnly);
}

std::vector<Line> CollectOccurrences(
    ActivityLog& log, const std::vector<EventRow>& events, OleDay from, OleDay to,
    const std::map<std::int32_t, std::vector<RecurrenceException>>& exceptions) {
  std::vector<Line> lines;
  for (const EventRow& event : events) {
    if (event.RecurValue == 0) {
      if (event.WhenDate >= from && event.WhenDate <= to) lines.push_back({event.WhenDate, &event});
      continue;
    }
    if (const RuleDefect defect = FindRuleDefect(event); defect != RuleDefect::None) {
      ReportDefect(log, event, defect);
      continue;
    }
    std::span<const RecurrenceException> own;
    if (const auto it = exceptions.find(event.EventId); it != exceptions.end()) own = it->second;
    for (const OleDay day : ExpandOccurrences(event, own, from, to)) lines.push_back({day, &event});
  }
  std::sort(lines.begin(), lines.end(), Earlier);
  return lines;
}

int Occurrences(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 3) {
    Fail(ctx, "Usage: quillion-cli occurrences PROJECT FROM TO (dates as yyyy-mm-dd)");
    return 2;
  }
  const std::optional<OleDay> from = ParseIsoDate(args[1]);
  const std::optional<OleDay> to = ParseIsoDate(args[2]);
  if (!from || !to) {
    Fail(ctx,
         "The dates must be written yyyy-mm-dd: " + (from ? args[2] : args[1]) + " is not a date.");
    return 2;
  }
  if (*from > *to) {
    Fail(ctx, "The first date (" + args[1] + ") lies after the last date (" + args[2] + ").");
    return 2;
  }
  if (!OpenNamedProject(ctx, args[0], ".")) return 1;
  std::vector<EventRow> events;
  std::map<std::int32_t, std::vector<RecurrenceException>> exceptions;
  try {
    events = ReadAllEvents(ctx.ProjectDatabase);
    exceptions = ReadAllExceptions(ctx.ProjectDatabase);
  } catch (const std::exception& e) {
    CloseProject(ctx);
    Fail(ctx, "The events of " + ctx.app.ProjectPath + " could not be read: " + e.what());
    return 1;
  }
  CloseProject(ctx);

  const std::vector<Line> lines = CollectOccurrences(ctx.log, events, *from, *to, exceptions);
  for (const Line& line : lines) {
    std::cout << FormatIsoDate(line.day) << '\t' << line.event->EventId << '\t'
              << EscapeControlCharacters(line.event->CalName) << '\n';
  }
  std::cout.flush();
  ctx.log.WriteLog("Listed " + std::to_string(lines.size()) + " occurrences from " + args[1] +
                       " to " + args[2] + " of " + ctx.app.ProjectPath,
                   kLevelTerse);
  return 0;
}

const CliRegistration kOccurrences{
    {"occurrences", "PROJECT FROM TO",
     "list every occurrence between two dates (yyyy-mm-dd), one line each", Occurrences}};

}  // namespace
}  // namespace qc::cli
