// The pictures every generated calendar needs, copied into the output folder.
#pragma once

#include "generator/generation_run.h"

namespace qc {

// Copies the fixed graphics of the program folder, the calendar logo (setting
// run.logoAvailable) and the navigation graphics of the calendar's design into
// run.outputFolder, each only when it changed. A missing fixed graphic is a warning; a
// missing logo or navigation graphic is a question while run.notifyElementGraphicErrors
// holds (an unattended run only logs it). Answering Cancel sets run.flags.CancelRequested
// and returns at once.
void CopyCalendarGraphics(GenerationRun& run);

}  // namespace qc
