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
#include "project/file_transfer.h"
#include "project/project_password.h"
#include "project/schema.h"
#include "project/upgrade.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpenFailedTitle = "Unable to open calendar database";

void ReportOpenFailure(const std::string& path, const std::string& reason) {
  WriteLog("Error in OpenProject: " + path + ": " + reason, kLevelErrorsOnly);
  CurrentHost().Message("Unable to open the calendar database " + path + ". " + reason,
                        kOpenFailedTitle, Icon::Warning);
}

// A write-protected project stays protected until something is about to be written to it
// (many runs only read); the protection is then cleared, and put back when the open that
// cleared it fails after all.
class WriteProtection {
 public:
  explicit WriteProtection(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    const fs::perms perms = fs::status(path_, ec).permissions();
    if (!ec && perms != fs::perms::unknown && (perms & fs::perms::owner_write) == fs::perms::none)
      original_ = perms;
  }

  // Throws DatabaseError when the protection can not be cleared.
  void Clear() {
    if (!original_ || cleared_) return;
    WriteLog("Resetting read only attribute on database file " + path_ + ".", kLevelTerse);
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec)
      throw DatabaseError(DbFailure::ReadOnly, 0,
                          "Clearing the write protection of " + path_ + ": " + ec.message());
    cleared_ = true;
    WriteLog("Attributes reset successfully, continuing to load database.", kLevelTerse);
  }

  void PutBack() {
    std::error_code ec;
    if (cleared_) fs::permissions(path_, *original_, fs::perm_options::replace, ec);
    cleared_ = false;
  }

 private:
  std::string path_;
  std::optional<fs::perms> original_;  // the permissions, when the file was write-protected
  bool cleared_ = false;
};

bool HasEveryTable(Database& db) {
  for (const TableDef& table : ProjectSchema(kVersionNumber))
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

Database& ProjectDatabase() {
  static Database db;
  return db;
}

void CloseProject() { ProjectDatabase().Close(); }

ProjectStatus CreateProject(const std::string& path) {
  const std::string source = App().AppFolder + "default.dat";
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    WriteLog("Error in CreateProject: " + source + " is missing.", kLevelErrorsOnly);
    CurrentHost().Message(
        "Quillion Creator was unable to create a new calendar database, please reinstall this "
        "software to correct this problem, the program can not continue.",
        "Unable To Create New Calendar Database", Icon::Warning);
    return ProjectStatus::MustEnd;
  }
  const auto fail = [&](const std::string& reason) {
    WriteLog("Error in CreateProject: " + path + ": " + reason, kLevelErrorsOnly);
    CurrentHost().Message("Unable to create the calendar database " + path + ". " + reason,
                          "Unable To Create New Calendar Database", Icon::Warning);
    return ProjectStatus::Failed;
  };
  // Made complete beside its place first: a file it replaces is never lost for nothing.
  std::string reason;
  const std::string temp = CopyToTemporary(source, fs::path(path).parent_path(), reason);
  if (temp.empty()) return fail(reason + ".");
  // default.dat carries the built-in password; a project takes the one set now.
  if (const std::string key = ProjectPassword(); key != DefaultProjectPassword()) {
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

ProjectStatus OpenProject() {
  const std::string path = App().ProjectPath;
  CloseProject();
  const auto protection = std::make_shared<WriteProtection>(path);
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
      ReportOpenFailure(path, DescribeFailure(e));
      return false;
    }
  };
  for (;;) {
    Database db;
    std::optional<std::string> versionText;
    try {
      db = Database::Open(path, ProjectPassword(), Database::Mode::ReadWriteWhenUnprotected);
      db.GuardFirstWrite([protection] { protection->Clear(); });
      if (!HasEveryTable(db)) {
        ReportOpenFailure(path, "The file is not a Quillion Creator calendar.");
        return failed(ProjectStatus::Failed);
      }
      versionText = ReadVersionText(db);
      if (!versionText) {
        // The row's column defaults name the file's own version.
        db.Exec("INSERT INTO \"pref general\" DEFAULT VALUES");
        versionText = ReadVersionText(db);
      }
    } catch (const DatabaseError& e) {
      ReportOpenFailure(path, DescribeFailure(e));
      return failed(ProjectStatus::Failed);
    }

    WriteLog("Checking calendar database version.", kLevelVerbose);
    const auto version = versionText ? ParseInteger(Trim(*versionText)) : std::nullopt;
    if (!version) {
      ReportOpenFailure(path, "Its data format version (" + versionText.value_or("") +
                                  ") is not a number this software knows.");
      return failed(ProjectStatus::Failed);
    }
    if (*version < kVersionNumber) {
      // Without a step from this version the loop would never end.
      if (!HasUpgradeStep(static_cast<int>(*version))) {
        ReportOpenFailure(path, "Its data format version (" + *versionText +
                                    ") can not be updated by this version of the software.");
        return failed(ProjectStatus::Failed);
      }
      // The step writes through a connection of its own; a damaged file is refused here,
      // before even the step's backup is made.
      if (!prepareToWrite(db)) return failed(ProjectStatus::Failed);
      WriteLog("Updating calendar database to current version.", kLevelVerbose);
      db.Close();
      if (!UpgradeProject(*versionText)) return failed(ProjectStatus::Failed);
      continue;
    }
    if (*version > kVersionNumber) {
      WriteLog("Calendar database was created with a newer verison of this software.", kLevelVerbose);
      CurrentHost().Message(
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
      ReportOpenFailure(path, DescribeFailure(e));
      return failed(ProjectStatus::Failed);
    }
    if (loadWrites && !prepareToWrite(db)) return failed(ProjectStatus::Failed);
    ProjectDatabase() = std::move(db);
    CurrentHost().Pump();
    if (!LoadCalendarPreferences()) {
      CloseProject();
      return failed(ProjectStatus::Failed);
    }
    return ProjectStatus::Ok;
  }
}

bool IsProjectFile(const std::string& path) {
  try {
    Database db = Database::Open(path, ProjectPassword());
    if (!HasEveryTable(db)) return false;
    db.CheckIntact();
    return true;
  } catch (const DatabaseError&) {
    return false;
  }
}

}  // namespace qc
