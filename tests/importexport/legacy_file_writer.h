// Writes files of the earlier product for the tests: records of zeros with fields put at
// their offsets, since no real files are at hand.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "importexport/legacy_file.h"

namespace qc::test {

class LegacyFileWriter {
 public:
  // records record slots, all zero; record 1 carries marker at offset 0.
  LegacyFileWriter(std::size_t records, const std::string& marker)
      : bytes_(records * kLegacyRecordSize, '\0') {
    Text(1, 0, 20, marker);
  }
  void Text(std::size_t record, std::size_t offset, std::size_t width, const std::string& text) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    bytes_.replace(At(record, offset), width, field);
  }
  void Int16(std::size_t record, std::size_t offset, std::int16_t value) { Put(record, offset, value); }
  void Int32(std::size_t record, std::size_t offset, std::int32_t value) { Put(record, offset, value); }
  void Double(std::size_t record, std::size_t offset, double value) { Put(record, offset, value); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::size_t At(std::size_t record, std::size_t offset) const {
    return (record - 1) * kLegacyRecordSize + offset;
  }
  template <typename T>
  void Put(std::size_t record, std::size_t offset, T value) {
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(bytes_.data() + At(record, offset), &value, sizeof value);
  }
  std::string bytes_;
};

}  // namespace qc::test
