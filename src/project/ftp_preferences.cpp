/*
 * Reads and writes the single `pref ftp` row by walking kFtpPreferenceFields, whose member
 * pointers say which FtpPreferences member each column fills and, through the member's type, how
 * the value is converted. The publish security values are read and written beside the row, and
 * writing puts the row and the security values in one transaction.
 */
#include "project/ftp_preferences.h"

#include <iterator>
#include <type_traits>

namespace qc {

FtpPreferences ReadFtpPreferences(Database& db, StoredValueCorrections* corrections) {
  FtpPreferences s;
  s.security = ReadPublishSecurity(db);
  Statement row = db.Prepare("SELECT * FROM " + QuoteName(kPrefFtpTable) + " LIMIT 1");
  // A project without the row still gets the security values read above, with every other member
  // at the struct's defaults.
  if (!row.Step()) return s;
  for (const FtpPreferenceField& field : kFtpPreferenceFields) {
    std::visit(
        [&](auto member) {
          using Value = std::remove_cvref_t<decltype(s.*member)>;
          if constexpr (std::is_same_v<Value, std::string>) {
            s.*member = row.Text(field.name);
          } else if constexpr (std::is_same_v<Value, int>) {
            // Numbers go through NumberWithin with the field's range, and any correction is
            // reported under the table and column name.
            s.*member = NumberWithin(row.Int(field.name), field.range,
                                     PreferenceSettingName(kPrefFtpTable, field.name), corrections);
          } else {
            // Yes/no columns: a stored number reads as true when nonzero, and NULL reads as
            // emptyReadsTrue, which only "ftp cal files only" sets.
            const std::optional<std::int64_t> stored = row.OptInt(field.name);
            s.*member = stored ? *stored != 0 : field.emptyReadsTrue;
          }
        },
        field.member);
  }
  return s;
}

void WriteFtpPreferences(Database& db, const FtpPreferences& s) {
  Transaction transaction(db);
  const std::string table = QuoteName(kPrefFtpTable);
  // An UPDATE on an empty table changes nothing, so a row of column defaults is added first.
  if (db.QueryInt("SELECT count(*) FROM " + table).value_or(0) == 0)
    db.Exec("INSERT INTO " + table + " DEFAULT VALUES");
  std::string sql = "UPDATE " + table + " SET ";
  for (std::size_t i = 0; i < std::size(kFtpPreferenceFields); ++i) {
    if (i > 0) sql += ", ";
    // Parameters are numbered by position, field i as ?(i+1), so the 14 fields run ?1 to ?14; the
    // binding loop below counts index the same way.
    sql += QuoteName(kFtpPreferenceFields[i].name) + " = ?" + std::to_string(i + 1);
  }
  Statement update = db.Prepare(sql);
  int index = 0;
  for (const FtpPreferenceField& field : kFtpPreferenceFields) {
    ++index;
    std::visit(
        [&](auto member) {
          using Value = std::remove_cvref_t<decltype(s.*member)>;
          if constexpr (std::is_same_v<Value, bool>)
            update.BindBool(index, s.*member);
          else
            update.Bind(index, s.*member);
        },
        field.member);
  }
  update.Run();
  // Security is written before Commit, inside the same transaction as the row.
  WritePublishSecurity(db, s.security);
  transaction.Commit();
}

}  // namespace qc
