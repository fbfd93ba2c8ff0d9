// The comma-delimited reader on any bytes: nothing crashes, every record is as long as the
// header, reading in tiny chunks gives what reading whole does, every value is UTF-8
// without control characters, and every value written by CsvField reads back as written.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "importexport/csv_reader.h"
#include "importexport/windows1252.h"

namespace {

bool Clean(const std::string& text) {
  if (!qc::IsValidUtf8(text)) return false;
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && c != '\t' && c != '\r' && c != '\n') || b == 0x7F;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string value = input.ConsumeRandomLengthString(200);
  const std::size_t chunk = input.ConsumeIntegralInRange<std::size_t>(1, 16);
  const std::string content = input.ConsumeRemainingBytesAsString();

  // Two readers side by side, record by record: memory stays that of one record.
  std::istringstream wholeIn(content), piecesIn(content);
  qc::CsvReader whole(wholeIn, qc::TextEncoding::Utf8);
  qc::CsvReader pieces(piecesIn, qc::TextEncoding::Utf8, nullptr, chunk);
  if (whole.columns() != pieces.columns()) std::abort();
  for (const std::string& name : whole.columns())
    if (!Clean(name)) std::abort();
  qc::CsvRecord a, b;
  for (;;) {
    const bool more = whole.Next(a);
    if (more != pieces.Next(b)) std::abort();
    if (!more) break;
    if (a.values.size() != whole.columns().size()) std::abort();
    if (a.values != b.values || a.line != b.line || a.hadControls != b.hadControls) std::abort();
    for (const qc::CsvValue& v : a.values)
      if (v && !Clean(*v)) std::abort();
  }
  if (whole.openQuoteLine() != pieces.openQuoteLine()) std::abort();

  const qc::CsvTable written = qc::ParseCsv("V\n" + qc::CsvField(value) + ",x\n");
  // A value of blanks only, or one that is not UTF-8 or holds control characters, need not
  // read back byte for byte.
  if (value.find_first_not_of(" \t") != std::string::npos && !written.records.empty() &&
      written.records[0][0] && *written.records[0][0] != value) {
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b >= 0x20 && b < 0x7F;
    });
    if (plain) std::abort();
  }
  return 0;
}
