// A fingerprint of what a generated file is made from: equal inputs give equal
// fingerprints, and different inputs in practice never do (128 bits; nothing here is
// secret, so no cryptographic hash is needed).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "project/event_row.h"

namespace qc {

class Fingerprint {
 public:
  Fingerprint() = default;
  explicit Fingerprint(std::string_view kind) { AddText(kind); }

  // Each value goes in with its kind and length, so neighbours cannot trade characters.
  Fingerprint& AddText(std::string_view text);
  Fingerprint& AddNumber(std::int64_t value);
  Fingerprint& AddReal(double value);
  // Every stored field of row.
  Fingerprint& AddRow(const EventRow& row);

  // 32 hexadecimal digits.
  std::string Text() const;

 private:
  void Mix(std::uint64_t word);
  std::uint64_t a_ = 0x243f6a8885a308d3ULL;
  std::uint64_t b_ = 0x13198a2e03707344ULL;
};

}  // namespace qc
