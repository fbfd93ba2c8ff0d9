// .ics files come from other programs and from anywhere: any content must give events or
// a clear refusal, never a crash or a hang, and every event fits the project's fields in
// UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/dates.h"
#include "core/utf8_text.h"
#include "importexport/icalendar_import.h"
#include "importexport/windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const qc::OleDay first = qc::DateSerial(2024, 1, 1);
  static const qc::OleDay last = qc::DateSerial(2024, 12, 31);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const qc::ICalendarReading reading = qc::ReadICalendar(text, first, last);
  for (const qc::ImportedEvent& event : reading.events) {
    const qc::EventRow& e = event.row;
    for (const std::string* field : {&e.FullName, &e.CalName, &e.Location, &e.TimeZone, &e.URL, &e.Description})
      if (!qc::IsValidUtf8(*field)) std::abort();
    if (qc::Utf8Length(e.FullName) > 100 || qc::Utf8Length(e.CalName) > 50 ||
        qc::Utf8Length(e.Location) > 100 || qc::Utf8Length(e.TimeZone) > 30 || qc::Utf8Length(e.URL) > 255)
      std::abort();
  }
  return 0;
}
