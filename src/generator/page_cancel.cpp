#include "generator/page_cancel.h"

#include "core/activity_log.h"
#include "core/app_state.h"

namespace qc {

bool PageWriterCancelled() {
  if (!Flags().CancelRequested) return false;
  ReportActivity("User request to cancel HTML generation - HTML creation cancelled");
  return true;
}

}  // namespace qc
