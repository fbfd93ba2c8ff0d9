// Navigation between the months of the window: the drop-down list (with script
// navigation) and the plain list of month links (without). Monthly and scrolling pages
// both use them, each linking to its own kind of page.
#pragma once

#include <string>

#include "core/dates.h"
#include "generator/generation_run.h"
#include "generator/page_kind.h"
#include "generator/page_look.h"

namespace qc {

// The name of the page of kind (monthly or scrolling) for the month holding day.
std::string MonthPageOf(const GenerationRun& run, PageKind kind, OleDay day);

// The `monthly jump` item: a link to the anchor month's page of kind, or on the anchor
// month itself the greyed marker; "" when the preference is off.
std::string MonthJumpItem(const GenerationRun& run, PageKind kind, OleDay month,
                          const PictureNames& pictures);

// `<select name="select1" ...>` and one option per window month, each on a new line;
// the month shown is the selected option. The caller closes the list.
std::string MonthDropDown(const GenerationRun& run, PageKind kind, OleDay month);

// One entry per window month (short name and year), each on a new line: the month shown
// in grey, the others as links, with a "<BR>" after every entriesPerLine entries.
// Empty for a one-month window.
std::string MonthLinkList(const GenerationRun& run, PageKind kind, OleDay month,
                          int entriesPerLine);

}  // namespace qc
