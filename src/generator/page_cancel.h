// The cancel check each page writer makes before it starts.
#pragma once

namespace qc {

struct GenerationRun;

// True when the user asked to cancel the run (run.flags.CancelRequested); the cancel line
// has then been reported and the caller must return without writing its page.
bool PageWriterCancelled(GenerationRun& run);

}  // namespace qc
