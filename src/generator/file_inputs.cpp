/*
 * Turns everything a generated file depends on into Fingerprint text. RunInputsFingerprint gathers
 * what every page shares, and each page fingerprint begins with run.inputsFingerprint, so a change
 * there changes every page's. Pages then add their own names, neighbours and events, each event's
 * part coming from run.eventFingerprints with the occurrence's day beside it. An iCalendar file is
 * fingerprinted from a header of its options plus an ICalendarEventsDigest fed one event at a
 * time.
 */
#include "generator/file_inputs.h"

#include <type_traits>
#include <variant>

#include "core/file_io.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/user_settings.h"
#include "generator/fingerprint.h"
#include "generator/page_skeleton.h"
#include "generator/program_stamp.h"
#include "generator/text_append.h"
#include "project/preference_fields.h"
#include "project/schema.h"

namespace qc {
namespace {

void AddPreferences(Fingerprint& f, const CalendarPreferences& p) {
  for (const std::string& table : PreferenceTables()) {
    // Each preference field of each table at kVersionNumber is added as text when it is a string
    // and as a 64-bit number otherwise, in table and field order.
    for (const PreferenceField& field : PreferenceFields(table, kVersionNumber)) {
      VisitPreferenceMember(field.member, p, [&f](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
          f.AddText(value);
        } else {
          f.AddNumber(static_cast<std::int64_t>(value));
        }
      });
    }
  }
  // What the tables' fields do not hold as they are stored.
  for (const std::string* text :
       {&p.DefaultLocation, &p.PageExtension, &p.MainBackgroundPicture, &p.LogoName,
        &p.ClearName, &p.GrayName, &p.EffectiveTemplateFolder, &p.PopUpWidth, &p.FontFaceList,
        &p.ScrollingDayPageWidth, &p.CalendarViewWidth, &p.PublicAddress, &p.GoHomeName,
        &p.DayBackName, &p.GoTopName, &p.TodayName, &p.TodayXName, &p.ViewCalName,
        &p.ViewNextName, &p.ViewPrevName, &p.ViewScrollName, &p.MonthBackName,
        &p.MonthScrollName})
    f.AddText(*text);
  for (const bool flag : {p.WriteStructuredData, p.WriteAddToCalendar, p.WriteUpcomingFeed,
                          p.WriteUpcomingBox})
    f.AddNumber(flag);
}

// A file's whole content, or a mark of its absence.
void AddFile(Fingerprint& f, const std::string& path) {
  // A missing or unreadable file adds -1 in place of its content.
  if (const std::optional<std::string> text = ReadWholeFile(path)) {
    f.AddText(*text);
  } else {
    f.AddNumber(-1);
  }
}

void AddCalendarEntry(Fingerprint& f, const GenerationRun& run, const EventRow& occurrence) {
  const auto it = run.eventCalendars.find(occurrence.EventId);
  // The leading 0 or 1 records whether the event has a calendar entry before any of its fields
  // follow; a series with no first day adds -1.
  if (it == run.eventCalendars.end()) {
    f.AddNumber(0);
    return;
  }
  const EventCalendarEntry& entry = it->second;
  // The entry's row is the one the occurrence copies: its own day is all that differs.
  f.AddNumber(1).AddText(entry.fileName).AddText(entry.rrule).AddNumber(entry.event.WhenDate);
  f.AddNumber(entry.seriesFirst ? *entry.seriesFirst : -1);
}

void AddEvents(Fingerprint& f, const GenerationRun& run, std::span<const EventRow> events) {
  f.AddNumber(static_cast<std::int64_t>(events.size()));
  for (const EventRow& event : events) {
    // eventFingerprints.Of is given only the EventId, so the occurrence's own day is added outside
    // it: the same event shown on two days shares that part but still differs here.
    f.AddNumber(event.WhenDate);
    f.AddFingerprint(run.eventFingerprints.Of(event.EventId, [&](Fingerprint& e) {
      e.AddRow(event, false);
      AddCalendarEntry(e, run, event);
    }));
  }
}

}  // namespace

