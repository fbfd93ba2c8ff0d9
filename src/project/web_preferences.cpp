/*
 * Keeps the web-output preferences in their own table and builds the file names and the public
 * folder address that the web output uses. WriteWebPreferences creates the table when needed,
 * makes sure it has a row, and sets every field in one transaction.
 */
#include "project/web_preferences.h"

#include <charconv>

#include "core/app_state.h"
#include "core/text.h"
#include "project/preference_fields.h"
#include "project/schema.h"

namespace qc {

void AddWebPreferencesTable(Database& db, bool on) {
  if (db.TableExists(kPrefWebTable)) return;
  TableDef table{kPrefWebTable, {}};
  std::string names, values;
  for (const PreferenceField& field : PreferenceFields(kPrefWebTable, kVersionNumber)) {
    table.fields.push_back(field.def);
    if (field.def.type != FieldType::YesNo) continue;
    // Only yes/no fields are named in the first row, and all of them are bound to the same ?1.
    // Three such fields give VALUES (?1, ?1, ?1), so each starts as on while the rest take their
    // defaults.
    names += (names.empty() ? "" : ", ") + QuoteName(field.def.name);
    values += values.empty() ? "?1" : ", ?1";
  }
  db.Exec(CreateTableSql(table));
  db.Prepare("INSERT INTO " + QuoteName(kPrefWebTable) + " (" + names + ") VALUES (" + values + ")")
      .BindBool(1, on)
      .Run();
}

void WriteWebPreferences(Database& db, const CalendarPreferences& prefs) {
  const std::string table = QuoteName(kPrefWebTable);
  Transaction transaction(db);
  AddWebPreferencesTable(db, false);
  // A table created just above already has its row; the count covers a table that exists but is
  // empty, so the UPDATE below always has a row to change.
  if (db.QueryInt("SELECT count(*) FROM " + table).value_or(0) == 0)
    db.Exec("INSERT INTO " + table + " DEFAULT VALUES");
  db.Prepare("UPDATE " + table + " SET \"structured data\" = ?1, \"add to calendar\" = ?2, " +
             "\"upcoming feed\" = ?3, \"upcoming box\" = ?4, \"public address\" = ?5")
      .BindBool(1, prefs.WriteStructuredData)
      .BindBool(2, prefs.WriteAddToCalendar)
      .BindBool(3, prefs.WriteUpcomingFeed)
      .BindBool(4, prefs.WriteUpcomingBox)
      .Bind(5, Trim(prefs.PublicAddress))
      .Run();
  transaction.Commit();
}

std::string EventCalendarFileName(std::string_view pagePrefix, std::int32_t eventId) {
  return std::string(pagePrefix) + "-event-" + std::to_string(eventId) + ".ics";
}

std::string UpcomingFeedFileName(std::string_view pagePrefix) {
  return std::string(pagePrefix) + "-upcoming.xml";
}

std::string UpcomingBoxFileName(std::string_view pagePrefix, std::string_view extension) {
  return std::string(pagePrefix) + "-upcoming" + std::string(extension);
}

std::optional<std::int32_t> EventIdOfCalendarFile(std::string_view fileName,
                                                  std::string_view pagePrefix) {
  const std::string name = ToLower(fileName);
  const std::string head = ToLower(pagePrefix) + "-event-";
  constexpr std::string_view kTail = ".ics";
  if (name.size() <= head.size() + kTail.size() || !name.starts_with(head) ||
      !name.ends_with(kTail))
    return std::nullopt;
  const std::string_view digits(name.data() + head.size(), name.size() - head.size() - kTail.size());
  // Requiring a first digit of 1 to 9 rejects zero, leading zeros and signs. For prefix "cal",
  // "cal-event-012.ics" and "cal-event--3.ics" give nothing, while "CAL-Event-12.ICS" gives 12.
  if (digits.front() < '1' || digits.front() > '9') return std::nullopt;
  std::int32_t id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // Trailing non-digits and values outside the int32 range both answer nothing.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return id;
}

std::string PublicFolderAddress(std::string_view publicAddress) {
  const std::string address = Trim(publicAddress);
  const std::string lower = ToLower(address);
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) return {};
  // Written into attributes, feeds and the site map as it stands: nothing that needs quoting.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || std::string_view("\"<>\\`{}|^").find(c) != std::string_view::npos)
      return {};
  const std::size_t slash = address.rfind('/');
  if (slash < address.find("//") + 2) return address + "/";  // a bare host
  return address.substr(0, slash + 1);
}

}  // namespace qc
