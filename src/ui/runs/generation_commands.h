// Generate HTML and Preview HTML: a generation run inside the progress window, and the
// start page opened in the browser afterwards.
#pragma once

#include <functional>
#include <string>

#include "generator/generation_run.h"

namespace qc {

class Context;
class ProgressWindow;

// Shows a progress window modally and returns when it has closed.
using ShowProgressWindow = std::function<void(ProgressWindow&)>;
// Opens a file or web address with the user's program for it; false when that failed.
using OpenDocumentFunction = std::function<bool(const std::string&)>;

inline constexpr const char* kGenerationCaption = " ";
inline constexpr const char* kGenerationLabel = "Preparing to generate HTML...";

// Sets GenerationPending and shows a progress window that runs one generation of the
// open project. On return CancelRequested is set unless the run completed.
GenerationResult StartGeneration(Context& context, const ShowProgressWindow& show);

// Asks whether to generate first when the start page exists (a missing one is generated
// without asking), then opens the start page unless that generation stopped.
// startGeneration answers whether the run completed.
void PreviewCalendar(Context& context, const std::function<bool()>& startGeneration,
                     const OpenDocumentFunction& openDocument);

}  // namespace qc
