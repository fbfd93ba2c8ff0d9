// generate, publish and genpub end as an auto-run ends: when the calendar preferences ask
// for it, single events older than the months they keep are deleted, whatever the run's
// outcome. Months count from the current month here (the new project's start date setting).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/app_state.h"
#include "core/dates.h"
#include "project/database.h"
#include "project/event_store.h"
#include "project/project_password.h"
#include "support/cli_runner.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

class OldDataDeletion : public ::testing::Test {
 protected:
  OldDataDeletion() { test::UseCliClock(ctx); }

  // A new project holding a single event on each side of the first day kept (six months
  // before the CLI's March 2024: 1 September 2023) and a weekly event since 2020.
  std::string Project(const std::string& name, bool deleteOlderData) {
    const std::string path = home_ / name;
    fs::copy_file(test::BuiltAppDir() / "default.dat", path);
    Database db = Database::Open(path, ProjectPassword(ctx.app.SettingsFile));
    auto single = [](const char* calName, OleDay day) {
      EventRow e;
      e.FullName = e.CalName = calName;
      e.WhenDate = day;
      return e;
    };
    InsertEvent(db, single("Before", DateSerial(2023, 8, 31)));
    InsertEvent(db, single("First kept", DateSerial(2023, 9, 1)));
    EventRow weekly = single("Weekly", DateSerial(2020, 1, 6));
    weekly.RecurValue = 5;
    weekly.Recur0 = 1;
    weekly.RecurDays = "2";
    InsertEvent(db, weekly);
    db.Prepare("UPDATE [pref general] SET [data months to delete] = 6, [delete older data] = ?")
        .BindBool(1, deleteOlderData)
        .Run();
    return path;
  }

  std::set<std::string> Remaining(const std::string& path) {
    Database db = Database::Open(path, ProjectPassword(ctx.app.SettingsFile));
    std::set<std::string> names;
    for (const EventRow& e : ReadAllEvents(db)) names.insert(e.CalName);
    return names;
  }

  test::TempHome home_;
  test::HomeContext ctx{home_};
};

TEST_F(OldDataDeletion, SchedulerCommandsDeleteOldSingleEventsWhenAsked) {
  const struct {
    const char* command;
    bool deleteOlderData;
    int exitCode;  // publish fails: the new project has no FTP settings
  } cases[] = {
      {"generate", true, 0},
      {"generate", false, 0},
      {"publish", true, 1},
      {"genpub", true, 1},
      {"genpub", false, 1},
  };
  const std::set<std::string> all = {"Before", "First kept", "Weekly"};
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + (c.deleteOlderData ? " asked to delete" : ""));
    const std::string path = Project("club" + std::to_string(++number) + ".qlf", c.deleteOlderData);
    fs::remove(ctx.app.LogFilePath);
    const auto r = test::RunCli(c.command + std::string(" '") + path + "'");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    const bool logged =
        test::ReadFile(ctx.app.LogFilePath).find(" - Deleting old calendar data...\r\n") !=
        std::string::npos;
    EXPECT_EQ(logged, c.deleteOlderData);
    if (c.deleteOlderData) {
      EXPECT_EQ(Remaining(path), (std::set<std::string>{"First kept", "Weekly"}));
      EXPECT_NE(r.output.find("Deleted 1 old single events from " + path + "."),
                std::string::npos)
          << r.output;
    } else {
      EXPECT_EQ(Remaining(path), all);
      EXPECT_EQ(r.output.find("Deleted"), std::string::npos) << r.output;
    }
  }
}

}  // namespace
}  // namespace qc
