// .ics files come from other programs and from anywhere: any content must give events or
// a clear refusal, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/dates.h"
#include "importexport/icalendar_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const qc::OleDay first = qc::DateSerial(2024, 1, 1);
  static const qc::OleDay last = qc::DateSerial(2024, 12, 31);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)qc::ReadICalendar(text, first, last);
  return 0;
}
