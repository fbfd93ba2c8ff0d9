#include "project/project_file.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "core/text.h"
#include "project/calendar_preferences.h"
#include "project/context.h"
#include "project/file_transfer.h"
#include "project/project_busy_wait.h"
#include "project/project_password.h"
#include "project/schema.h"
#include "project/upgrade.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpenFailedTitle = "Unable to open calendar database";

void ReportOpenFailure(CoreContext& ctx, const std::string& path, const std::string& reason) {
  ctx.log.WriteLog("Error in OpenProject: " + path + ": " + reason, kLevelErrorsOnly);
  ctx.host().Message("Unable to open the calendar database " + path + ". " + reason,
                     kOpenFailedTitle, Icon::Warning);
}

// A write-protected project stays protected until something is about to be written to it
// (many runs only read); the protection is then cleared, and put back when the open that
// cleared it fails after all.
class WriteProtection {
 public:
  WriteProtection(std::string path, ActivityLog& log) : path_(std::move(path)), log_(log) {
    std::error_code ec;
    const fs::perms perms = fs::status(path_, ec).permissions();
    if (!ec && perms != fs::perms::unknown && (perms & fs::perms::owner_write) == fs::perms::none)
      original_ = perms;
  }

  // Throws DatabaseError when the protection can not be cleared.
  void Clear() {
    if (!original_ || cleared_) return;
    log_.WriteLog("Resetting read only attribute on database file " + path_ + ".", kLevelTerse);
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec)
      throw DatabaseError(DbFailure::ReadOnly, 0,
                          "Clearing the write protection of " + path_ + ": " + ec.message());
    cleared_ = true;
    log_.WriteLog("Attributes reset successfully, continuing to load database.", kLevelTerse);
  }

  void PutBack() {
    std::error_code ec;
    if (cleared_) fs::permissions(path_, *original_, fs::perm_options::replace, ec);
    cleared_ = false;
  }

 private:
  std::string path_;
  ActivityLog& log_;
  std::optional<fs::perms> original_;  // the permissions, when the file was write-protected
  bool cleared_ = false;
};

// The tables every version has; an older file gets the newer ones from its upgrade.
bool HasEveryTable(Database& db) {
  for (const TableDef& table : ProjectSchema(KnownSchemaVersions().front()))
    if (!db.TableExists(table.name)) return false;
  return true;
}

// The `Version` text of the first row of `pref general`; nothing when there is no row.
std::optional<std::string> ReadVersionText(Database& db) {
  Statement row = db.Prepare("SELECT \"Version\" FROM \"pref general\" LIMIT 1");
  if (!row.Step()) return std::nullopt;
  return row.Text(0);
}

}  // namespace

void CloseProject(Context& ctx) { ctx.ProjectDatabase.Close(); }

ProjectStatus CreateProject(CoreContext& ctx, const std::string& path) {
  const std::string source = ctx.app.AppFolder + "default.dat";
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    ctx.log.WriteLog("Error in CreateProject: " + source + " is missing.", kLevelErrorsOnly);
    ctx.host().Message(
        "Quillion Creator was unable to create a new calendar database, please reinstall this "
        "software to correct this problem, the program can not continue.",
        "Unable To Create New Calendar Database", Icon::Warning);
    return ProjectStatus::MustEnd;
  }
  const auto fail = [&](const std::string& reason) {
    ctx.log.WriteLog("Error in CreateProject: " + path + ": " + reason, kLevelErrorsOnly);
    ctx.host().Message("Unable to create the calendar database " + path + ". " + reason,
                       "Unable To Create New Calendar Database", Icon::Warning);
    return ProjectStatus::Failed;
  };
  // Made complete beside its place first: a file it replaces is never lost for nothing.
  std::string reason;
  const std::string temp = CopyToTemporary(source, fs::path(path).parent_path(), reason);
  if (temp.empty()) return fail(reason + ".");
  // default.dat carries the built-in password; a project takes the one set now.
  if (const std::string key = ProjectPassword(ctx.app.SettingsFile);
      key != DefaultProjectPassword()) {
    try {
      Database db = Database::Open(temp, DefaultProjectPassword());
      db.Rekey(key);
    } catch (const DatabaseError& e) {
      fs::remove(temp, ec);
      return fail(DescribeFailure(e));
    }
  }
  if (!PutInPlace(temp, path, reason)) return fail(reason + ".");
  return ProjectStatus::Ok;
}

