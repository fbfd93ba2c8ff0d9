/*
 * Clamps stored numbers into a NumberRange, gives the written width of a range, names preferences
 * as `settings` does and words a correction's log line. NumberWithin joins the clamping to the
 * correction record.
 */
#include "project/preference_range.h"

#include <algorithm>

#include "core/text.h"

namespace qc {

int NumberRange::Nearest(std::int64_t value) const {
  // The clamp runs in 64 bits before narrowing, so 2147483648 with range 0 to 120 reads as 120
  // instead of wrapping.
  return static_cast<int>(std::clamp<std::int64_t>(value, min, max));
}

int NumberRange::Width() const {
  // The width is the longer of the two ends as text, sign included: {-5, 120} gives 3.
  return static_cast<int>(std::max(std::to_string(min).size(), std::to_string(max).size()));
}

std::string PreferenceSettingName(const std::string& table, const std::string& field) {
  const std::string prefix = "pref ";
  // The rfind at 0 is a starts-with test: ("pref general", "html file") gives "general.html file",
  // and a table without "pref " is kept whole.
  return (table.rfind(prefix, 0) == 0 ? table.substr(prefix.size()) : table) + "." + field;
}

std::string CorrectionLogLine(const StoredValueCorrection& c) {
  return c.setting + ": the stored value " + EscapeControlCharacters(c.stored) + " " + c.reason +
         "; " + EscapeControlCharacters(c.used) + " is used.";
}

int NumberWithin(std::int64_t stored, const std::optional<NumberRange>& range,
                 const std::string& setting, StoredValueCorrections* corrections) {
  // Without a range the stored value is narrowed to int unchecked and nothing is recorded.
  if (!range) return static_cast<int>(stored);
  const int used = range->Nearest(stored);
  // A correction is recorded only when clamping changed the value and a list was given.
  if (used != stored && corrections)
    corrections->push_back({setting, std::to_string(stored), std::to_string(used),
                            "is outside " + std::to_string(range->min) + " to " +
                                std::to_string(range->max)});
  return used;
}

}  // namespace qc
