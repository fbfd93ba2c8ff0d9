// Copying chosen events from another project file into the open one. A recurring event
// arrives with its exception dates, so that a copy never falls on a date its source
// excluded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dates.h"

namespace qc {

class Context;

// The warning that refuses path as a source (the open project itself, another extension,
// another data-format version, a file that cannot be read), or nothing when it can be
// listed. The refusal of an unreadable file is also logged.
std::optional<std::string> CheckImportSource(Context& context, const std::string& path);

struct SourceEvent {
  std::int32_t eventId = 0;
  OleDay whenDate = 0;
  std::string calName;
  std::string fullName;
};

// The source's events in `Event ID` order. Throws DatabaseError.
std::vector<SourceEvent> ListSourceEvents(Context& context, const std::string& path);

struct ProjectImportResult {
  int imported = 0;
  bool stopped = false;
  std::string message;  // shown and logged
};

// Copies the source events ids (in that order) into the open project under new ids, with
// their exception rows; ids gone from the source are skipped and logged. Shows the closing
// message (or the warning of an error, after which the copies made so far stay).
ProjectImportResult ImportFromProject(Context& context, const std::string& path,
                                      const std::vector<std::int32_t>& ids);

std::string ProjectImportErrorMessage(int number, const std::string& description,
                                      const std::string& path);

}  // namespace qc
