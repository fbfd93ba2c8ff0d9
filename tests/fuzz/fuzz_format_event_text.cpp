// Descriptions are typed or imported by users: any bytes must format without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "generator/event_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the variant, the rest is the text.
  const bool makeLinks = (data[0] & 1) != 0;
  const bool newWindow = (data[0] & 2) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  (void)qc::FormatEventText(text, {makeLinks, newWindow});
  return 0;
}
