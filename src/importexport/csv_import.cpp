/*
 * Imports events from a CSV file into the project in two stages. OpenCsvSource reads the raw bytes
 * once to learn the encoding, any unclosed quote and whether a record exists. It then reads the
 * file again in that encoding to get the column names. ImportCsvRecords reads the file once more
 * with the user's links, and RecordMapper turns each record into an event, a skip or a stopping
 * error. Events are stored in one transaction. A too-long value or a read failure undoes
 * everything, while other errors keep what was stored.
 */
#include "importexport/csv_import.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/activity_log.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/utf8_text.h"
#include "importexport/fill_empty_texts.h"
#include "importexport/outside_text.h"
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

// The longest values of the fields whose over-long values stop the import.
constexpr std::size_t kFullNameChars = 100;
constexpr std::size_t kCalNameChars = 50;
constexpr std::size_t kUrlChars = 255;
// The fields cut to length instead.
constexpr std::size_t kLocationChars = 100;
constexpr std::size_t kTimeZoneChars = 30;

constexpr std::string_view kSpaces = " \t\r\n\v\f";  // as TrimSpace takes them off

// Column positions of the links; -1 while unlinked or when the file has no such column.
using LinkColumns = std::array<int, kImportFieldNames.size()>;

// Each link takes the first column whose name matches it exactly. For example, names
// {"Date","Title","Date"} with a When Date link "Date" give column 0. An empty link stays -1 even
// when a column's name is empty.
LinkColumns ColumnsOf(const std::vector<std::string>& names, const ImportLinks& links) {
  LinkColumns columns{};
  for (std::size_t i = 0; i < links.size(); ++i) {
    const auto it = std::find(names.begin(), names.end(), links[i]);
    columns[i] = links[i].empty() || it == names.end() ? -1 : static_cast<int>(it - names.begin());
  }
  return columns;
}

// What one record becomes: an event, or the reason it is skipped, or the error that stops
// the import; with the notes of what was changed to store it.
struct RecordOutcome {
  std::optional<EventRow> event;
  std::string skipReason;
  std::optional<ImportError> error;
  std::vector<std::string> notes;
};

class RecordMapper {
 public:
  RecordMapper(const LinkColumns& columns, std::string pattern)
      : columns_(columns), pattern_(std::move(pattern)) {}

  // The first failed check decides the outcome. A missing name or unreadable date skips the
  // record. A Full Name, Cal Name or URL that is too long stops the import. A Location or Time
  // Zone that is too long is cut, with a note.
  RecordOutcome Map(const CsvRecord& record) const {
    RecordOutcome out;
    const FieldText date = Value(record, kLinkWhenDate);
    const FieldText name = Value(record, kLinkFullName);
    const std::optional<OleDay> day = date ? ReadImportDate(*date, pattern_) : std::nullopt;
    const bool hasName = name && !IsBlank(*name);
    if (!hasName || !day) {
      // The name is tested first, so a record lacking both is reported as nameless. An unlinked or
      // empty date is reported with nothing after the dash.
      out.skipReason = !hasName ? "Can not import event, no event name specified"
                                : "Can not import event, Invalid event date - " +
                                      std::string(date.value_or(std::string_view()));
      return out;
    }
    EventRow event;
    // Stored as the empty-text fill after the import would leave it, so that fill does not
    // rewrite every imported row.
    event.RecurDays = std::string();
    event.WhenDate = *day;
    event.FullName = *name;
    if (!Fits(event.FullName, "Full Name", kFullNameChars, record, out)) return out;
    const FieldText calName = Value(record, kLinkCalName);
    if (!calName || IsBlank(*calName)) {
      // With no calendar name, the first 50 characters of the full name are used, so a long full
      // name never makes this field too long.
      event.CalName = std::string(Utf8Prefix(*name, kCalNameChars));
    } else {
      event.CalName = *calName;
      if (!Fits(event.CalName, "Cal Name", kCalNameChars, record, out)) return out;
    }
    // An unlinked URL, description, location or time zone keeps EventRow's default, while a linked
    // but empty one is stored as an empty string.
    if (Linked(kLinkUrl)) {
      event.URL = Value(record, kLinkUrl).value_or(std::string_view());
      if (!Fits(event.URL, "URL", kUrlChars, record, out)) return out;
    }
    if (Linked(kLinkDescription))
      event.Description = Value(record, kLinkDescription).value_or(std::string_view());
    if (Linked(kLinkLocation))
      event.Location = Cut(Value(record, kLinkLocation).value_or(std::string_view()), "Location",
                           kLocationChars, record, out);
    if (Linked(kLinkTimeZone))
      event.TimeZone = Cut(Value(record, kLinkTimeZone).value_or(std::string_view()), "Time Zone",
                           kTimeZoneChars, record, out);
    // A start time that cannot be read leaves StartTime and UseStartTime at their defaults. A
    // start read as 0.0 is stored but marked unused.
    if (const FieldText start = Value(record, kLinkStartTime)) {
      if (const auto time = ReadImportTime(*start, pattern_)) {
        event.StartTime = *time;
        event.UseStartTime = *time != 0.0;
      }
    }
    // This must follow the start time, because an end time counts only with a used start time. For
    // example, an end of 17:00 with no start is stored but unused.
    if (const FieldText end = Value(record, kLinkEndTime)) {
      if (const auto time = ReadImportTime(*end, pattern_)) {
        event.EndTime = *time;
        event.UseEndTime = *time != 0.0 && event.UseStartTime;
      }
    }
    event.Changed = true;
    out.event = std::move(event);
    return out;
  }

