// One generation run: the open project turned into a folder of static web pages. The
// run state is filled at the start and handed to the page writers, which read it and
// write their pages through WritePage. The run calls the monthly writer,
//   void WriteMonthlyPage(GenerationRun& run, OleDay firstOfMonth);  (generator/monthly_page.h)
// once per month in ascending order, after setting monthPageName and scrollPageName.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/context.h"
#include "core/dates.h"
#include "core/host.h"
#include "generator/events_temp_store.h"
#include "generator/formatted_texts.h"
#include "generator/occurrence_index.h"
#include "generator/page_kind.h"
#include "generator/page_names.h"
#include "generator/file_record.h"
#include "generator/fingerprint.h"
#include "project/calendar_preferences.h"
#include "project/context.h"
#include "project/database.h"
#include "project/event_row.h"

namespace qc {

// A public event's own calendar file and what its add-to-calendar links need.
struct EventCalendarEntry {
  EventRow event;  // as stored (an occurrence row holds the occurrence's date instead)
  std::vector<RecurrenceException> exceptions;
  std::string fileName;
  std::optional<OleDay> seriesFirst;  // where the series starts, when an RRULE gives its days
  std::string rrule;                  // "" for a single event
  // The parts of its links that do not change from one occurrence to the next.
  struct LinkParts {
    std::string linkName;     // the plain name, HTML-escaped
    std::string googleName;   // the plain name, URL-escaped
    std::string googleExtra;  // the details, location and rule parameters of Google's address
  };
  // Made once for a recurring event; a single event's, shown once, are made when needed
  // rather than kept for every event of a large calendar.
  std::optional<LinkParts> linkParts;
  // The whole of the links of a series, the same on every day it occurs.
  std::optional<std::string> seriesLinks;
};

// Texts of a recurring event that every occurrence repeats, made at its first one.
struct RepeatedEventTexts {
  std::optional<std::string> dailyEntry;  // its daily page entry, when it shows no graphic
  // Its structured data less the dates and address: up to the name, and its place and
  // description.
  std::optional<std::string> dataHead, dataMiddle;
};

struct GenerationRun {
  // Speaks through context's host and log and follows its flags, settings and clock.
  GenerationRun(CoreContext& context, const CalendarPreferences& preferences, Database& database)
      : prefs(preferences),
        db(database),
        host(context.host()),
        log(context.log),
        flags(context.flags),
        settings(context.UserSettings),
        app(context.app),
        clock(context.clock) {}

  const CalendarPreferences& prefs;
  Database& db;  // the project
  Host& host;
  ActivityLog& log;
  RunFlags& flags;  // CancelRequested ends the run at its next check
  const UserSettings& settings;
  const AppState& app;
  const Clock& clock;

  Env env() const { return {host, log}; }

  std::string outputFolder;     // with one trailing separator
  std::string initialPageName;  // file name of the start page, e.g. "calendar.htm"
  std::string pageExtension;    // ".htm": the start page's extension as typed
  std::string pagePrefix;       // lower case
  std::string feedFileName;     // the feed written beside the pages; "" without one
  std::string upcomingFeedName;  // the RSS feed of upcoming events; "" without one
  std::string upcomingBoxName;   // the upcoming-events page; "" without one
  std::string publicFolder;      // the public address's folder, ending in '/'; "" unknown
  // The stored rows of the project's own events that the pages show (CompileEvents), in
  // page order: the events that get a calendar file of their own.
  std::vector<EventRow> shownEvents;
  // The exceptions of the recurring events the pages may show, by Event ID.
  std::map<std::int32_t, std::vector<RecurrenceException>> shownExceptions;
  // By Event ID, while the pages link each event to its own calendar file; empty otherwise.
  std::map<std::int32_t, EventCalendarEntry> eventCalendars;
  OleDay anchorMonth = 0;       // first day of the start month
  OleDay windowStart = 0;       // first day of the first month generated
  OleDay windowEnd = 0;         // last day of the last month generated (inclusive)
  int monthCount = 1;
  std::string linkTarget = "_self";
  std::string bodyAttributes;  // placed inside each page's BODY tag
  bool monthGraphicsUsed = false;
  std::string monthPageName;   // the current month's monthly page
  std::string scrollPageName;  // the current month's scrolling page
  int pagesUpdated = 0;
  std::vector<std::string> pageNames;  // every page this run wrote or found unchanged
  bool todayHasRecurring = false;
  bool notifyEventGraphicErrors = true;
  bool notifyElementGraphicErrors = true;
  bool logoAvailable = false;

  OleDay todayDate = 0;  // the day the run treats as today
  std::string templateFolder;  // the effective template folder, trailing separator
  std::string pageHeader;      // put before every skeleton

  PageNaming Naming() const;
  // Names of the pages of the month holding day, as written and linked (the start page
  // stands in for the anchor month's monthly or scrolling page).
  std::string MonthlyNameOf(OleDay day) const;
  std::string ScrollingNameOf(OleDay day) const;
  std::string DailyNameOf(OleDay day) const;
  // day as mmddyyyy, the form the pop-up script takes.
  std::string MmDdYyyyOf(OleDay day) const;
  // A time of day as the pages show it ("9:05am", or "09:05" with a 24-hour clock).
  std::string TimeTextOf(double time) const;

  // What every page of the run is made from (RunInputsFingerprint); "" until the pages start.
  std::string inputsFingerprint;
  // Each event's row and calendar entry, as the pages' fingerprints take them.
  mutable EventFingerprints eventFingerprints;
  // By Event ID, for recurring events only: single events are shown once.
  std::unordered_map<std::int32_t, RepeatedEventTexts> repeatedTexts;

