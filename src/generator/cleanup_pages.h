// Removing dated pages that have left the calendar's window of months.
#pragma once

#include <optional>
#include <string_view>

#include "generator/generation_run.h"

namespace qc {

// Which month a dated page file shows: its name is prefix + mmyyyy (monthly page),
// mmyyyy + "s" (scrolling page) or mmddyyyy (daily page) + extension, prefix and
// extension matched without regard to case.
struct DatedPage {
  enum class Kind { Monthly, Scrolling, Daily } kind;
  int month = 0;
  int year = 0;
};
std::optional<DatedPage> ParseDatedPageName(std::string_view fileName, std::string_view prefix,
                                            std::string_view extension);

// When the calendar asks for it, deletes the dated pages in run.outputFolder whose month
// lies at least `page months to delete` months before run.AnchorMonth and before
// run.WindowStart (and every scrolling page when the calendar has none). The start page and
// the pages of the window are never deleted; failures are logged and end only the clean-up.
void CleanUpOldPages(GenerationRun& run);

}  // namespace qc
