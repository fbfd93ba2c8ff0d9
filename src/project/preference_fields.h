// The fields of the preference tables, each described once: the schema of every version,
// the reading into CalendarPreferences and the range of every number (which the windows'
// boxes, the OK rules and `settings` keep to) are made from these tables.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "project/calendar_preferences.h"
#include "project/preference_range.h"
#include "project/schema.h"

namespace qc {

class Statement;

// One of the numbered texts (`Month Graphic 3`, `monthlong3`, `weekdaytext3`).
template <std::size_t N>
struct NumberedText {
  std::array<std::string, N> CalendarPreferences::*array;
  std::size_t index;
};

// Where CalendarPreferences holds a field read as it is stored (colours and days are
// ints, flags of any type are bools). monostate: read by hand, or not held in memory.
using PreferenceMember =
    std::variant<std::monostate, std::string CalendarPreferences::*, int CalendarPreferences::*,
                 bool CalendarPreferences::*, NumberedText<13>, NumberedText<8>>;

struct PreferenceField {
  FieldDef def;
  PreferenceMember member;
  std::optional<NumberRange> range;  // a number's; nothing for texts, flags, colours, dates
};

// The fields of table (one of PreferenceTables()) in a version, in their stored order.
// Fields an upgrade added sit at the end, where adding a field puts them.
std::vector<PreferenceField> PreferenceFields(const std::string& table, int version);

// Calls visit with the value in p (a CalendarPreferences, const or not) that member names:
// a std::string, int or bool; nothing for a field without a member.
template <class Preferences, class Visit>
void VisitPreferenceMember(const PreferenceMember& member, Preferences& p, Visit&& visit) {
  std::visit(
      [&](const auto& m) {
        using Member = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<Member, NumberedText<13>> ||
                      std::is_same_v<Member, NumberedText<8>>) {
          visit((p.*m.array)[m.index]);
        } else if constexpr (!std::is_same_v<Member, std::monostate>) {
          visit(p.*m);
        }
      },
      member);
}

// The range of table's field; nothing when the field is not a number kept within one.
std::optional<NumberRange> PreferenceRange(const std::string& table, const std::string& field);

// Reads every field of table that has a member from the current row into p, each number
// within its range; one outside is reported in corrections (when given).
void ReadPreferenceFields(const Statement& row, const std::string& table, CalendarPreferences& p,
                          StoredValueCorrections* corrections = nullptr);

// The number in the current row's field of table (one read by hand), within its range.
int ReadPreferenceNumber(const Statement& row, const std::string& table, const std::string& field,
                         StoredValueCorrections* corrections = nullptr);

}  // namespace qc
