// `import-csv`, `export-csv` and `find` run as a script runs them, on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ini_file.h"
#include "project/database.h"
#include "project/project_password.h"
#include "support/cli_runner.h"
#include "support/fifo_watch.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

class CsvFindCommands : public ::testing::Test {
 protected:
  // Copies the built template folder and default.dat into the temporary home before making
  // club.qlf with new.
  CsvFindCommands() {
    for (const char* item : {"template", "default.dat"})
      fs::copy(test::BuiltAppDir() / item, home_.path() / item, fs::copy_options::recursive);
    EXPECT_EQ(test::RunCli("new " + Q(project_)).exitCode, 0);
  }
  // Wraps text in single quotes as one shell word; the text must not hold a single quote itself.
  static std::string Q(const std::string& text) { return "'" + text + "'"; }
  // Written in binary mode so line ends stay exactly as given; returns the file's path.
  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = home_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  test::TempHome home_;
  std::string project_ = home_ / "club.qlf";
};

TEST_F(CsvFindCommands, ImportFindAndExport) {
  // Three data rows, the middle one with a date that cannot be read, so two are imported and one
  // is refused.
  const std::string csv = Write("in.csv", "Date,Title,Place\n2024-03-01,Spring fair,Hall\n"
                                          "someday,Broken,\n2024-03-20,Tea at 4 o'clock,Club\n");
  // Each --link names a project field and the CSV column that fills it.
  auto r = test::RunCli("import-csv " + Q(project_) + " " + Q(csv) +
                        " --link 'When Date=Date' --link 'Full Name=Title' --link Location=Place");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("2 events were imported. Unable to import 1 events. See log file for "
                          "additional details"),
            std::string::npos)
      << r.output;

  // Double quotes in the shell let the search text carry an apostrophe.
  r = test::RunCli("find " + Q(project_) + " \"o'clock\"");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "2024-03-20\t2\tTea at 4 o'clock\n");
  // The fair on the start date itself is listed, and the tea on the 20th is left out.
  r = test::RunCli("find " + Q(project_) + " '*' 2024-03-01 2024-03-19");
  EXPECT_EQ(r.output, "2024-03-01\t1\tSpring fair\n");
  // An end date equal to the start is refused, not read as a one-day range.
  r = test::RunCli("find " + Q(project_) + " '*' 2024-03-01 2024-03-01");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("The end search date may not be on or before the start search date"),
            std::string::npos);

  const std::string out = home_ / "out.csv";
  r = test::RunCli("export-csv " + Q(project_) + " " + Q(out));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Export writes every field column in a fixed order with CRLF line ends; Cal Name repeats the
  // title, and unlinked fields stay empty.
  EXPECT_EQ(test::ReadFile(out),
            "When Date,Cal Name,Full Name,URL,Location,Description,Start Time,End Time,Time Zone\r\n"
            "2024-03-01,Spring fair,Spring fair,,Hall,,,,\r\n"
            "2024-03-20,Tea at 4 o'clock,Tea at 4 o'clock,,Club,,,,\r\n");
}

TEST_F(CsvFindCommands, RefusedFilesAndBadLinksFail) {
  const std::string csv = Write("in.csv", "Date,Title\n2024-03-01,Fair\n");
  struct Case {
    std::string args;
    std::string said;
  };
  // Each case is refused before any event is stored: a file named DATA.CSV, a header without rows,
  // a missing Full Name link, an unknown field, and an unknown column.
  const Case cases[] = {
      {Q(Write("DATA.CSV", "A\n1\n")) + " --link 'When Date=A' --link 'Full Name=A'",
       "You can only import events from a comma separated data file."},
      {Q(Write("empty.csv", "Date,Title\n")) + " --link 'When Date=Date'",
       "This file does not appear to any records to import."},
      {Q(csv) + " --link 'When Date=Date'", "Link the columns of \"When Date\" and \"Full Name\""},
      {Q(csv) + " --link 'Date=Date'", "Not a link FIELD=COLUMN"},
      {Q(csv) + " --link 'When Date=Day' --link 'Full Name=Title'", "The file has no column named Day."},
  };
  for (const Case& c : cases) {
    const auto r = test::RunCli("import-csv " + Q(project_) + " " + c.args);
    EXPECT_NE(r.exitCode, 0) << c.args;
    EXPECT_NE(r.output.find(c.said), std::string::npos) << c.args << "\n" << r.output;
  }
  // After all the refusals, the project still lists no event.
  EXPECT_EQ(test::RunCli("find " + Q(project_) + " '*'").output, "");
}

