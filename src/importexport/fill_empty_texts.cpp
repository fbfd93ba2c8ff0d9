#include "importexport/fill_empty_texts.h"

#include <string>

#include "project/database.h"
#include "project/event_fields.h"

namespace qc {

void FillEmptyTexts(Database& db) {
  // One pass over the table for all fields: each pass reads (and decrypts) every page.
  std::string set, where;
  for (const EventField& field : kEventFields) {
    if (field.type != FieldType::Text && field.type != FieldType::Memo) continue;
    const std::string name = QuoteName(field.name);
    set += (set.empty() ? "" : ", ") + name + " = coalesce(" + name + ", '')";
    where += (where.empty() ? "" : " OR ") + name + " IS NULL";
  }
  if (!set.empty()) db.Exec("UPDATE \"events\" SET " + set + " WHERE " + where);
}

}  // namespace qc
