// The reader of the earlier product's files on any bytes: the marker, every event record of
// either version and the version 2 settings read without crashing, as valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "importexport/legacy_file.h"
#include "importexport/windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qc::LegacyFile file(std::string(reinterpret_cast<const char*>(data), size));
  (void)file.Version();
  const std::size_t records = file.RecordCount();
  for (std::size_t n = 1; n <= records && n <= 8; ++n) {
    const std::string record = file.Record(n);
    for (const qc::EventRow& e : {qc::ReadVersion1Event(record, 0), qc::ReadVersion2Event(record)})
      if (!qc::IsValidUtf8(e.FullName) || !qc::IsValidUtf8(e.Description)) std::abort();
  }
  for (const qc::LegacySetting& s : qc::ReadVersion2Settings(file))
    if (const auto* text = std::get_if<std::string>(&s.value); text && !qc::IsValidUtf8(*text))
      std::abort();
  return 0;
}
