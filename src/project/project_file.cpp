#include "project/project_file.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "core/text.h"
#include "project/calendar_preferences.h"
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

// A write-protected project is made writable before it is opened.
bool ResetReadOnly(const std::string& path) {
  std::error_code ec;
  const fs::perms perms = fs::status(path, ec).permissions();
  if (ec || (perms & fs::perms::owner_write) != fs::perms::none) return true;
  WriteLog("Resetting read only attribute on database file " + path + ".", kLevelTerse);
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  if (ec) {
    ReportOpenFailure(path, "Its read only attribute could not be cleared (" + ec.message() + ").");
    return false;
  }
  WriteLog("Attributes reset successfully, continuing to load database.", kLevelTerse);
  return true;
}

// Every page is read and checked once, so a damaged file is refused before anything
// is written to it. Throws DatabaseError when a page can not even be read.
bool PassesQuickCheck(Database& db) {
  Statement check = db.Prepare("PRAGMA quick_check(1)");
  return check.Step() && check.Text(0) == "ok";
}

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
    fs::remove(path, ec);
    WriteLog("Error in CreateProject: " + path + ": " + reason, kLevelErrorsOnly);
    CurrentHost().Message("Unable to create the calendar database " + path + ". " + reason,
                          "Unable To Create New Calendar Database", Icon::Warning);
    return ProjectStatus::Failed;
  };
  if (!fs::copy_file(source, path, fs::copy_options::overwrite_existing, ec))
    return fail(ec.message() + ".");
  // default.dat carries the built-in password; a project takes the one set now.
  if (const std::string key = ProjectPassword(); key != DefaultProjectPassword()) {
    try {
      Database db = Database::Open(path, DefaultProjectPassword());
      db.Rekey(key);
    } catch (const DatabaseError& e) {
      return fail(DescribeFailure(e));
    }
  }
  return ProjectStatus::Ok;
}

ProjectStatus OpenProject() {
  const std::string path = App().ProjectPath;
  CloseProject();
  for (;;) {
    if (!ResetReadOnly(path)) return ProjectStatus::Failed;
    Database db;
    std::optional<std::string> versionText;
    try {
      db = Database::Open(path, ProjectPassword());
      if (!HasEveryTable(db)) {
        ReportOpenFailure(path, "The file is not a Quillion Creator calendar.");
        return ProjectStatus::Failed;
      }
      if (!PassesQuickCheck(db)) {
        ReportOpenFailure(path, "The calendar file is damaged.");
        return ProjectStatus::Failed;
      }
      versionText = ReadVersionText(db);
    } catch (const DatabaseError& e) {
      ReportOpenFailure(path, DescribeFailure(e));
      return ProjectStatus::Failed;
    }

    WriteLog("Checking calendar database version.", kLevelVerbose);
    const auto version = versionText ? ParseInteger(Trim(*versionText)) : std::nullopt;
    if (!version) {
      ReportOpenFailure(path, "Its data format version (" + versionText.value_or("") +
                                  ") is not a number this software knows.");
      return ProjectStatus::Failed;
    }
    if (*version < kVersionNumber) {
      // Without a step from this version the loop would never end.
      if (!HasUpgradeStep(static_cast<int>(*version))) {
        ReportOpenFailure(path, "Its data format version (" + *versionText +
                                    ") can not be updated by this version of the software.");
        return ProjectStatus::Failed;
      }
      WriteLog("Updating calendar database to current version.", kLevelVerbose);
      db.Close();
      if (!UpgradeProject(*versionText)) return ProjectStatus::Failed;
      continue;
    }
    if (*version > kVersionNumber) {
      WriteLog("Calendar database was created with a newer verison of this software.", kLevelVerbose);
      CurrentHost().Message(
          "Unable to open the calendar database " + path +
              ". This calendar was created with a newer version of this software. Please "
              "obtain the newest version of Orvane Quillion Creator to open this file.",
          kOpenFailedTitle, Icon::Warning);
      return ProjectStatus::MustEnd;
    }

    ProjectDatabase() = std::move(db);
    CurrentHost().Pump();
    if (!LoadCalendarPreferences()) {
      CloseProject();
      return ProjectStatus::Failed;
    }
    return ProjectStatus::Ok;
  }
}

bool IsProjectFile(const std::string& path) {
  try {
    Database db = Database::Open(path, ProjectPassword());
    return HasEveryTable(db);
  } catch (const DatabaseError&) {
    return false;
  }
}

}  // namespace qc
