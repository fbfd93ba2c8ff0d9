/*
 * Imports a file of the earlier product into the open project. It reads the whole file and refuses
 * anything without a version marker; for version 2 it may first write the header settings. Events
 * are then read record by record, stripped of page markers, checked for names and inserted inside
 * one transaction, which is committed even when an error stops the loop. A DatabaseError ends the
 * import with a warning, and only a completed import reloads the calendar preferences.
 */
#include "importexport/legacy_import.h"

#include <fstream>
#include <map>
#include <sstream>

#include "core/activity_log.h"
#include "core/text.h"
#include "core/user_settings.h"
#include "importexport/fill_empty_texts.h"
#include "importexport/legacy_file.h"
#include "importexport/outside_text.h"
#include "importexport/project_import.h"
#include "project/context.h"
#include "project/event_store.h"
#include "project/schema.h"

namespace qc {
namespace {

constexpr const char* kProgressCaption = " Importing Calendar Events";
constexpr const char* kProgressText = "Importing Calendar Events.";

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // Binary mode, so no byte of the fixed records is translated. A file that cannot be opened or
  // fails while being read gives nothing, and the import treats that as not a legacy file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

// Each table's one row is written once, in the order the settings come.
void StoreSettings(Database& db, const std::vector<LegacySetting>& settings) {
  // Tables are written in the order they first appear in settings, which the map alone would not
  // keep. Within a table the fields keep their order and get placeholders ?1, ?2 and so on, so the
  // thirteen ftp settings make one UPDATE with ?1 to ?13. The UPDATE has no WHERE, so it sets
  // these fields in every row of the table.
  std::vector<std::string> order;
  std::map<std::string, std::vector<const LegacySetting*>> byTable;
  for (const LegacySetting& s : settings) {
    if (!byTable.contains(s.table)) order.push_back(s.table);
    byTable[s.table].push_back(&s);
  }
  for (const std::string& table : order) {
    std::string sql = "UPDATE " + QuoteName(table) + " SET ";
    const auto& fields = byTable[table];
    for (std::size_t i = 0; i < fields.size(); ++i)
      sql += (i ? ", " : "") + QuoteName(fields[i]->field) + " = ?" + std::to_string(i + 1);
    Statement update = db.Prepare(sql);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const int index = static_cast<int>(i + 1);
      // Each value is bound as a 64-bit number or as text, according to which alternative the
      // setting holds.
      std::visit([&](const auto& v) { update.Bind(index, v); }, fields[i]->value);
    }
    update.Run();
  }
}

// The settings with their texts' <HTML> markers taken out, except the publishing settings
// (a password must stay as it is), which no page shows.
std::vector<LegacySetting> WithoutMarkers(std::vector<LegacySetting> settings) {
  for (LegacySetting& s : settings) {
    std::string* text = std::get_if<std::string>(&s.value);
    // Texts whose table is kPrefFtpTable keep their markers; numbers always pass untouched.
    if (text && std::string_view(s.table) != kPrefFtpTable) NeutraliseMarkers(*text);
  }
  return settings;
}

}  // namespace

