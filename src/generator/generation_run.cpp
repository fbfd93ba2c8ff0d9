/*
 * Carries out one generation run and keeps the run's state. Run checks the output folder, derives
 * names and the date window, marks the folder as in progress and reads the last record of file
 * sources. It then compiles events, writes each month, then the feeds, sitemap and cleanup, and
 * records the files and the completion last. GenerateCalendar turns every exception into a
 * GenerationResult. GenerationRun's methods keep per-run caches of names, times, skeletons and
 * occurrences, and keep the bookkeeping that lets unchanged files be skipped.
 */
#include "generator/generation_run.h"

#include <new>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/paths.h"
#include "core/system.h"
#include "core/text.h"
#include "core/user_settings.h"
#include "generator/calendar_graphics.h"
#include "generator/cleanup_pages.h"
#include "generator/compile_events.h"
#include "generator/event_calendars.h"
#include "generator/html_text.h"
#include "generator/icalendar_feed.h"
#include "generator/leftover_files.h"
#include "generator/monthly_page.h"
#include "generator/output_record.h"
#include "generator/occurrence_queries.h"
#include "generator/page_skeleton.h"
#include "generator/file_inputs.h"
#include "generator/page_writer.h"
#include "generator/site_address.h"
#include "generator/site_files.h"
#include "generator/upcoming.h"
#include "project/calendar_feed.h"
#include "project/project_file.h"
#include "project/web_preferences.h"

