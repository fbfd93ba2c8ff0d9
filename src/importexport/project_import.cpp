/*
 * Copies chosen events from another project file into the open one. CheckImportSource gives the
 * first reason to refuse a path, ListSourceEvents lists the source's events, and ImportFromProject
 * copies the chosen ids. Each copy gets a new id, and its exception rows are pointed at that id
 * within the same transaction. Paths are trimmed before use, and every source is opened with the
 * password derived from the application's settings file.
 */
#include "importexport/project_import.h"

#include "core/activity_log.h"
#include "core/paths.h"
#include "core/text.h"
#include "project/context.h"
#include "project/event_store.h"
#include "project/project_password.h"

namespace qc {
namespace {

Database OpenSource(Context& ctx, const std::string& path) {
  return Database::Open(path, ProjectPassword(ctx.app.SettingsFile));
}

}  // namespace

std::string ProjectImportErrorMessage(int number, const std::string& description,
                                      const std::string& path) {
  // Example: number 5 with description "locked" appears as "(5: locked)" inside the sentence,
  // followed by the path.
  return "Unable to continue import - there was an error (" + std::to_string(number) + ": " +
         description + ") importing events from " + path + ". This file may be corrupt.";
}

std::optional<std::string> CheckImportSource(Context& ctx, const std::string& rawPath) {
  const std::string path = Trim(rawPath);
  // The checks run in order: first the open project itself (compared without letter case), then an
  // extension other than qlf in any case, then the source's version against this application's.
  // Only a DatabaseError while opening or reading is logged as well as returned.
  if (EqualsNoCase(path, ctx.app.ProjectPath))
    return "You can not import events from the currently open Quillion file, please select "
           "another Quillion database to import";
  if (ToLower(GetFileExtension(path)) != "qlf")
    return path + " does not appear to be a valid Quillion Creator database, please select a "
                  "valid database file";
  try {
    Database source = OpenSource(ctx, path);
    Statement query = source.Prepare("SELECT \"Version\" FROM \"pref general\"");
    // Only the first row is read. A missing row, or a text that is not an integer, reads as 0 and
    // is then compared like any other version.
    const long long version = query.Step() ? ParseInteger(Trim(query.Text(0))).value_or(0) : 0;
    if (version < ctx.app.VersionNumber)
      return "The Quillion database (" + path +
             ") was created with an older version of Quillion Creator, this file can not be "
             "imported until it is opened and updated to this version.";
    if (version > ctx.app.VersionNumber)
      return "The Quillion database (" + path +
             ") was created with a new version of Quillion Creator, you must upgrade to the "
             "newest version of Quillion Creator in order to import this file";
  } catch (const DatabaseError& e) {
    const std::string message = ProjectImportErrorMessage(e.code(), DescribeFailure(e), path);
    ctx.log.WriteLog(message, kLevelErrorsOnly);
    return message;
  }
  return std::nullopt;
}

std::vector<SourceEvent> ListSourceEvents(Context& ctx, const std::string& path) {
  Database source = OpenSource(ctx, Trim(path));
  std::vector<SourceEvent> events;
  for (const EventRow& e : ReadAllEvents(source))
    events.push_back({e.EventId, e.WhenDate, e.CalName, e.FullName});
  return events;
}

ProjectImportResult ImportFromProject(Context& ctx, const std::string& rawPath,
                                      const std::vector<std::int32_t>& ids) {
  const std::string path = Trim(rawPath);
  ProjectImportResult result;
  ctx.log.WriteLog("Begining import of events from " + path, kLevelTerse);
  Database& target = ctx.ProjectDatabase;
  try {
    Database source = OpenSource(ctx, path);
    target.PrepareToWrite();
    // Ids are copied in the order given. An id the source no longer has is logged and skipped
    // without stopping the rest.
    for (const std::int32_t id : ids) {
      const std::optional<EventRow> event = ReadEvent(source, id);
      if (!event) {
        ctx.log.WriteLog("Unable to import event id " + std::to_string(id) + " from " + path +
                             ". This event may have been deleted by another user.",
                         kLevelVerbose);
        continue;
      }
      // The event and its exceptions arrive together or not at all.
      Transaction transaction(target);
      const std::int32_t newId = InsertEvent(target, *event);
      for (RecurrenceException exception : ReadExceptions(source, id)) {
        // Exceptions are read under the source id and stored under the new id that InsertEvent
        // returned.
        exception.EventId = newId;
        AddException(target, exception);
      }
      transaction.Commit();
      ++result.imported;
      ctx.log.WriteLog(event->CalName + " successfully imported from " + path, kLevelVerbose);
    }
  } catch (const DatabaseError& e) {
    result.stopped = true;
    result.message = ProjectImportErrorMessage(e.code(), DescribeFailure(e), path);
    ctx.log.WriteLog(result.message, kLevelErrorsOnly);
    ctx.host().Message(result.message, "", Icon::Warning);
    return result;
  }
  // The count covers only committed events; skipped ids are not in it.
  const std::string count = std::to_string(result.imported);
  ctx.log.WriteLog("Import of events from " + path + " complete. " + count + " events imported.",
                   kLevelTerse);
  result.message = count + " events imported from " + path +
                   ". For additional details please see the log file.";
  ctx.host().Message(result.message, "", Icon::Information);
  return result;
}

}  // namespace qc
