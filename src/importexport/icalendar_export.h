// Export of every event of the project (private ones marked CLASS:PRIVATE) to an
// iCalendar (.ics) file that other calendars import or subscribe to.
#pragma once

#include <string>

namespace qc {

class Context;

struct ICalendarExportResult {
  bool ok = false;
  int exported = 0;
  std::string message;  // the closing message, for the user
};

// Writes the events of the open project of context to path (replacing it whole). Refuses
// a target that is a calendar project (CheckExportTarget); replacing an existing file is
// the caller's question. Logs what it did; does not show the message.
ICalendarExportResult ExportICalendarFile(Context& context, const std::string& path);

}  // namespace qc