namespace qc {
namespace {

// Logged and returned as the summary of every cancelled run.
constexpr const char* kCancelLine =
    "User request to cancel HTML generation - HTML creation cancelled";
constexpr const char* kRunCaption = " Generating Calendar HTML";

// Error numbers of the failures a run can meet, as the program has always shown them.
constexpr int kOutOfMemory = 7;
constexpr int kInternalError = 51;
constexpr int kFileAccessError = 75;

// Any value other than 1 to 3, including 0, gives "_self".
const char* LinkTargetText(int returnTarget) {
  switch (returnTarget) {
    case 1: return "_top";
    case 2: return "_blank";
    case 3: return "_parent";
    default: return "_self";
  }
}

// Fills the run's names and window from the preferences; the output folder is already set.
void DeriveRunState(GenerationRun& run) {
  const CalendarPreferences& p = run.prefs;
  const std::string ext = GetFileExtension(run.initialPageName);
  // The dot is added here, so "calendar.htm" gives ".htm" and a start page without an extension
  // gives ".".
  run.pageExtension = "." + ext;
  run.pagePrefix = ToLower(Trim(p.HtmlPrefix));
  run.todayDate = run.clock.Today();
  const GenerationWindow window = WindowOf(p, run.todayDate);
  run.anchorMonth = window.anchorMonth;
  run.windowStart = window.start;
  run.windowEnd = window.end;
  run.monthCount = window.monthCount;
  // An empty effective folder falls back to the program's default template folder.
  run.templateFolder =
      p.EffectiveTemplateFolder.empty() ? run.app.DefaultTemplateFolder : p.EffectiveTemplateFolder;
  run.pageHeader = run.settings.PageHeader;
  // The feed name is left empty when no feed is wanted, and Run writes the feed only when the name
  // is set.
  if (CalendarFeedWanted(run.db)) run.feedFileName = CalendarFeedFileName(p);
  run.publicFolder = PublicFolderAddress(p.PublicAddress);
  if (p.WriteUpcomingFeed) run.upcomingFeedName = UpcomingFeedFileName(run.pagePrefix);
  if (p.WriteUpcomingBox) run.upcomingBoxName = UpcomingBoxFileName(run.pagePrefix, run.pageExtension);
}

// The month loop and what follows it. False when the user cancelled.
bool WriteMonths(GenerationRun& run) {
  // lastIndex is also the progress maximum; with 3 months the loop shows 0 of 2, 1 of 2 and 2 of
  // 2.
  const int lastIndex = run.monthCount - 1;
  for (int k = 0; k <= lastIndex; ++k) {
    // Cancel is checked only between months, so a month already begun is written to its end.
    if (run.flags.CancelRequested) return false;
    const OleDay month = AddMonths(run.windowStart, k);
    const MonthPageNames names = NamesForMonth(run.Naming(), month);
    run.monthPageName = names.monthly;
    run.scrollPageName = names.scrolling;
    run.host.Pump();
    const Ymd ymd = SplitDay(month);
    const std::string text = "Generating HTML web pages for " +
                             run.prefs.MonthLong[static_cast<std::size_t>(ymd.month)] + " " +
                             FormatDate(month, "yyyy");
    run.log.ReportActivity(text, LogKind::Progress);
    run.UpdateProgress(text, k, lastIndex);
    WriteMonthlyPage(run, month);
  }
  // A cancel during the last month must not end in a completion line.
  if (run.flags.CancelRequested) return false;
  // With one month, the loop's only progress call had a maximum of 0 and showed nothing, so
  // "Done!" is shown here as 1 of 1.
  if (run.monthCount == 1) {
    run.UpdateProgress("Done!", 1, 1);
    // Only someone watching needs the pause to read "Done!".
    if (!run.host.Unattended())
      WaitPumping(2.0f, run.host, [&run] { return run.clock.SecondsSinceMidnight(); });
  }
  return true;
}

GenerationResult Cancelled(const GenerationRun& run) {
  run.log.ReportActivity(kCancelLine);
  // Keeps the count of pages written before the cancel.
  return {GenerationResult::Status::Cancelled, false, run.pagesUpdated, kCancelLine};
}

GenerationResult Failed(const GenerationRun& run, int number, const std::string& text) {
  const std::string number_text = std::to_string(number);
  // The user sees "Error: 75 ..." while the log line carries the program's prefix. That log line
  // is also returned as the summary.
  run.host.Message("Error: " + number_text + " " + text, "", Icon::Warning);
  const std::string line = "Quillion Creator ERROR " + number_text + " " + text;
  run.log.ReportActivity(line);
  return {GenerationResult::Status::Failed, false, run.pagesUpdated, line};
}

GenerationResult Run(GenerationRun& run) {
  const CalendarPreferences& p = run.prefs;
  // Clears any cancel left over from an earlier run, so it cannot end this one.
  run.flags.CancelRequested = false;
  run.host.Pump();
  run.linkTarget = LinkTargetText(p.ReturnTarget);
  run.monthGraphicsUsed = AnyMonthGraphic(p);

  const std::string startPage = Trim(p.HtmlFile);
  run.initialPageName = GetFileNamePart(startPage);
  run.outputFolder = AddBackslash(GetDirectoryPart(startPage));
  // A folder that can't be reached or made ends the run before anything is marked or written.
  if (!CheckPath(true, run.outputFolder)) {
    run.host.Message("Unable to access or create the HTML directory specified (" +
                         run.outputFolder +
                         "). Please check the 'Initial Calendar Page' setting in the calendar "
                         "preferences to correct this setting.",
                     "Unable To Access Directory", Icon::Warning);
    return {GenerationResult::Status::NotStarted, false, 0, {}};
  }
  // Needs initialPageName and outputFolder, which are set just above.
  DeriveRunState(run);
  // Until the run completes, a publish must not take the folder for the whole calendar.
  if (std::string error; !MarkGenerationStarted(run.outputFolder, error))
    throw RunError(kFileAccessError, "Unable to write in " + run.outputFolder + ": " + error);
  RemoveLeftoverTempFiles(run.outputFolder, run.log);
  // Read before any file is replaced, because the first replacement deletes the record on disk.
  run.ReadFileRecord();

  run.host.Progress({kRunCaption, {}, -1, -1});
  run.UpdateProgress(kCompilingMessage, 0, 0);
  // False means the user cancelled while the events were being compiled.
  if (!CompileEventsStoringMeanwhile(run)) return Cancelled(run);
  run.bodyAttributes = BuildBodyAttributes(p);
  run.UpdateProgress("Sorting data, please wait.", 0, 1);
  CopyCalendarGraphics(run);
  if (p.WriteAddToCalendar) PrepareEventCalendars(run);
  // Taken after the events, graphics and event calendars are ready, and before the first page is
  // written.
  run.inputsFingerprint = RunInputsFingerprint(run);
  const bool monthsWritten = WriteMonths(run);
  // Before the run reads or writes the project again.
  run.FinishStoringOccurrences();
  if (!monthsWritten) return Cancelled(run);
  if (!run.feedFileName.empty()) WriteCalendarFeed(run);
  WriteEventCalendars(run);
  // Switched off, they go: the pages no longer point to them.
  if (!run.upcomingFeedName.empty()) WriteUpcomingFeed(run);
  else RemoveSiteFile(run, UpcomingFeedFileName(run.pagePrefix), "upcoming events feed");
  if (!run.upcomingBoxName.empty()) WriteUpcomingBox(run);
  else RemoveSiteFile(run, UpcomingBoxFileName(run.pagePrefix, run.pageExtension), "upcoming events box");
  WriteSitemap(run);
  CleanUpOldPages(run);
  // Both failures throw, so a run whose record could not be written is never marked as complete.
  if (std::string error; !run.RecordFiles(error))
    throw RunError(kFileAccessError,
                   "Unable to record the sources of the files in " + run.outputFolder + ": " + error);
  if (std::string error; !RecordGenerationComplete(run.outputFolder, error))
    throw RunError(kFileAccessError,
                   "Unable to record the completed pages in " + run.outputFolder + ": " + error);

  const std::string summary =
      "HTML generation complete, " + std::to_string(run.pagesUpdated) + " pages were updated.";
  run.log.ReportActivity(summary);
  return {GenerationResult::Status::Completed, false, run.pagesUpdated, summary};
}

}  // namespace

void UpdateProgress(Host& host, const std::string& message, int value, int maximum) {
  // With a maximum of 0, only the window events are pumped.
  if (maximum != 0) host.Progress({{}, message, value, maximum});
  host.Pump();
}

void GenerationRun::UpdateProgress(const std::string& message, int value, int maximum) {
  qc::UpdateProgress(host, message, value, maximum);
}

PageNaming GenerationRun::Naming() const {
  return {pagePrefix, pageExtension, initialPageName, anchorMonth, prefs.StartWithScrollingPage};
}

std::string GenerationRun::MonthlyNameOf(OleDay day) const {
  return NamesForMonth(Naming(), day).monthly;
}

std::string GenerationRun::ScrollingNameOf(OleDay day) const {
  return NamesForMonth(Naming(), day).scrolling;
}

// The cache is emptied whenever the prefix or extension changed since it was filled, so names made
// under old settings are never returned.
const GenerationRun::DayNames& GenerationRun::DayNamesOf(OleDay day) const {
  if (dayNamesPrefix_ != pagePrefix || dayNamesExtension_ != pageExtension) {
    dayNames_.clear();
    dayNamesPrefix_ = pagePrefix;
    dayNamesExtension_ = pageExtension;
  }
  // Each day's names are formatted at most once while the settings stay the same.
  auto [it, added] = dayNames_.try_emplace(day);
  if (added) {
    it->second.digits = FormatMmDdYyyy(day);
    it->second.page = DailyPageName(pagePrefix, pageExtension, day);
  }
  return it->second;
}

std::string GenerationRun::DailyNameOf(OleDay day) const { return DayNamesOf(day).page; }

std::string GenerationRun::MmDdYyyyOf(OleDay day) const { return DayNamesOf(day).digits; }

std::string GenerationRun::TimeTextOf(double time) const {
  const int clockHours = settings.ClockHours;
  // The same rule as day names applies: a change of the clock setting discards every cached time
  // text.
  if (clockHours != timeTextsClock_) {
    timeTexts_.clear();
    timeTextsClock_ = clockHours;
  }
  // Keyed by the exact double value, so times that differ in their last bits are formatted
  // separately.
  auto [it, added] = timeTexts_.try_emplace(time);
  if (added) it->second = FormatClockTime(time, clockHours);
  return it->second;
}

bool GenerationRun::FileMatchesRecord(const std::string& fileName,
                                      const std::string& fingerprint) const {
  const auto it = lastFiles_.find(fileName);
  // A file that is gone has no stamp and so never matches. A file edited since the last run fails
  // the stamp check, and a changed input fails the fingerprint check.
  if (it == lastFiles_.end() || it->second.fingerprint != fingerprint ||
      StampOf(outputFolder + fileName) != it->second.stamp)
    return false;
  // Saved so that WriteFileRecord can reuse this stamp instead of reading the file's size and time
  // again.
  unchangedStamps_.insert_or_assign(fileName, it->second.stamp);
  return true;
}

// Counted in pageNames but not in pagesUpdated, and recorded again for the next run's record.
void GenerationRun::KeepPage(PageKind kind, const std::string& fileName,
                             const std::string& fingerprint) {
  ReportPageUpToDate(kind, fileName, log);
  RecordFile(fileName, fingerprint);
  pageNames.push_back(fileName);
}

void GenerationRun::BeforeReplacingFile() {
  // Only the first replacement deletes the record. lastFiles_ stays in memory, so later pages can
  // still match it.
  if (lastFilesForgotten_) return;
  RemoveFileRecord(outputFolder);
  lastFilesForgotten_ = true;
}

void GenerationRun::WritePage(PageKind kind, std::string_view fileName, std::string_view content,
                              const std::string& fingerprint) {
  // The record is dropped even when the page content turns out to be unchanged.
  BeforeReplacingFile();
  const PageWriteResult result = WritePageIfChanged(kind, outputFolder, fileName, content, log);
  if (result.status == PageWriteResult::Status::Failed)
    throw RunError(kFileAccessError, "Unable to write the page " + outputFolder +
                                         std::string(fileName) + ": " + result.error);
  // An unchanged page is not counted, but it is still recorded and listed.
  if (result.status == PageWriteResult::Status::Written) ++pagesUpdated;
  RecordFile(std::string(fileName), fingerprint);
  pageNames.emplace_back(fileName);
}

void GenerationRun::FinishStoringOccurrences() {
  if (!occurrenceStore) return;
  // The store is moved out first: a second call then does nothing, and the store is freed even if
  // Finish throws.
  const std::unique_ptr<EventsTempStore> store = std::move(occurrenceStore);
  store->Finish();
}

void GenerationRun::ReadFileRecord() { lastFiles_ = qc::ReadFileRecord(outputFolder); }

bool GenerationRun::RecordFiles(std::string& error) {
  return WriteFileRecord(outputFolder, fileFingerprints_, unchangedStamps_, error);
}

const OccurrenceIndex& GenerationRun::Occurrences() {
  // Read from the project only when SetOccurrences supplied nothing before the first use.
  if (!occurrences_) occurrences_ = ReadStoredOccurrences(db);
  return *occurrences_;
}

const std::string& GenerationRun::Skeleton(PageKind kind) {
  // Each of the three page kinds has its own slot. A skeleton that fails to load leaves its slot
  // empty and ends the run.
  auto& slot = skeletons_[static_cast<std::size_t>(kind)];
  if (!slot) {
    slot = LoadPageSkeleton(kind, templateFolder, pageHeader, env());
    if (!slot) throw RunAborted(true);
  }
  return *slot;
}

bool AnyMonthGraphic(const CalendarPreferences& prefs) {
  // Uses indices 1 through 12. A graphic name made only of spaces counts as no graphic.
  for (int month = 1; month <= 12; ++month) {
    if (!Trim(prefs.MonthGraphic[static_cast<std::size_t>(month)]).empty()) return true;
  }
  return false;
}

std::string BuildBodyAttributes(const CalendarPreferences& p) {
  std::string text = " ";
  const std::pair<const char*, std::int32_t> attributes[] = {
      {"TEXT", p.BodyTextColor},          {"BGCOLOR", p.BodyBackgroundColor},
      {"LINK", p.BodyLinkColor},          {"ALINK", p.BodyActiveLinkColor},
      {"VLINK", p.BodyVisitedLinkColor}};
  // Each attribute ends with a space; together with the leading space, this gives the spacing
  // shown in the header's example.
  for (const auto& [name, color] : attributes)
    text += std::string(name) + "=\"#" + ColorToHex(color) + "\" ";
  return text;
}

GenerationResult GenerateCalendar(CoreContext& context, Database& db,
                                  const CalendarPreferences& prefs) {
  GenerationRun run(context, prefs, db);
  try {
    // A line per page: written in blocks, and whole before a failure is reported.
    const ActivityLog::Buffer buffered(context.log);
    return Run(run);
  } catch (const RunAborted& e) {
    // The cause has already been reported, so the summary stays empty and nothing is logged.
    return {GenerationResult::Status::Failed, e.programMustEnd(), run.pagesUpdated, {}};
  } catch (const RunError& e) {
    return Failed(run, e.number(), e.what());
  } catch (const DatabaseError& e) {
    return Failed(run, e.code(), DescribeFailure(e));
  } catch (const std::bad_alloc&) {
    return Failed(run, kOutOfMemory, "Out of memory");
  } catch (const std::exception& e) {
    return Failed(run, kInternalError, e.what());
  } catch (...) {
    return Failed(run, kInternalError, "Internal error");
  }
}

GenerationResult GenerateCalendar(Context& context) {
  Database& db = context.ProjectDatabase;
  if (!db.IsOpen()) {
    context.log.WriteLog("Error in GenerateCalendar: no calendar project is open.",
                         kLevelErrorsOnly);
    // The default result is NotStarted with 0 pages; a failed preference load below returns the
    // same.
    return {};
  }
  // Another program (the scheduler's run, a second window) may have changed them since
  // this one read them; a run from a stale copy would undo its pages.
  if (!LoadCalendarPreferences(context, PreferenceLogging::Quiet)) return {};
  return GenerateCalendar(context, db, context.CalendarPreferences);
}

}  // namespace qc