// Another program (here the test, as a desktop generation storing its occurrences) holds the
// project for writing while an import runs: the import waits, says so on standard error, and
// goes through once the project is free. Past the user's limit it fails with the reason.
TEST_F(CsvFindCommands, AnImportWaitsForAnotherProgramWithinTheUsersLimit) {
  const std::string csv = Write("in.csv", "Date,Title\n2024-03-01,Fair\n");
  const std::string import =
      "import-csv " + Q(project_) + " " + Q(csv) + " --link 'When Date=Date' --link 'Full Name=Title'";
  const std::string waiting = "Waiting for another program to finish with the calendar\xE2\x80\xA6\n";
  test::HomeContext ctx{home_};
  // A second connection to the project, opened with the password from the settings file.
  Database other = Database::Open(project_, ProjectPassword(ctx.app.SettingsFile));
  // BEGIN IMMEDIATE takes the write lock at once, and the uncommitted update keeps it held, so the
  // import's write has to wait.
  other.Exec("BEGIN IMMEDIATE");
  other.Exec("UPDATE \"pref general\" SET \"title\" = 'Held'");
  {
    // The import runs in the background. The lock is released only after the import has printed
    // that it waits, so the wait is always seen.
    test::CliProcess run(import);
    ASSERT_TRUE(run.WaitForOutput(waiting)) << run.Wait().output;
    other.Exec("COMMIT");
    const test::CliResult done = run.Wait();
    EXPECT_EQ(done.exitCode, 0) << done.output;
    EXPECT_NE(done.output.find("1 events were imported."), std::string::npos) << done.output;
  }
  EXPECT_EQ(test::RunCli("find " + Q(project_) + " '*'").output, "2024-03-01\t1\tFair\n");
  // The other connection's committed change is kept alongside the imported event.
  EXPECT_EQ(other.QueryInt("SELECT count(*) FROM \"pref general\" WHERE \"title\" = 'Held'"), 1);

  // With one second allowed, the next import gives up instead of waiting on.
  WriteIniValue(ctx.app.SettingsFile, "Database", "BusyWaitSeconds", "1");
  // The lock is held across the whole run and rolled back only once the run has returned, so the
  // run cannot get through.
  other.Exec("BEGIN EXCLUSIVE");
  other.Exec("UPDATE \"pref general\" SET \"title\" = 'Held again'");
  const test::CliResult refused = test::RunCli(import);
  other.Exec("ROLLBACK");
  EXPECT_NE(refused.exitCode, 0) << refused.output;
  EXPECT_NE(refused.output.find(waiting), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find("The file is in use by another program."), std::string::npos)
      << refused.output;
  // The refused import added nothing; the list is the same single event.
  EXPECT_EQ(test::RunCli("find " + Q(project_) + " '*'").output, "2024-03-01\t1\tFair\n");
}

