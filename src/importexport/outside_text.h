// Text that comes from outside the calendar: imported files and subscribed feeds. The
// <HTML>..</HTML> markers are the calendar owner's way to put markup on the pages; text
// from outside is never the owner's, so it enters the project without them.
#pragma once

#include <string>

#include "importexport/csv_reader.h"
#include "project/event_row.h"

namespace qc {

// Takes every "<HTML>" and "</HTML>" (any letter case) out of text, also one that only forms
// where another was taken out ("<HT<html>ML>"); every other character stays. Linear in the
// text's length. True when there was one.
bool NeutraliseMarkers(std::string& text);

// The same for every text of event that a page can show: its names, description, location,
// time zone, URL and graphic texts. True when any held a marker.
bool NeutraliseMarkers(EventRow& event);

// The same for every value of record.
bool NeutraliseMarkers(CsvRecord& record);

}  // namespace qc
