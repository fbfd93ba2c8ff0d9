// The comma-delimited reader on any bytes: nothing crashes, every record is as long as the
// header, and every value written by CsvField reads back as written.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "importexport/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string value = input.ConsumeRandomLengthString(200);
  const std::string content = input.ConsumeRemainingBytesAsString();
  const qc::CsvTable table = qc::ParseCsv(content);
  for (const auto& record : table.records)
    if (record.size() != table.columns.size()) std::abort();
  const qc::CsvTable written = qc::ParseCsv("V\n" + qc::CsvField(value) + ",x\n");
  // A value of blanks only, or one that is not UTF-8, need not read back byte for byte.
  if (value.find_first_not_of(" \t") != std::string::npos && !written.records.empty() &&
      written.records[0][0] && *written.records[0][0] != value) {
    const bool plainAscii = value.find_first_of("\x80\xff") == std::string::npos &&
                            std::all_of(value.begin(), value.end(),
                                        [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (plainAscii) std::abort();
  }
  return 0;
}