// Exports refuse any project whatever its name, and replace another existing file only with
// --force (which may stand anywhere among the arguments).
TEST_F(CsvFindCommands, ExportsNeverReplaceAProjectAndOtherFilesOnlyWithForce) {
  const std::string csv = Write("in.csv", "Date,Title\n2024-03-01,Fair\n");
  ASSERT_EQ(test::RunCli("import-csv " + Q(project_) + " " + Q(csv) +
                         " --link 'When Date=Date' --link 'Full Name=Title'")
                .exitCode,
            0);
  const std::string other = home_ / "other.qlf";
  ASSERT_EQ(test::RunCli("new " + Q(other)).exitCode, 0);
  // A copy of a project under a .csv name shows that the refusal goes by content, not by name.
  fs::copy_file(other, home_ / "renamed.csv");
  const std::string projectBytes = test::ReadFile(project_);
  const std::string otherBytes = test::ReadFile(other);
  const std::string old = Write("old.csv", "last week's export\r\n");
  const std::string oldIcs = Write("old.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  const std::string projectRefusal =
      "Nothing was exported. You can not overwrite the currently open file";
  const std::string otherRefusal = ": it is a calendar project file or another file that is not text.";
  struct Case {
    std::string args;
    int exitCode;
    std::string said;
  };
  // --force never helps against a project target. An existing non-project file is refused only
  // without it, and a misspelled flag is a usage error with exit 2.
  const Case cases[] = {
      {"export-csv " + Q(project_) + " " + Q(project_), 1, projectRefusal},
      {"export-ics " + Q(project_) + " " + Q(project_), 1, projectRefusal},
      {"export-csv --force " + Q(project_) + " " + Q(other), 1,
       "Nothing was exported. You can not overwrite " + other + otherRefusal},
      {"export-ics " + Q(project_) + " " + Q(home_ / "renamed.csv") + " --force", 1,
       "Nothing was exported. You can not overwrite " + home_ / "renamed.csv" + otherRefusal},
      {"export-csv " + Q(project_) + " " + Q(old), 1,
       old + " already exists; nothing was exported. Add --force to replace it."},
      {"export-ics " + Q(project_) + " " + Q(oldIcs), 1,
       oldIcs + " already exists; nothing was exported. Add --force to replace it."},
      {"export-csv --forced " + Q(project_) + " " + Q(old), 2,
       "Usage: quillion-cli export-csv [--force] PROJECT FILE"},
  };
  for (const Case& c : cases) {
    const auto r = test::RunCli(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.said), std::string::npos) << c.args << "\n" << r.output;
  }
  // None of the refused cases changed any file.
  EXPECT_EQ(test::ReadFile(project_), projectBytes);
  EXPECT_EQ(test::ReadFile(other), otherBytes);
  EXPECT_EQ(test::ReadFile(old), "last week's export\r\n");
  EXPECT_EQ(test::ReadFile(oldIcs), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");

  // With --force, the old export is replaced and starts with the CSV header.
  auto r = test::RunCli("export-csv --force " + Q(project_) + " " + Q(old));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(test::ReadFile(old).rfind("When Date,", 0), 0u);
  // --force after the paths works the same for the calendar export.
  r = test::RunCli("export-ics " + Q(project_) + " " + Q(oldIcs) + " --force");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(test::ReadFile(oldIcs).find("SUMMARY:Fair"), std::string::npos);
  EXPECT_EQ(test::RunCli("find " + Q(project_) + " '*'").output, "2024-03-01\t1\tFair\n");
}

// Neither export touches what is no regular file, even with --force: a pipe is never
// opened (the command would wait on it forever), a folder is left as it is.
TEST_F(CsvFindCommands, ExportsOntoAPipeOrAFolderAreRefusedWithoutOpeningThem) {
  // The pipe's watcher records whether anything opened it.
  const test::FifoWatch pipe(home_ / "pipe.csv");
  ASSERT_TRUE(pipe.made());
  // A link to the pipe is refused as a pipe, so the check follows links.
  fs::create_symlink(pipe.path(), home_ / "link.ics");
  fs::create_directory(home_ / "folder.ics");
  struct Case {
    std::string target;
    const char* kind;
  } const cases[] = {
      {pipe.path(), "a pipe"}, {home_ / "link.ics", "a pipe"}, {home_ / "folder.ics", "a folder"}};
  for (const char* command : {"export-csv", "export-ics"}) {
    for (const Case& c : cases) {
      const auto r = test::RunCli(std::string(command) + " --force " + Q(project_) + " " +
                                  Q(c.target));
      EXPECT_EQ(r.exitCode, 1) << command << " " << c.target << "\n" << r.output;
      EXPECT_NE(r.output.find("Nothing was exported. You can not export to " + c.target +
                              ": it is " + c.kind + ", not a regular file."),
                std::string::npos)
          << r.output;
    }
  }
  // Nothing opened the pipe, and all three targets are still what they were.
  EXPECT_FALSE(pipe.opened());
  EXPECT_TRUE(fs::is_fifo(pipe.path()));
  EXPECT_TRUE(fs::is_symlink(home_ / "link.ics"));
  EXPECT_TRUE(fs::is_empty(home_ / "folder.ics"));
}

}  // namespace
}  // namespace qc