 private:
  // The linked value, viewed in the record; nothing when unlinked or empty.
  using FieldText = std::optional<std::string_view>;
  // record.values must have an entry at each linked column position. SpreadsheetTextValue removes
  // the apostrophe guard that the export adds.
  FieldText Value(const CsvRecord& record, std::size_t link) const {
    if (columns_[link] < 0) return std::nullopt;
    const CsvValue& field = record.values[static_cast<std::size_t>(columns_[link])];
    return field ? FieldText(SpreadsheetTextValue(*field)) : std::nullopt;
  }
  // Only the characters in kSpaces count as blank, so an empty text is blank too.
  static bool IsBlank(std::string_view text) { return text.find_first_not_of(kSpaces) == text.npos; }
  bool Linked(std::size_t link) const { return columns_[link] >= 0; }

  static bool Fits(std::string_view value, const char* field, std::size_t limit,
                   const CsvRecord& record, RecordOutcome& out) {
    // The limits count characters, not bytes, so 100 two-byte characters fit Full Name's 100.
    if (Utf8Length(value) <= limit) return true;
    out.error = ImportError{SQLITE_TOOBIG, "The value for " + std::string(field) + " on line " +
                                               std::to_string(record.line) + " is longer than the " +
                                               std::to_string(limit) + " characters the field holds."};
    return false;
  }

  static std::string Cut(std::string_view value, const char* field, std::size_t limit,
                         const CsvRecord& record, RecordOutcome& out) {
    if (Utf8Length(value) <= limit) return std::string(value);
    out.notes.push_back("The " + std::string(field) + " on line " + std::to_string(record.line) +
                        " was cut to the " + std::to_string(limit) + " characters the field holds.");
    return std::string(Utf8Prefix(value, limit));
  }

  LinkColumns columns_;
  std::string pattern_;
};

// What reading a record changed, for the log; hadMarkers: <HTML> markers were taken out.
std::vector<std::string> ReadingNotes(const CsvRecord& record, bool hadMarkers) {
  std::vector<std::string> notes;
  const std::string line = std::to_string(record.line);
  if (record.hadControls)
    notes.push_back("Control characters were removed from the record on line " + line + ".");
  if (hadMarkers)
    notes.push_back("HTML markers were removed from the record on line " + line + ".");
  if (record.replacedBytes > 0)
    notes.push_back(std::to_string(record.replacedBytes) +
                    " bytes that are not UTF-8 were replaced in the record on line " + line + ".");
  return notes;
}

std::string StoppedMessage(int imported, int number, const std::string& description) {
  return std::to_string(imported) +
         " events were imported, unable to import additional events due to an unexpected error: " +
         std::to_string(number) + " " + description;
}

}  // namespace

std::optional<std::size_t> ImportFieldIndex(std::string_view fieldName) {
  for (std::size_t i = 0; i < kImportFieldNames.size(); ++i)
    if (fieldName == kImportFieldNames[i]) return i;
  return std::nullopt;
}

bool LinksComplete(const ImportLinks& links) {
  // Only the date and the full name must be linked; every other field may stay unlinked.
  return !links[kLinkWhenDate].empty() && !links[kLinkFullName].empty();
}

std::string CsvUnreadableMessage(const std::string& path) {
  return "Unable to import file " + path + ".  Please ensure this file is a valid comma separated file.";
}

std::string CsvOpenQuoteMessage(const std::string& path, long line) {
  return CsvUnreadableMessage(path) + " The quoted value that opens on line " + std::to_string(line) +
         " is never closed.";
}

std::string CsvSourceMessage(CsvSourceStatus status, const CsvSource& source) {
  switch (status) {
    case CsvSourceStatus::WrongExtension: return kCsvWrongExtension;
    case CsvSourceStatus::NoRecords: return kCsvNoRecords;
    case CsvSourceStatus::OpenQuote: return CsvOpenQuoteMessage(source.path, source.openQuoteLine);
    case CsvSourceStatus::Unreadable:
    case CsvSourceStatus::Ok: break;
  }
  return CsvUnreadableMessage(source.path);
}

