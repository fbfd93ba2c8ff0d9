/*
 * Drives a generation run and Preview HTML. StartGeneration raises GenerationPending and lets the
 * progress window consume it on its first activation. Afterwards it clears the flag and requests a
 * cancel for any result but Completed. PreviewCalendar may start a generation first, and opens the
 * start page only when the page exists afterwards.
 */
#include "ui/runs/generation_commands.h"

#include "core/activity_log.h"
#include "core/paths.h"
#include "core/text.h"
#include "importexport/subscription_refresh.h"
#include "project/context.h"
#include "ui/runs/progress_window.h"

namespace qc {

GenerationResult StartGeneration(Context& ctx, const ShowProgressWindow& show) {
  GenerationResult result;
  // Set before the window is built, because a Start::OnGenerationPending window runs its work only
  // while this flag is true.
  ctx.flags.GenerationPending = true;
  ProgressWindow window(ctx.flags, ProgressWindow::Start::OnGenerationPending, kGenerationCaption,
                        kGenerationLabel, [&] { result = RefreshAndGenerate(ctx); });
  show(window);
  // A window that never became active must not leave a run pending for the next one.
  ctx.flags.GenerationPending = false;
  // Cancelled, Failed and NotStarted alike leave CancelRequested set, so code that checks the flag
  // sees any incomplete run as stopped.
  if (result.status != GenerationResult::Status::Completed) ctx.flags.CancelRequested = true;
  return result;
}

void PreviewCalendar(Context& ctx, const std::function<bool()>& startGeneration,
                     const OpenDocumentFunction& openDocument) {
  const std::string startPage = Trim(ctx.CalendarPreferences.HtmlFile);
  bool generate = true;
  // A missing start page skips the question and leaves generate true, so it is generated first
  // without asking.
  if (CheckPath(false, startPage)) {
    generate = ctx.host().Ask(
                   "Would you like to generate HTML to ensure the calendar is up-to-date before "
                   "previewing?",
                   "Update Calendar", Buttons::YesNo, Icon::Question) == Answer::Yes;
  }
  // Only a run started here can have stopped; an earlier cancelled run does not count.
  if (generate && !startGeneration()) return;
  // Checked again because the generation may still not have written the page.
  if (!CheckPath(false, startPage)) return;
  if (!openDocument(startPage)) {
    ctx.log.WriteLog("Unable to open " + startPage + " in the web browser", kLevelErrorsOnly);
    ctx.host().Message("Unable to open the calendar page " + startPage +
                           " in your web browser. Please open it from your browser instead.",
                       "Preview HTML", Icon::Warning);
  }
}

}  // namespace qc
