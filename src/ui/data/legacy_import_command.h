// File > Import > "Events From Tidewell...": the file choice, then the engine's import of
// the earlier product's file (its question, progress and messages go through the host).
#pragma once

namespace qc {

class Context;

inline constexpr const char* kLegacyFilter = "Tidewell Files (*.CAL)|*.CAL";

// Does nothing when the dialog is cancelled. Answers whether the import ran to its end
// (the preferences were reloaded and the month on display must be drawn again).
bool ImportFromTidewell(Context& context);

}  // namespace qc