CsvSourceStatus OpenCsvSource(const std::string& path, CsvSource& source) {
  // source is reset first, so an early return leaves only the path in it, plus the line number for
  // an open quote.
  source = CsvSource{};
  source.path = path;
  const std::string extension = GetFileExtension(GetFileNamePart(path));
  if (extension != "csv" && extension != "txt") return CsvSourceStatus::WrongExtension;
  std::error_code ec;
  // A directory or a missing path is unreadable, and so is an error from the check itself.
  if (!std::filesystem::is_regular_file(path, ec)) return CsvSourceStatus::Unreadable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return CsvSourceStatus::Unreadable;
  // The first reading looks at the bytes as they are: their encoding, the quotes, a record.
  Utf8Tally tally;
  CsvReader survey(in, std::nullopt, &tally);
  if (survey.columns().empty()) return CsvSourceStatus::Unreadable;
  bool anyRecord = false;
  while (survey.Skip()) anyRecord = true;
  // bad() is checked before the quote and record tests, so a read failure is never reported as an
  // open quote or an empty file.
  if (in.bad()) return CsvSourceStatus::Unreadable;
  if (survey.openQuoteLine() > 0) {
    source.openQuoteLine = survey.openQuoteLine();
    return CsvSourceStatus::OpenQuote;
  }
  if (!anyRecord) return CsvSourceStatus::NoRecords;
  source.encoding = tally.Encoding();
  // The file is read again in the chosen encoding, so the column names match what the import's
  // reader will later see.
  std::ifstream again(path, std::ios::binary);
  if (!again) return CsvSourceStatus::Unreadable;
  source.columns = CsvReader(again, source.encoding).columns();
  return CsvSourceStatus::Ok;
}

CsvImportResult ImportCsvRecords(Context& ctx, const CsvSource& source, const ImportLinks& links) {
  CsvImportResult result;
  ActivityLog& log = ctx.log;
  Database& db = ctx.ProjectDatabase;
  // Dates and times are read with the user's short date format as the pattern.
  const RecordMapper mapper(ColumnsOf(source.columns, links), ctx.UserSettings.ShortDateFormat);
  // Every stop logs and shows the same message form and returns the result with stopped set. The
  // imported count is whatever it is at the moment of the call.
  const auto stop = [&](int number, const std::string& description) {
    result.stopped = true;
    result.message = StoppedMessage(result.imported, number, description);
    log.WriteLog(result.message, kLevelTerse);
    ctx.host().Message(result.message, "", Icon::Warning);
    return result;
  };
  const std::string unreadable = "The file " + source.path + " can not be read.";

  log.WriteLog("Begining import of events...", kLevelTerse);
  // One transaction for speed, in one reading of the file. A value too long for its field
  // (or a file that can no longer be read) undoes every record before it, with its log
  // lines, so that the project stays as it was; any other error keeps what was stored.
  std::optional<Transaction> transaction;
  // transaction lives outside the try, so a failure caught below can still commit what was stored.
  // failure holds a thrown error, and refused holds one found in the data.
  std::optional<ImportError> failure;
  std::optional<ImportError> refused;
  try {
    std::ifstream in(source.path, std::ios::binary);
    if (!in) throw ImportError{SQLITE_CANTOPEN, unreadable};
    CsvReader reader(in, source.encoding);
    db.PrepareToWrite();
    const LargerPageCache cache(db);
    transaction.emplace(db);
    // Lines logged while the batch is open can be dropped by Discard, which is how a refused
    // import leaves no per-record lines.
    ActivityLog::Batch logBatch(log);
    EventInserter inserter(db);
    for (CsvRecord record; reader.Next(record);) {
      // Markers are taken out before mapping, so no field stores them. The reading notes are
      // logged even for records that are later skipped.
      const bool hadMarkers = NeutraliseMarkers(record);
      for (const std::string& note : ReadingNotes(record, hadMarkers))
        log.WriteLog(note, kLevelTerse);
      RecordOutcome outcome = mapper.Map(record);
      if (outcome.error) {
        // The first refusal ends reading, and the records after it are never looked at.
        refused = std::move(outcome.error);
        break;
      }
      if (!outcome.event) {
        log.WriteLog(outcome.skipReason, kLevelTerse);
        ++result.ignored;
        continue;
      }
      for (const std::string& note : outcome.notes) log.WriteLog(note, kLevelTerse);
      inserter.Insert(*outcome.event);
      ++result.imported;
      log.WriteLog(outcome.event->FullName + " imported successfully", kLevelVerbose);
    }
    // A stream failure shows only after the loop. It is treated as a refusal so that the partial
    // import is undone.
    if (!refused && in.bad()) refused = ImportError{SQLITE_IOERR, unreadable};
    if (refused) {
      logBatch.Discard();
      // Dropping the transaction without Commit undoes the inserted rows. The counts are zeroed so
      // the stop message reports 0 imported.
      transaction.reset();
      result.imported = result.ignored = 0;
    } else {
      // The fill runs inside the same transaction, so it is committed or lost together with the
      // events.
      FillEmptyTexts(db);
      transaction->Commit();
    }
  } catch (const DatabaseError& e) {
    failure = ImportError{e.code(), e.what()};
  } catch (const std::exception& e) {
    failure = ImportError{0, e.what()};
  } catch (const ImportError& e) {
    failure = e;
  }
  if (refused) return stop(refused->number, refused->description);
  if (failure) {
    try {
      // Any other error commits the rows inserted before it. An error from that commit is only
      // logged, and the stop message still reports the first error.
      if (transaction) transaction->Commit();
    } catch (const std::exception& e) {
      log.WriteLog("Error in ImportCsvRecords: " + std::string(e.what()), kLevelErrorsOnly);
    }
    return stop(failure->number, failure->description);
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
