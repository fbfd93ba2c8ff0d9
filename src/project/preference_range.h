// The whole numbers a numeric preference may hold, and the record of a stored preference
// that the loading read as another value (out of its range, or unsafe), for its log line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qc {

// Inclusive ends.
struct NumberRange {
  int min = 0;
  int max = 0;

  bool Holds(double value) const { return value >= min && value <= max; }
  int Nearest(std::int64_t value) const;
  // The most characters a value of the range takes written out, its sign included.
  int Width() const;
};

// A preference as `settings` names it: its table without "pref ", a dot and its field
// ("general.future months").
std::string PreferenceSettingName(const std::string& table, const std::string& field);

// The months a generation may reach back and ahead.
inline constexpr NumberRange kGenerationMonths{0, 120};

struct StoredValueCorrection {
  std::string setting;  // as `settings` names it: "general.future months"
  std::string stored;
  std::string used;
  std::string reason;  // "is outside 0 to 120"
};
using StoredValueCorrections = std::vector<StoredValueCorrection>;

// "general.future months: the stored value 2147483647 is outside 0 to 120; 120 is used."
std::string CorrectionLogLine(const StoredValueCorrection& correction);

// stored as an int within range (when there is one): a value outside reads as the nearest,
// reported in corrections (when given) under setting.
int NumberWithin(std::int64_t stored, const std::optional<NumberRange>& range,
                 const std::string& setting, StoredValueCorrections* corrections);

}  // namespace qc