  // Whether the page fileName, made from fingerprint, is on disk as the last complete run
  // left it. Such a page need not be built: it is reported up to date and counted among
  // the run's pages as if it had been compared.
  bool PageUpToDate(PageKind kind, const std::string& fileName, const std::string& fingerprint) {
    if (!FileMatchesRecord(fileName, fingerprint)) return false;
    KeepPage(kind, fileName, fingerprint);
    return true;
  }
  void KeepPage(PageKind kind, const std::string& fileName, const std::string& fingerprint);

  // The same for any file the run makes: whether the record holds fingerprint for fileName
  // and the file is as the last complete run left it.
  bool FileMatchesRecord(const std::string& fileName, const std::string& fingerprint) const;
  // Keeps fingerprint for fileName, a file now made from it, for the next run's record.
  void RecordFile(const std::string& fileName, const std::string& fingerprint) {
    fileFingerprints_[fileName] = fingerprint;
  }
  // Called before the run replaces a file: from then on the last run's record is gone, so
  // a run that does not complete never vouches for files it replaced.
  void BeforeReplacingFile();

  // Writes one page into outputFolder when its content changed, counting it in
  // pagesUpdated, and keeps fingerprint for it. A page that can not be written ends the
  // run (throws RunError).
  void WritePage(PageKind kind, std::string_view fileName, std::string_view content,
                 const std::string& fingerprint);

  // Reads the last complete run's record of its files; RecordFiles replaces it with this
  // run's, for a run that completed.
  void ReadFileRecord();
  bool RecordFiles(std::string& error);

  // The skeleton of kind (page header included), read once per run. A missing skeleton
  // has been reported to the user and ends the run (throws RunAborted).
  const std::string& Skeleton(PageKind kind);

  // Shows progress (nothing when maximum is 0) and lets pending window events run.
  void UpdateProgress(const std::string& message, int value, int maximum);

  // The occurrences the pages show: those CompileEvents handed over, else the rows of
  // `EventsTemp` as stored, read once on first use.
  const OccurrenceIndex& Occurrences();
  void SetOccurrences(OccurrenceIndex occurrences) { occurrences_ = std::move(occurrences); }
  // The storing of the occurrences in `EventsTemp` that CompileEvents left running; null
  // when none is.
  std::unique_ptr<EventsTempStore> occurrenceStore;
  // Waits until `EventsTemp` holds the occurrences (throws DatabaseError as SyncEventsTemp).
  void FinishStoringOccurrences();

  // FormatEventText(text, options), each text formatted once per run.
  const std::string& FormatText(std::string_view text, const LinkOptions& options) const {
    return formattedTexts_.Get(text, options);
  }

 private:
  // Names and times stand on many pages; each is made once per run. The names follow
  // PagePrefix and PageExtension, the times the clock setting, as they are when asked.
  struct DayNames {
    std::string digits, page;
  };
  const DayNames& DayNamesOf(OleDay day) const;
  mutable std::unordered_map<OleDay, DayNames> dayNames_;
  mutable std::string dayNamesPrefix_, dayNamesExtension_;
  mutable std::unordered_map<double, std::string> timeTexts_;
  mutable int timeTextsClock_ = 0;

  mutable FormattedTexts formattedTexts_{&host};
  std::optional<OccurrenceIndex> occurrences_;
  FileRecord lastFiles_;
  bool lastFilesForgotten_ = false;
  std::unordered_map<std::string, std::string> fileFingerprints_;  // by file name
  // Stamps of files found as the last run left them, by name: such files are not written.
  mutable std::unordered_map<std::string, FileStamp> unchangedStamps_;
  std::array<std::optional<std::string>, 3> skeletons_;
};

// An unexpected failure that ends the run with "Error: " + number + " " + text.
class RunError : public std::runtime_error {
 public:
  RunError(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// Ends the run after its cause has already been shown and reported; nothing more is said.
// programMustEnd: the desktop program closes afterwards (a missing skeleton).
class RunAborted : public std::exception {
 public:
  explicit RunAborted(bool programMustEnd) : programMustEnd_(programMustEnd) {}
  const char* what() const noexcept override { return "generation run aborted"; }
  bool programMustEnd() const { return programMustEnd_; }

 private:
  bool programMustEnd_;
};

// Shows a progress message through host: nothing when maximum is 0; otherwise the
// message with value of maximum. Always lets pending window events run afterwards.
void UpdateProgress(Host& host, const std::string& message, int value, int maximum);

// How a run ended.
struct GenerationResult {
  enum class Status {
    Completed,
    Cancelled,
    Failed,      // an error, reported to the user and the log
    NotStarted,  // the output folder could not be made, no project is open, or its
                 // preferences could not be read
  } status = Status::NotStarted;
  bool programMustEnd = false;  // a skeleton file is missing
  int pagesUpdated = 0;
  std::string summary;  // the run's last report line
};

// One full run over the open project of context, with its preferences read again from the
// file first (context.CalendarPreferences then holds them). Never throws.
GenerationResult GenerateCalendar(Context& context);
// The same over a given project and preferences.
GenerationResult GenerateCalendar(CoreContext& context, Database& db,
                                  const CalendarPreferences& prefs);

// The attribute text of every page's BODY tag, with its leading and trailing space:
// ` TEXT="#000000" BGCOLOR="#FFFFFF" LINK="#0000FF" ALINK="#FF0000" VLINK="#0000FF" `.
std::string BuildBodyAttributes(const CalendarPreferences& prefs);

// Whether any month has a graphic of its own.
bool AnyMonthGraphic(const CalendarPreferences& prefs);

}  // namespace qc
