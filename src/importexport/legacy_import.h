// Importing a file of the earlier product (legacy_file.h) into the open project: its events,
// and for a version 2 file, when the user agrees, its calendar settings.
#pragma once

#include <string>

namespace qc {

class Context;

struct LegacyImportResult {
  bool refused = false;  // not a file of the earlier product: nothing was written
  bool stopped = false;  // an error ended it; what was stored before stays
  int imported = 0;
  int skipped = 0;
};

// Reads path and imports it, speaking through the context's host (the settings question,
// progress, warnings) and log; reloads the calendar preferences when it completes.
LegacyImportResult ImportLegacyFile(Context& context, const std::string& path);

}  // namespace qc
