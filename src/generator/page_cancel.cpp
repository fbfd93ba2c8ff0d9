/*
 * Checks the run's cancel flag before a page is written, and reports the cancel line each time it
 * returns true.
 */
#include "generator/page_cancel.h"

#include "core/activity_log.h"
#include "core/app_state.h"
#include "generator/generation_run.h"

namespace qc {

bool PageWriterCancelled(GenerationRun& run) {
  if (!run.flags.CancelRequested) return false;
  run.log.ReportActivity("User request to cancel HTML generation - HTML creation cancelled");
  return true;
}

}  // namespace qc
