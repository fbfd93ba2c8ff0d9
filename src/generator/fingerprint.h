// A fingerprint of what a generated file is made from: equal inputs give equal
// fingerprints, and different inputs in practice never do (128 bits; nothing here is
// secret, so no cryptographic hash is needed).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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
  // Every stored field of row; without its day (`When Date`) when withDay is false.
  Fingerprint& AddRow(const EventRow& row, bool withDay = true);
  // Another fingerprint's value, as if its inputs were added.
  Fingerprint& AddFingerprint(const Fingerprint& other) {
    Mix(other.a_);
    Mix(other.b_);
    return *this;
  }

  // 32 hexadecimal digits.
  std::string Text() const;

 private:
  void Mix(std::uint64_t word);
  std::uint64_t a_ = 0x243f6a8885a308d3ULL;
  std::uint64_t b_ = 0x13198a2e03707344ULL;
};

// Fingerprints of events by `Event ID`, each made once: within a run every occurrence of an
// event copies the same row, its day aside.
class EventFingerprints {
 public:
  const Fingerprint& Of(std::int32_t eventId, const std::function<void(Fingerprint&)>& make) {
    auto [it, added] = byEvent_.try_emplace(eventId);
    if (added) make(it->second);
    return it->second;
  }

 private:
  std::unordered_map<std::int32_t, Fingerprint> byEvent_;
};

}  // namespace qc
