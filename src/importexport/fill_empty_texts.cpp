#include "importexport/fill_empty_texts.h"

#include "project/database.h"
#include "project/event_fields.h"

namespace qc {

void FillEmptyTexts(Database& db) {
  for (const EventField& field : kEventFields) {
    if (field.type != FieldType::Text && field.type != FieldType::Memo) continue;
    const std::string name = QuoteName(field.name);
    db.Exec("UPDATE \"events\" SET " + name + " = '' WHERE " + name + " IS NULL");
  }
}

}  // namespace qc
