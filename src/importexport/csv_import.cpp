#include "importexport/csv_import.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/activity_log.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/utf8_text.h"
#include "importexport/fill_empty_texts.h"
#include "importexport/spreadsheet_text.h"
#include "importexport/text_values.h"
#include "project/context.h"
#include "project/event_store.h"

namespace qc {
namespace {

// A value the events table cannot hold: stops the import as a database error would.
struct ImportError {
  int number;
  std::string description;
};

void RequireFits(const std::string& value, const char* field, std::size_t limit) {
  if (Utf8Length(value) > limit)
    throw ImportError{SQLITE_TOOBIG, "The value for " + std::string(field) + " is longer than the " +
                                         std::to_string(limit) + " characters the field holds."};
}

std::string Cut(const std::string& value, std::size_t chars) {
  return std::string(Utf8Prefix(value, chars));
}

// Column positions of the links; -1 while unlinked or when the file has no such column.
std::array<int, kImportFieldNames.size()> ColumnsOf(const CsvTable& table, const ImportLinks& links) {
  std::array<int, kImportFieldNames.size()> columns{};
  for (std::size_t i = 0; i < links.size(); ++i) {
    const auto it = std::find(table.columns.begin(), table.columns.end(), links[i]);
    columns[i] = links[i].empty() || it == table.columns.end()
                     ? -1
                     : static_cast<int>(it - table.columns.begin());
  }
  return columns;
}

}  // namespace

std::optional<std::size_t> ImportFieldIndex(std::string_view fieldName) {
  for (std::size_t i = 0; i < kImportFieldNames.size(); ++i)
    if (fieldName == kImportFieldNames[i]) return i;
  return std::nullopt;
}

bool LinksComplete(const ImportLinks& links) {
  return !links[kLinkWhenDate].empty() && !links[kLinkFullName].empty();
}

std::string CsvUnreadableMessage(const std::string& path) {
  return "Unable to import file " + path + ".  Please ensure this file is a valid comma separated file.";
}

CsvSourceStatus OpenCsvSource(const std::string& path, CsvTable& table) {
  const std::string extension = GetFileExtension(GetFileNamePart(path));
  if (extension != "csv" && extension != "txt") return CsvSourceStatus::WrongExtension;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return CsvSourceStatus::Unreadable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return CsvSourceStatus::Unreadable;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return CsvSourceStatus::Unreadable;
  table = ParseCsv(content.str());
  if (table.columns.empty()) return CsvSourceStatus::Unreadable;
  return table.records.empty() ? CsvSourceStatus::NoRecords : CsvSourceStatus::Ok;
}

CsvImportResult ImportCsvRecords(Context& ctx, const CsvTable& table, const ImportLinks& links) {
  CsvImportResult result;
  ActivityLog& log = ctx.log;
  Database& db = ctx.ProjectDatabase;
  const std::string& pattern = ctx.UserSettings.ShortDateFormat;
  const auto column = ColumnsOf(table, links);
  auto value = [&](const std::vector<CsvValue>& record, std::size_t link) -> CsvValue {
    if (column[link] < 0) return std::nullopt;
    const CsvValue& field = record[static_cast<std::size_t>(column[link])];
    return field ? CsvValue(SpreadsheetTextValue(*field)) : std::nullopt;
  };
  auto linked = [&](std::size_t link) { return column[link] >= 0; };

  log.WriteLog("Begining import of events...", kLevelTerse);
  // One transaction for speed; what was stored before an error is still committed.
  std::optional<Transaction> transaction;
  try {
    db.PrepareToWrite();
    transaction.emplace(db);
    for (const auto& record : table.records) {
      const CsvValue date = value(record, kLinkWhenDate);
      const CsvValue name = value(record, kLinkFullName);
      const std::optional<OleDay> day = date ? ReadImportDate(*date, pattern) : std::nullopt;
      const bool hasName = name && !TrimSpace(*name).empty();
      if (!hasName || !day) {
        log.WriteLog(!hasName ? "Can not import event, no event name specified"
                              : "Can not import event, Invalid event date - " + date.value_or(""),
                     kLevelTerse);
        ++result.ignored;
        continue;
      }
      EventRow event;
      event.WhenDate = *day;
      event.FullName = *name;
      RequireFits(event.FullName, "Full Name", 100);
      const CsvValue calName = value(record, kLinkCalName);
      if (!calName || TrimSpace(*calName).empty()) {
        event.CalName = Cut(*name, 50);
      } else {
        event.CalName = *calName;
        RequireFits(event.CalName, "Cal Name", 50);
      }
      if (linked(kLinkUrl)) {
        event.URL = value(record, kLinkUrl).value_or("");
        RequireFits(event.URL, "URL", 255);
      }
      if (linked(kLinkDescription)) event.Description = value(record, kLinkDescription).value_or("");
      if (linked(kLinkLocation)) event.Location = Cut(value(record, kLinkLocation).value_or(""), 100);
      if (linked(kLinkTimeZone)) event.TimeZone = Cut(value(record, kLinkTimeZone).value_or(""), 30);
      if (const CsvValue start = value(record, kLinkStartTime)) {
        if (const auto time = ReadImportTime(*start, pattern)) {
          event.StartTime = *time;
          event.UseStartTime = *time != 0.0;
        }
      }
      if (const CsvValue end = value(record, kLinkEndTime)) {
        if (const auto time = ReadImportTime(*end, pattern)) {
          event.EndTime = *time;
          event.UseEndTime = *time != 0.0 && event.UseStartTime;
        }
      }
      event.Changed = true;
      InsertEvent(db, event);
      ++result.imported;
      log.WriteLog(event.FullName + " imported successfully", kLevelVerbose);
    }
    FillEmptyTexts(db);
    transaction->Commit();
  } catch (const std::exception& e) {
    // A DatabaseError or a value too long: keep what was stored.
    int number = 0;
    std::string description = e.what();
    if (const auto* dbError = dynamic_cast<const DatabaseError*>(&e)) number = dbError->code();
    result.stopped = true;
    result.message = std::to_string(result.imported) +
                     " events were imported, unable to import additional events due to an "
                     "unexpected error: " + std::to_string(number) + " " + description;
  } catch (const ImportError& e) {
    result.stopped = true;
    result.message = std::to_string(result.imported) +
                     " events were imported, unable to import additional events due to an "
                     "unexpected error: " + std::to_string(e.number) + " " + e.description;
  }
  if (result.stopped) {
    try {
      if (transaction) transaction->Commit();
    } catch (const std::exception& e) {
      log.WriteLog("Error in ImportCsvRecords: " + std::string(e.what()), kLevelErrorsOnly);
    }
    log.WriteLog(result.message, kLevelTerse);
    ctx.host().Message(result.message, "", Icon::Warning);
    return result;
  }
  const std::string imported = std::to_string(result.imported);
  log.WriteLog("Import complete - " + imported + " events were imported", kLevelTerse);
  if (result.ignored == 0) {
    result.message = imported + " events were imported. See log file for additional details";
  } else {
    log.WriteLog(std::to_string(result.ignored) + " events were ignored", kLevelTerse);
    result.message = imported + " events were imported. Unable to import " +
                     std::to_string(result.ignored) + " events. See log file for additional details";
  }
  ctx.host().Message(result.message, "", Icon::Information);
  return result;
}

}  // namespace qc
