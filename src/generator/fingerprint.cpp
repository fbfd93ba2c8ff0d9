/*
 * Builds a 128-bit fingerprint by feeding 64-bit words through Mix, which stirs each one into the
 * two state words a_ and b_. Every Add method first mixes a kind tag, so a number and a text with
 * the same bits still differ. AddRow walks the event field table and picks the Add method from
 * each field's C++ type. Text scrambles both state words through Finished and prints them, leaving
 * the state unchanged, so more values can still be added afterwards.
 */
#include "generator/fingerprint.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>
#include <type_traits>
#include <variant>

#include "project/event_fields.h"

namespace qc {
namespace {

// Scrambles a state word so that every input bit affects every bit of the printed result.
std::uint64_t Finished(std::uint64_t value) {
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

enum Tag : std::uint64_t { kText = 1, kNumber = 2, kReal = 3, kNone = 4 };

}  // namespace

void Fingerprint::Mix(std::uint64_t word) {
  a_ = std::rotl((a_ ^ word) * 0x9e3779b97f4a7c15ULL, 29);
  b_ = std::rotl((b_ + word) * 0xc2b2ae3d27d4eb4fULL, 31) ^ a_;
}

Fingerprint& Fingerprint::AddText(std::string_view text) {
  Mix(kText);
  Mix(text.size());
  std::size_t at = 0;
  // Whole 8-byte words go in first; 11 characters give one full word and a 3-byte tail padded with
  // zeros. The length mixed before the words keeps that tail apart from real zero bytes.
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    Mix(word);
  }
  if (at < text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, text.size() - at);
    Mix(word);
  }
  return *this;
}

Fingerprint& Fingerprint::AddNumber(std::int64_t value) {
  Mix(kNumber);
  Mix(static_cast<std::uint64_t>(value));
  return *this;
}

Fingerprint& Fingerprint::AddReal(double value) {
  Mix(kReal);
  Mix(std::bit_cast<std::uint64_t>(value));
  return *this;
}

Fingerprint& Fingerprint::AddRow(const EventRow& row, bool withDay) {
  for (const EventField& field : kEventFields) {
    // The type check must come first: only an OleDay member can be WhenDate, and std::get would
    // throw on any other alternative.
    if (!withDay && std::holds_alternative<OleDay EventRow::*>(field.member) &&
        std::get<OleDay EventRow::*>(field.member) == &EventRow::WhenDate)
      continue;
    std::visit(
        [&](auto member) {
          const auto& value = row.*member;
          using Value = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, std::string>) {
            AddText(value);
          } else if constexpr (std::is_same_v<Value, double>) {
            AddReal(value);
          } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
            // An absent value mixes kNone alone, so it differs from an empty text, which mixes
            // kText and a length of 0.
            if (value) AddText(*value);
            else Mix(kNone);
          } else if constexpr (std::is_same_v<Value, std::optional<int>>) {
            if (value) AddNumber(*value);
            else Mix(kNone);
          } else {
            // Any other field type, such as a day or an integer, goes in as an int64 number.
            AddNumber(static_cast<std::int64_t>(value));
          }
        },
        field.member);
  }
  return *this;
}

std::string Fingerprint::Text() const {
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx",
                static_cast<unsigned long long>(Finished(a_ ^ std::rotl(b_, 17))),
                static_cast<unsigned long long>(Finished(b_ + 0x9e3779b97f4a7c15ULL)));
  return text;
}

}  // namespace qc