ProjectStatus OpenProject(Context& ctx, const std::string& pathToOpen) {
  // A copy: the caller may pass the context's own path.
  const std::string path = pathToOpen;
  CloseProject(ctx);
  const auto protection = std::make_shared<WriteProtection>(path, ctx.log);
  const auto failed = [&](ProjectStatus status) {
    protection->PutBack();
    return status;
  };
  // Reported as a failure of the open, before anything is written.
  const auto prepareToWrite = [&](Database& db) {
    try {
      db.PrepareToWrite();
      return true;
    } catch (const DatabaseError& e) {
      ReportOpenFailure(ctx, path, DescribeFailure(e));
      return false;
    }
  };
  for (;;) {
    Database db;
    std::optional<std::string> versionText;
    try {
      db = Database::Open(path, ProjectPassword(ctx.app.SettingsFile),
                          Database::Mode::ReadWriteWhenUnprotected, ProjectBusyWait(ctx));
      db.GuardFirstWrite([protection] { protection->Clear(); });
      if (!HasEveryTable(db)) {
        ReportOpenFailure(ctx, path, "The file is not a Quillion Creator calendar.");
        return failed(ProjectStatus::Failed);
      }
      versionText = ReadVersionText(db);
      if (!versionText) {
        // The row's column defaults name the file's own version.
        db.Exec("INSERT INTO \"pref general\" DEFAULT VALUES");
        versionText = ReadVersionText(db);
      }
    } catch (const DatabaseError& e) {
      ReportOpenFailure(ctx, path, DescribeFailure(e));
      return failed(ProjectStatus::Failed);
    }

    ctx.log.WriteLog("Checking calendar database version.", kLevelVerbose);
    const auto version = versionText ? ParseInteger(Trim(*versionText)) : std::nullopt;
    if (!version) {
      ReportOpenFailure(ctx, path,
                        "Its data format version (" + versionText.value_or("") +
                            ") is not a number this software knows.");
      return failed(ProjectStatus::Failed);
    }
    if (*version < kVersionNumber) {
      // Without a step from this version the loop would never end.
      if (!HasUpgradeStep(static_cast<int>(*version))) {
        ReportOpenFailure(ctx, path,
                          "Its data format version (" + *versionText +
                              ") can not be updated by this version of the software.");
        return failed(ProjectStatus::Failed);
      }
      // The step writes through a connection of its own; a damaged file is refused here,
      // before even the step's backup is made.
      if (!prepareToWrite(db)) return failed(ProjectStatus::Failed);
      ctx.log.WriteLog("Updating calendar database to current version.", kLevelVerbose);
      db.Close();
      if (!UpgradeProject(ctx, path, *versionText)) return failed(ProjectStatus::Failed);
      continue;
    }
    if (*version > kVersionNumber) {
      ctx.log.WriteLog("Calendar database was created with a newer verison of this software.",
                       kLevelVerbose);
      ctx.host().Message(
          "Unable to open the calendar database " + path +
              ". This calendar was created with a newer version of this software. Please "
              "obtain the newest version of Orvane Quillion Creator to open this file.",
          kOpenFailedTitle, Icon::Warning);
      return failed(ProjectStatus::MustEnd);
    }

    // A damaged file is reported as one, not as preferences that could not be written.
    bool loadWrites = false;
    try {
      loadWrites = PreferencesNeedWriting(db);
    } catch (const DatabaseError& e) {
      ReportOpenFailure(ctx, path, DescribeFailure(e));
      return failed(ProjectStatus::Failed);
    }
    if (loadWrites && !prepareToWrite(db)) return failed(ProjectStatus::Failed);
    // The preferences are read as those of the project at path (its folder gives a new
    // calendar's defaults); a failed read leaves the context's path as it was.
    const std::string previousPath = ctx.app.ProjectPath;
    ctx.ProjectDatabase = std::move(db);
    ctx.app.ProjectPath = path;
    ctx.host().Pump();
    if (!LoadCalendarPreferences(ctx)) {
      CloseProject(ctx);
      ctx.app.ProjectPath = previousPath;
      return failed(ProjectStatus::Failed);
    }
    return ProjectStatus::Ok;
  }
}

bool IsProjectFile(const std::string& path, const std::string& password) {
  try {
    Database db = Database::Open(path, password);
    if (!HasEveryTable(db)) return false;
    db.CheckIntact();
    return true;
  } catch (const DatabaseError&) {
    return false;
  }
}

}  // namespace qc
