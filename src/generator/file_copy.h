// Copying graphics into the output folder only when the copy there differs, so an
// unchanged file keeps its time stamp and is not published again.
#pragma once

#include <string_view>

namespace qc {

class ActivityLog;

// True only when both files exist and have the same non-zero length and the same bytes.
// A read error is reported to the activity log and answers false.
bool FilesIdentical(std::string_view a, std::string_view b, ActivityLog& log);

// Makes target (its file name lower-cased; folders created as needed) a copy of source
// unless it already is one. True when the target is now identical (copied or already up
// to date); false, with a line in the activity log, when it could not be done.
bool CopyIfChanged(std::string_view source, std::string_view target, ActivityLog& log);

}  // namespace qc
