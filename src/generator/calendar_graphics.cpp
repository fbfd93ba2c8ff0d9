/*
 * Copies the three fixed files of the program folder into run.outputFolder, then the calendar
 * logo, then eleven configured navigation pictures, each through CopyIfChanged. A failed fixed
 * file only shows a warning and the loop goes on. Logo and navigation failures share
 * run.notifyElementGraphicErrors: answering No clears it, so later failures are only logged.
 * Answering Cancel sets run.flags.CancelRequested and ends the copying at once, so a cancel at the
 * logo means no navigation picture is copied.
 */
#include "generator/calendar_graphics.h"

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/paths.h"
#include "core/text.h"
#include "generator/file_copy.h"

namespace qc {
namespace {

constexpr const char* kGraphicTitle = "Unable to copy graphic file";

struct FixedGraphic {
  const char* source;
  const char* target;
  const char* failure;
  const char* title;
};

// Source is the name in the program folder and target the name in the output folder; the two
// differ for the last entry.
constexpr FixedGraphic kFixedGraphics[] = {
    {"clear.gif", "clear.gif",
     "Unable to copy calendar graphic 'clear.gif'. Please re-install this software to correct "
     "this problem.",
     kGraphicTitle},
    {"gray.gif", "gray.gif",
     "Unable to copy calendar graphic gray.gif'. Please re-install this software to correct "
     "this problem.",
     kGraphicTitle},
    {"se.dat", "clogo.gif",
     "A critical file required for proper calendar operation is missing. Please re-install this "
     "software to correct this problem.",
     "Critical File Missing"},
};

std::string QuestionTail(const GenerationRun& run) {
  return ". Please check the calendar preferences to ensure this file exists and the destination "
         "directory (" +
         run.outputFolder +
         ") is accessible. Would you like to be notified of other invalid CALENDAR ELEMENT "
         "graphics during this generation cycle? Select 'No' to proceed without further error "
         "messages. Select 'Yes' to be notified of other invalid Calendar Element graphics.  "
         "Select 'Cancel' to abort HTML generation.";
}

// Puts the question about a graphic that could not be copied. False when the user
// cancelled the run.
bool AskAboutGraphic(GenerationRun& run, const std::string& question, const std::string& title) {
  // Yes and any other answer leave notification on and let the run go on.
  switch (run.host.Ask(question, title, Buttons::YesNoCancel, Icon::Question)) {
    case Answer::No:
      run.notifyElementGraphicErrors = false;
      return true;
    case Answer::Cancel:
      run.flags.CancelRequested = true;
      return false;
    default:
      return true;
  }
}

// Copies a configured picture (a full path) into the output folder under its own name.
bool CopyConfigured(const GenerationRun& run, const std::string& path) {
  // The target joins outputFolder and the bare file name with nothing between them, so
  // outputFolder must already end in a separator.
  return CopyIfChanged(path, run.outputFolder + GetFileNamePart(path), run.log);
}

bool CopyLogo(GenerationRun& run) {
  const CalendarPreferences& p = run.prefs;
  const std::string logo = Trim(p.CalendarLogo);
  // A disabled or blank logo counts as success and leaves run.logoAvailable as it was.
  if (!p.CalendarUseLogo || logo.empty()) return true;
  run.logoAvailable = CopyConfigured(run, logo);
  if (run.logoAvailable) return true;
  run.log.WriteLog(
      "The calendar logo specified for this calendar " + logo +
          " is no longer valid.  Please check the calendar preferences to ensure this file "
          "exists.  Until corrected, a calendar logo will not appear on calendar web pages.",
      kLevelErrorsOnly);
  // The log entry is always written; the question comes only when notification is on and the run
  // is attended.
  if (!run.notifyElementGraphicErrors || run.host.Unattended()) return true;
  return AskAboutGraphic(run, "Unable to copy CALENDAR LOGO graphic " + logo + QuestionTail(run),
                         kGraphicTitle);
}

}  // namespace

void CopyCalendarGraphics(GenerationRun& run) {
  for (const FixedGraphic& g : kFixedGraphics) {
    if (!CopyIfChanged(run.app.AppFolder + g.source, run.outputFolder + g.target, run.log))
      run.host.Message(g.failure, g.title, Icon::Warning);
  }
  if (!CopyLogo(run)) return;

  const CalendarPreferences& p = run.prefs;
  for (const std::string* field : {&p.GoHome, &p.DayBack, &p.GoTop, &p.Today, &p.TodayX,
                                   &p.ViewCal, &p.ViewNext, &p.ViewPrev, &p.ViewScroll,
                                   &p.MonthBack, &p.MonthScroll}) {
    const std::string path = Trim(*field);
    // Blank fields are skipped.
    if (path.empty() || CopyConfigured(run, path)) continue;
    if (!run.notifyElementGraphicErrors || run.host.Unattended()) {
      run.log.WriteLog("ERROR: Unable to copy CALENDAR ELEMENT graphic " + path, kLevelErrorsOnly);
      continue;
    }
    // Unlike the logo question, this one has an empty title. A false return means Cancel, so the
    // remaining fields are not copied.
    if (!AskAboutGraphic(run, "Unable to copy CALENDAR ELEMENT graphic " + path + QuestionTail(run),
                         ""))
      return;
  }
}

}  // namespace qc