LegacyImportResult ImportLegacyFile(Context& ctx, const std::string& rawPath) {
  const std::string path = Trim(rawPath);
  LegacyImportResult result;
  Host& host = ctx.host();
  const std::optional<std::string> bytes = ReadWholeFile(path);
  const LegacyFile file(bytes.value_or(""));
  // An unreadable file is handled as NotLegacy, so it gets the same warning as a file without a
  // marker.
  const LegacyVersion version = bytes ? file.Version() : LegacyVersion::NotLegacy;
  if (version == LegacyVersion::NotLegacy) {
    host.Message(path + " does not appear to be a vaild Tidewell v1.X or v2.0 file - import can "
                        "not proceed.",
                 "Invalid File Detected", Icon::Warning);
    result.refused = true;
    return result;
  }
  // A marker of an unknown version is refused without any message.
  if (version == LegacyVersion::Unknown) {
    result.refused = true;
    return result;
  }
  Database& db = ctx.ProjectDatabase;
  const bool second = version == LegacyVersion::Version2;
  // Version 2 events start at record 6, version 1 events at record 5. A version 2 file of 10
  // records holds 10 - 6 + 1 = 5 events, and a file shorter than its first event record holds
  // none.
  const std::size_t firstEvent = second ? 6 : 5;
  const std::size_t records = file.RecordCount();
  const int eventCount = records >= firstEvent ? static_cast<int>(records - firstEvent + 1) : 0;
  try {
    db.PrepareToWrite();
    if (second) {
      const Answer answer = host.Ask(
          "Would you like to import all calendar settings, including calendar color, publishing "
          "settings, and all other calendar property settings?\n\nSelect 'No' if you only wish "
          "to import calendar events from this file.",
          "Import Calendar Properties", Buttons::YesNo, Icon::Question);
      // Any answer other than No imports the settings. They are written before the transaction
      // below starts, so an error among the events leaves them stored.
      if (answer != Answer::No) {
        StoreSettings(db, WithoutMarkers(ReadVersion2Settings(file)));
        if (ObsoleteHideTitleFlag(file))
          host.Message("The option to not display the 'Calendar Title' on calendar pages was "
                       "selected for this calendar.  This option is now obsolete - to eliminate "
                       "the title from displaying on your calendar pages simply delete the title "
                       "value in the calendar preferences",
                       "", Icon::Information);
      }
    }
    host.Progress({kProgressCaption, kProgressText, 0, eventCount});
    host.Pump();
    ctx.log.WriteLog(second ? "Begining import of events from previous Tidewell version database " + path
                            : "Begining import of events from previous Tidewell version 1.X database " + path,
                     kLevelVerbose);
    Transaction transaction(db);
    const ActivityLog::Batch logBatch(ctx.log);
    try {
      for (int j = 1; j <= eventCount; ++j) {
        // Progress advances once per record, skipped records included, up to eventCount.
        host.Progress({{}, {}, j, eventCount});
        const std::string record = file.Record(firstEvent + static_cast<std::size_t>(j) - 1);
        EventRow event =
            second ? ReadVersion2Event(record)
                   : ReadVersion1Event(record, ctx.CalendarPreferences.DefEventTextColor);
        NeutraliseMarkers(event);
        // An event whose full or calendar name is empty after cleaning and marker removal is
        // counted as skipped and not stored. An all-NUL record, such as padding past the data,
        // ends up here.
        if (event.FullName.empty() || event.CalName.empty()) {
          ctx.log.WriteLog("Invalid event detected on import, skipping and proceeding to next event",
                           kLevelVerbose);
          ++result.skipped;
          continue;
        }
        InsertEvent(db, event);
        ++result.imported;
        ctx.log.WriteLog(event.FullName + " occuring on " + ShortDate(event.WhenDate, ctx.UserSettings) +
                             " imported successfully.",
                         kLevelVerbose);
      }
    } catch (...) {
      // The handler catches every exception, commits, and rethrows. The outer handler catches only
      // DatabaseError, so any other exception leaves the function after this commit.
      transaction.Commit();  // the events stored before the error stay
      throw;
    }
    // Runs only after every record was handled, and inside the same transaction as the events.
    FillEmptyTexts(db);
    transaction.Commit();
  } catch (const DatabaseError& e) {
    const std::string message = ProjectImportErrorMessage(e.code(), DescribeFailure(e), path);
    host.Message(message, "", Icon::Warning);
    ctx.log.WriteLog(message, kLevelErrorsOnly);
    result.stopped = true;
    return result;
  }
  ctx.log.WriteLog("Import of calendar complete!", kLevelTerse);
  // Reached only on completion; a stopped import returns earlier. The reload picks up any settings
  // just written.
  LoadCalendarPreferences(ctx);
  return result;
}

}  // namespace qc