std::string RunInputsFingerprint(GenerationRun& run) {
  Fingerprint f("run inputs 1");
  f.AddText(kProgramStamp).AddText(run.app.VersionText).AddNumber(run.app.VersionNumber);
  AddPreferences(f, run.prefs);
  const UserSettings& s = run.settings;
  f.AddNumber(s.ShowCalIcon).AddNumber(s.UseJavaScriptNavigation).AddText(s.ShortDateFormat);
  f.AddNumber(s.ClockHours).AddText(s.PageHeader);
  for (const PageKind kind : {PageKind::Monthly, PageKind::Scrolling, PageKind::Daily})
    AddFile(f, JoinPath(run.templateFolder, SkeletonFileName(kind)));
  for (const std::string* include : {&run.prefs.HeaderInclude, &run.prefs.FooterInclude}) {
    // Header and footer includes count only when set, and their files are read as they are now, so
    // editing one changes every page's fingerprint.
    if (!Trim(*include).empty()) AddFile(f, Trim(*include));
  }
  for (const std::string* text :
       {&run.outputFolder, &run.initialPageName, &run.pageExtension, &run.pagePrefix,
        &run.feedFileName, &run.upcomingFeedName, &run.upcomingBoxName, &run.publicFolder,
        &run.linkTarget, &run.bodyAttributes, &run.templateFolder, &run.pageHeader})
    f.AddText(*text);
  // The braces convert each value to int64 without narrowing, so the list has one element type.
  for (const std::int64_t number :
       {std::int64_t{run.anchorMonth}, std::int64_t{run.windowStart}, std::int64_t{run.windowEnd},
        std::int64_t{run.monthCount}, std::int64_t{run.todayDate},
        std::int64_t{run.monthGraphicsUsed}, std::int64_t{run.todayHasRecurring},
        std::int64_t{run.logoAvailable}})
    f.AddNumber(number);
  return f.Text();
}

std::string MonthPageFingerprint(const GenerationRun& run, PageKind kind, OleDay month,
                                 std::span<const EventRow> events) {
  Fingerprint f("month page");
  // The page kind separates the monthly and scrolling pages of the same month.
  f.AddText(run.inputsFingerprint).AddNumber(static_cast<int>(kind)).AddNumber(month);
  f.AddText(run.monthPageName).AddText(run.scrollPageName);
  AddEvents(f, run, events);
  return f.Text();
}

std::string DailyPageFingerprint(const GenerationRun& run, OleDay day,
                                 std::span<const EventRow> events,
                                 std::optional<OleDay> previous, std::optional<OleDay> next) {
  Fingerprint f("daily page");
  f.AddText(run.inputsFingerprint).AddNumber(day);
  f.AddText(run.monthPageName).AddText(run.scrollPageName);
  // A missing previous or next day adds -1.
  f.AddNumber(previous ? *previous : -1).AddNumber(next ? *next : -1);
  AddEvents(f, run, events);
  return f.Text();
}

void ICalendarEventsDigest::Add(const EventRow& event, const ExceptionsByEvent& exceptions) {
  ++count_;
  fingerprint_.AddRow(event);
  const auto own = exceptions.find(event.EventId);
  const std::size_t count = own == exceptions.end() ? 0 : own->second.size();
  // Each event's exception count comes before its exceptions, each of which is added as start,
  // range flag and end.
  fingerprint_.AddNumber(static_cast<std::int64_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const RecurrenceException& e = own->second[i];
    fingerprint_.AddNumber(e.StartDate).AddNumber(e.IsRange).AddNumber(e.EndDate);
  }
}

Fingerprint ICalendarEventsDigest::Value() const {
  // Value works on a copy, so the running fingerprint stays as it was and Add can still be called
  // afterwards; the event count is appended last.
  Fingerprint whole = fingerprint_;
  whole.AddNumber(count_);
  return whole;
}

std::string ICalendarEventsDigest::Text() const { return Value().Text(); }

Fingerprint ICalendarHeader(const ICalendarOptions& options) {
  Fingerprint f("icalendar 2");
  // The header holds the program stamp, the calendar name, the UID token and the fallback first
  // and last days: what every file written with these options shares.
  f.AddText(kProgramStamp).AddText(options.calendarName).AddText(options.uidToken);
  f.AddNumber(options.fallbackFirst).AddNumber(options.fallbackLast);
  return f;
}

std::string ICalendarFingerprint(const ICalendarOptions& options, std::string_view eventsDigest) {
  Fingerprint f = ICalendarHeader(options);
  return f.AddText(eventsDigest).Text();
}

std::string ICalendarFingerprint(const Fingerprint& header, const ICalendarEventsDigest& events) {
  Fingerprint f = header;
  return f.AddFingerprint(events.Value()).Text();
}

bool CopiesEventGraphic(std::span<const EventRow> events) {
  for (const EventRow& event : events) {
    // A graphic counts only when the event uses one and its name is not blank after trimming.
    if (event.UseGraphic && !TrimmedView(event.Graphic).empty()) return true;
  }
  return false;
}

}  // namespace qc
