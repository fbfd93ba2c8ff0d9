/*
 * Writes preference values into the single row of a preference table with a parameterized UPDATE,
 * and turns typed text into a whole number. WritePreferenceFields looks up each name in the field
 * list of the current version and binds the member's value by its type.
 */
#include "ui/preferences/preference_writing.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "core/text.h"
#include "core/app_state.h"
#include "project/database.h"
#include "project/preference_fields.h"
#include "project/schema.h"

namespace qc {
namespace {

// The one row of a preference table.
std::string RowUpdate(const std::string& table, const std::string& field) {
  // The row is picked by a subselect with LIMIT 1; on an empty table nothing is updated. Names are
  // quoted and the value is bound as ?1.
  return "UPDATE " + QuoteName(table) + " SET " + QuoteName(field) + " = ?1 WHERE rowid = " +
         "(SELECT rowid FROM " + QuoteName(table) + " LIMIT 1)";
}

}  // namespace

int LeadingWholeNumber(std::string_view text) {
  // std::nearbyint follows the current rounding mode; with the default, ties go to even (2.5 gives
  // 2, 3.5 gives 4). Values beyond int are clamped, so "1e12" gives INT_MAX.
  const double rounded = std::nearbyint(LeadingNumber(text));  // to even, as the dialogs did
  if (rounded > INT_MAX) return INT_MAX;
  if (rounded < INT_MIN) return INT_MIN;
  return static_cast<int>(rounded);
}

void WritePreferenceFields(Database& db, const std::string& table, const CalendarPreferences& p,
                           const std::vector<std::string>& names) {
  const std::vector<PreferenceField> fields = PreferenceFields(table, kVersionNumber);
  for (const std::string& name : names) {
    const PreferenceField* field = nullptr;
    // Names match regardless of case; if two fields match, the last one wins.
    for (const PreferenceField& f : fields)
      if (EqualsNoCase(f.def.name, name)) field = &f;
    // The throw ends the loop, and updates for earlier names in the list have already run.
    if (field == nullptr || std::holds_alternative<std::monostate>(field->member))
      throw std::logic_error("no member holds preference field " + name);
    Statement set = db.Prepare(RowUpdate(table, field->def.name));
    std::visit(
        [&](const auto& member) {
          using Member = std::decay_t<decltype(member)>;
          // This branch cannot be reached after the check above, but every alternative of the
          // variant needs one for the code to compile.
          if constexpr (std::is_same_v<Member, std::monostate>) {
          } else if constexpr (std::is_same_v<Member, NumberedText<13>> ||
                               std::is_same_v<Member, NumberedText<8>>) {
            set.Bind(1, (p.*member.array)[member.index]);
          } else {
            const auto& value = p.*member;
            using Value = std::remove_cvref_t<decltype(value)>;
            // Date fields are bound as doubles (day numbers); other numbers are bound as 64-bit
            // integers.
            if constexpr (std::is_same_v<Value, std::string>) set.Bind(1, value);
            else if constexpr (std::is_same_v<Value, bool>) set.BindBool(1, value);
            else if (field->def.type == FieldType::Date) set.Bind(1, static_cast<double>(value));
            else set.Bind(1, static_cast<std::int64_t>(value));
          }
        },
        field->member);
    set.Run();
  }
}

// The field name is used as given, without a lookup in the field list.
void WritePreferenceValue(Database& db, const std::string& table, const std::string& field,
                          long long value) {
  db.Prepare(RowUpdate(table, field)).Bind(1, static_cast<std::int64_t>(value)).Run();
}

void WritePreferenceValue(Database& db, const std::string& table, const std::string& field,
                          const std::string& value) {
  db.Prepare(RowUpdate(table, field)).Bind(1, value).Run();
}

}  // namespace qc
