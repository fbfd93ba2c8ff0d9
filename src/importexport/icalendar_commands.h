// The desktop program's File > Import > "Events From iCalendar File..." and File > Export >
// "Events To iCalendar File...": a file choice through the host, the work, and the closing
// message. The menu items call these with the program's context.
#pragma once

namespace qc {

class Context;

// Both do nothing when the file choice is cancelled. Import answers true when events
// were stored (the month on display should then be drawn again).
bool ImportEventsFromICalendar(Context& context);
void ExportEventsToICalendar(Context& context);

}  // namespace qc
