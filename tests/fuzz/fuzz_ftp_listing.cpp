// FTP listings come from any server: any bytes must parse without a crash, and no entry
// that could lead outside the folder may come out as a file or directory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "publish/listing_date.h"
#include "publish/remote_listing.h"

namespace {

bool Unsafe(const std::string& name) {
  return name.empty() || name.back() == '.' || name.find_first_of("/\\") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  const qc::ParsedListing parsed = qc::ParseRemoteListing(lines);
  const qc::OleDay today = qc::DateSerial(2002, 1, 5);
  for (const auto* entries : {&parsed.files, &parsed.directories}) {
    for (const qc::RemoteEntry& entry : *entries) {
      if (Unsafe(entry.name)) __builtin_trap();
      const auto when = qc::ReadListingDate(entry.dateText, today);
      if (!when || when->minutes < 0 || when->minutes >= 24 * 60) __builtin_trap();
    }
  }
  for (const std::string& line : lines) (void)qc::ReadListingDate(line, today);
  return 0;
}
