// `settings`: a calendar's preferences printed and set from a script, judged by the rules
// of the preference windows' OKs, stored whole or not at all, the password never on the
// command line nor in the output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/cli_project_test.h"
#include "core/dates.h"
#include "project/database.h"
#include "project/project_password.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

using test::Has;
using test::ShellQuoted;

// Runs the settings command on the base fixture's project and checks the results both in the
// output and directly in the database.
class SettingsCommand : public test::CliProjectTest {
 protected:
  SettingsCommand() : CliProjectTest("new") {}

  // Returns the whole CliResult, so tests can check refusals and exit codes.
  test::CliResult Settings(const std::string& args) { return OnProject("settings", args); }
  // What it prints on standard output (a warning about the test's program folder, which
  // holds no templates, goes to standard error).
  std::string Printed() {
    // The false argument keeps the program-folder warning out of the text compared, as the comment
    // above says.
    const auto r = OnProject("settings", "", false);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
  }
  // Opens the project with the password taken from the settings file, so tests can write values
  // past the command's checks.
  Database Open() { return Database::Open(project, ProjectPassword(ctx.app.SettingsFile)); }
};

TEST_F(SettingsCommand, PrintsEveryPreferenceOneALineWithItsStoredName) {
  // Called before the direct writes below, so they go to a project whose design is already filled
  // in.
  Printed();  // the first opening fills in the template's design
  {
    Database db = Open();
    // -1 is stored for true: the listing below shows "ftp use passive = true".
    db.Exec("UPDATE [pref ftp] SET [ftp password] = 'hunter2', [ftp server] = "
            "'ftps://example.org', [ftp use passive] = -1, [ftp remote port] = 2121");
    // The red byte is lowest: 0x12 + 256 * 0x34 + 65536 * 0x56 is listed as #123456.
    db.Prepare("UPDATE [pref template] SET [Calendar Title Color] = ?1")
        .Bind(1, 0x12 + 256 * 0x34 + 65536 * 0x56)
        .Run();
  }
  // The leading newline lets the first line match a "\n...\n" pattern too.
  const std::string out = "\n" + Printed();
  // A new project's pages go to a folder of their own beside it.
  EXPECT_TRUE(Has(out, "\ngeneral.html file = " + (home_ / "club-web/calendar.htm") + "\n")) << out;
  EXPECT_TRUE(Has(out, "\nftp.ftp server = ftps://example.org\n")) << out;
  // The stored password is shown only as asterisks and never in clear.
  EXPECT_TRUE(Has(out, "\nftp.ftp password = ********\n")) << out;
  EXPECT_FALSE(Has(out, "hunter2"));
  EXPECT_TRUE(Has(out, "\nftp.ftp use passive = true\n")) << out;
  EXPECT_TRUE(Has(out, "\nftp.ftp remote port = 2121\n")) << out;
  // Colours as #RRGGBB, texts of every table.
  EXPECT_TRUE(Has(out, "\ntemplate.Calendar Title Color = #123456\n")) << out;
  EXPECT_TRUE(Has(out, "\ntext.monthlong3 = March\n")) << out;
  EXPECT_TRUE(Has(out, "\nhtml.First Day of Week = 1\n")) << out;
  EXPECT_FALSE(Has(out, "Version")) << "the file's format is no preference";
  // Starts after the added newline; each line must have its table name and a dot before " = ".
  for (std::size_t start = 1; start < out.size();) {
    const std::size_t end = out.find('\n', start);
    const std::string line = out.substr(start, end - start);
    EXPECT_TRUE(line.find('.') < line.find(" = ")) << line;
    start = end + 1;
  }
}

TEST_F(SettingsCommand, SetsValuesOfEveryKindAsTheWindowsTakeThem) {
  const std::string page = home_ / "site/calendar.htm";
  const auto r = Settings("'general.TITLE=River Club' 'general.html file=" + page +
                          "' 'general.return url=HTTPS://river.example' "
                          "'general.past months=2' 'general.delete older pages=true' "
                          "'general.page months to delete=3' 'general.use current start date=False' "
                          "'general.start date=2024-05-01' 'template.BodyLinkColor=#ff8000' "
                          "'ftp.ftp server=sftp://files.example' 'text.meta keywords=rowing, river'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "general.title = River Club\n")) << r.output;
  EXPECT_TRUE(Has(r.output, "Saved 11 settings in " + project + ".\n")) << r.output;
  // Accepting the html file setting also creates its folder.
  EXPECT_TRUE(fs::is_directory(home_ / "site")) << "OK makes the start page's folder";

  Database db = Open();
  Statement general = db.Prepare("SELECT * FROM [pref general]");
  ASSERT_TRUE(general.Step());
  EXPECT_EQ(general.Text("title"), "River Club");
  EXPECT_EQ(general.Text("html file"), page);
  // true is stored as -1 and false as 0.
  EXPECT_EQ(general.Int("delete older pages"), -1);
  EXPECT_EQ(general.Int("use current start date"), 0);
  // The date is stored as a real day number equal to DateSerial of the same day.
  EXPECT_EQ(general.Real("start date"), DateSerial(2024, 5, 1));
  Statement design = db.Prepare("SELECT [BodyLinkColor] FROM [pref template]");
  ASSERT_TRUE(design.Step());
  // #ff8000 is stored as 0xFF + 256 * 0x80, which is 33023; blue, 0x00, is the top byte.
  EXPECT_EQ(design.Int(0), 0xFF + 256 * 0x80);
  db.Close();

  const std::string out = Printed();
  // Colours are listed in upper-case hex, and booleans in lower case however they were given.
  for (const char* line : {"general.start date = 2024-05-01", "template.BodyLinkColor = #FF8000",
                           "general.use current start date = false",
                           "text.meta keywords = rowing, river"})
    EXPECT_TRUE(Has(out, std::string("\n") + line + "\n")) << line;
}

// Each refusal must print its message and leave the project exactly as it was.
TEST_F(SettingsCommand, EveryRefusalIsPrintedAndNothingIsWritten) {
  const std::string aFile = home_ / "plain.txt";
  test::WriteFile(aFile, "not a folder");
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"'general.html file=" + aFile + "/site/calendar.htm'",
       "The path specified for the initial calendar page is invalid, please check the file name "
       "and location for this setting."},
      {"'general.html prefix= '", "You must give specify a prefix for calendar page names."},
      {"'general.html file=" + (home_ / "html/ca2024.htm") + "'",
       "Due to calendar page naming convention, your initial calendar page must not begin with "
       "the 'Prefix fo additional Calendar Pages' setting.\n\nYou must change either the prefix "
       "value, or the name of the initial calendar page."},
      {"'general.return url=www.river.example'",
       "A return URL must be provided.  This setting must begin with http://, or https://"},
      {"'general.displayed events=2'", "You must specify at least 3 events to display per day."},
      {"'general.past months=6' 'general.delete older pages=true' "
       "'general.page months to delete=6'",
       "The setting for 'Delete Old Calendar Pages' must be greater than the number of past "
       "months you've specified to generate."},
      {"'general.delete older data=true' 'general.data months to delete=0'",
       "The setting for 'Delete Old Calendar Data' must be greater than the number of past "
       "months you've specified to generate."},
      {"'html.Footer Include=/no/such/footer.htm'",
       "The footer include file that you've specified (/no/such/footer.htm) is not valid, please "
       "check this file name and path"},
      {"'text.monthshort3= '", "You must specify a short month name."},
      {"'text.more details='", "You must specify 'More Details' text."},
      {"'general.Calendar Use Logo=true' 'general.calendar logo=/no/logo.gif'",
       "The logo graphic you have specified is no longer valid, please check the path and "
       "filename"},
      {"'general.calendar logo URL=http:/'",
       "The URL specified is invalid.  This setting must begin with http://, or https://"},
      {"'general.past months=six'", "general.past months: \"six\" is not a whole number."},
      {"'general.color today=yes'", "general.color today: \"yes\" is neither true nor false."},
      {"'template.BodyTextColor=red'",
       "template.BodyTextColor: \"red\" is not a colour written #RRGGBB."},
      {"'general.start date=2024-02-30'",
       "general.start date: \"2024-02-30\" is not a date written yyyy-mm-dd."},
      {"'general.colour=#000000'",
       "There is no setting called \"general.colour\" (quillion-cli settings PROJECT lists them)."},
      {"'general.Version=101'",
       "There is no setting called \"general.Version\" (quillion-cli settings PROJECT lists them)."},
      {"'ftp.ftp password=hunter2'",
       "A password is never taken from the command line: give --password-stdin and write it to "
       "standard input."},
  };
  // One snapshot serves every case, because no case may change anything.
  const std::string before = Printed();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // Each refused value beside one that would pass: the whole set is refused.
    const auto r = Settings("'general.title=Changed' " + c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Has(r.output, c.message + "\n")) << r.output;
    EXPECT_TRUE(Has(r.output, "Nothing was changed in " + project + ".\n")) << r.output;
    // The password must not appear in the output even when it is refused.
    EXPECT_FALSE(Has(r.output, "hunter2"));
    EXPECT_EQ(Printed(), before);
  }
}

TEST_F(SettingsCommand, NumbersKeepToTheirRangesAndThePrefixToAFileName) {
  // The text after the quoted prefix, shared by each prefix refusal.
  const std::string badPrefix =
      "must be part of a file name: at most 20 characters, without / \\ : * ? \" < > |, '..' or "
      "control characters.";
  // Each range is tested at its edges: the largest 32-bit int, one past each limit, and each limit
  // itself.
  const struct {
    std::string assignment;
    bool accepted;
    std::string message;  // the refusal, or the line printed for the stored value
  } cases[] = {
      {"general.future months=2147483647", false,
       "'future months' must be a whole number from 0 to 120, not 2147483647."},
      {"general.future months=121", false,
       "'future months' must be a whole number from 0 to 120, not 121."},
      {"general.future months=120", true, "general.future months = 120"},
      {"general.past months=-1", false,
       "'past months' must be a whole number from 0 to 120, not -1."},
      {"general.past months=0", true, "general.past months = 0"},
      {"general.displayed events=100", false,
       "'displayed events' must be a whole number from 3 to 99, not 100."},
      {"html.First Day of Week=0", false,
       "'First Day of Week' must be a whole number from 1 to 7, not 0."},
      {"html.First Day of Week=8", false,
       "'First Day of Week' must be a whole number from 1 to 7, not 8."},
      {"html.First Day of Week=7", true, "html.First Day of Week = 7"},
      {"ftp.ftp remote port=0", false,
       "'ftp remote port' must be a whole number from 1 to 65535, not 0."},
      {"ftp.ftp remote port=65536", false,
       "'ftp remote port' must be a whole number from 1 to 65535, not 65536."},
      {"ftp.ftp remote port=65535", true, "ftp.ftp remote port = 65535"},
      {"ftp.ftp retry=100", false, "'ftp retry' must be a whole number from 0 to 99, not 100."},
      {"general.html prefix=../x", false, "The prefix for calendar page names (../x) " + badPrefix},
      {"general.html prefix=a/b", false, "The prefix for calendar page names (a/b) " + badPrefix},
      // A backslash is shown doubled, as every text quoted in a refusal is.
      {"general.html prefix=a\\b", false, "The prefix for calendar page names (a\\\\b) " + badPrefix},
      {"general.html prefix=a:b", false, "The prefix for calendar page names (a:b) " + badPrefix},
      {"general.html prefix=abcdefghijklmnopqrstu", false,
       "The prefix for calendar page names (abcdefghijklmnopqrstu) " + badPrefix},
      {"general.html prefix=ok-", true, "general.html prefix = ok-"},
  };
  // A new snapshot is taken for every case, because accepted cases change the stored values.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment);
    const std::string before = Printed();
    // ShellQuoted keeps the backslash and the other characters intact as they reach the command.
    const auto r = Settings(ShellQuoted(c.assignment));
    if (c.accepted) {
      EXPECT_EQ(r.exitCode, 0) << r.output;
      // An accepted value must be listed as stored, in table.name = value form.
      EXPECT_TRUE(Has(Printed(), "\n" + c.message + "\n"));
    } else {
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_TRUE(Has(r.output, c.message + "\n")) << r.output;
      EXPECT_EQ(Printed(), before);
    }
  }
  // A setting another rule already refuses is not refused a second time by its range.
  const auto r = Settings("'general.displayed events=2'");
  EXPECT_TRUE(Has(r.output, "You must specify at least 3 events to display per day.\n"));
  EXPECT_FALSE(Has(r.output, "'displayed events' must be")) << r.output;
}

TEST_F(SettingsCommand, StoredNumbersOutOfRangeStillOpenTheProject) {
  Printed();
  {
    Database db = Open();
    // Written directly, past the range checks the command applies.
    db.Exec("UPDATE [pref general] SET [future months] = 2147483647, [past months] = -1");
  }
  // The file keeps what it holds; the program reads the nearest values and says so.
  EXPECT_TRUE(Has(Printed(), "\ngeneral.future months = 2147483647\n"));
  const std::string log = test::ReadFile(ctx.app.LogFilePath);
  EXPECT_TRUE(Has(log, "general.future months: the stored value 2147483647 is outside 0 to 120; "
                       "120 is used.")) << log;
  EXPECT_TRUE(Has(log, "general.past months: the stored value -1 is outside 0 to 120; 0 is used."));
  // In-range values are then accepted, so the bad stored values do not block later changes.
  const auto r = Settings("'general.future months=24' 'general.past months=1'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(SettingsCommand, ThePagesMayNotGoToTheProjectsOwnFolder) {
  const std::string beside = home_ / "calendar.htm";
  const std::string before = Printed();
  // The folder as written, and another spelling of it.
  for (const std::string& folder : {home_.path().string(), home_ / "html/.."}) {
    SCOPED_TRACE(folder);
    const auto r = Settings(ShellQuoted("general.html file=" + folder + "/calendar.htm"));
    EXPECT_EQ(r.exitCode, 1);
    // The refusal repeats the folder as it was written.
    EXPECT_TRUE(Has(r.output, "The pages folder may not be the project's own folder: " + folder +
                                  "\n\nChoose another folder for the initial calendar page, so "
                                  "that the project file is never published with the pages.\n"))
        << r.output;
    EXPECT_EQ(Printed(), before);
  }
  // A subfolder of the project's folder is accepted.
  EXPECT_EQ(Settings(ShellQuoted("general.html file=" + (home_ / "web/calendar.htm"))).exitCode, 0);

  // A project set up so before keeps opening and taking other settings.
  {
    Database db = Open();
    // Puts the forbidden page path into the file directly, as an older project might hold it.
    db.Prepare("UPDATE [pref general] SET [html file] = ?1").Bind(1, beside).Run();
  }
  // A change that does not touch the page path is judged without it and accepted.
  const auto r = Settings("'general.title=Beside'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has("\n" + Printed(), "\ngeneral.html file = " + beside + "\n"));
}

TEST_F(SettingsCommand, ARuleJudgesOnlyTheSettingsItReadsAndAllOfItsRefusalsArePrinted) {
  // A new calendar has no return URL yet: setting the server alone is not held up by it.
  auto r = Settings("'ftp.ftp server=ftp.river.example'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Deleting pages older than the generated months is judged when the past months change.
  r = Settings("'general.delete older pages=true' 'general.page months to delete=4'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Five past months now reach the four page months to delete, so both refusals must be printed
  // together.
  r = Settings("'general.past months=5' 'general.displayed events=1'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Has(r.output, "You must specify at least 3 events to display per day.\n"));
  EXPECT_TRUE(Has(r.output, "The setting for 'Delete Old Calendar Pages'")) << r.output;
  // A blank title is what the window asks about; given on the command line it is meant.
  r = Settings("'general.title='");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(Printed(), "\ngeneral.title = \n"));
}

TEST_F(SettingsCommand, ThePasswordComesFromStandardInputAndIsNeverShown) {
  const std::string input = home_ / "password.txt";
  // Only the first line is read, with its inner space kept; "next line" is ignored.
  test::WriteFile(input, "s3cret word\nnext line\n");
  // The shell feeds the file to standard input, and the login is set in the same run.
  auto r = Settings("--password-stdin 'ftp.ftp login=ann' < " + ShellQuoted(input));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "ftp.ftp password = ********\n")) << r.output;
  EXPECT_FALSE(Has(r.output, "s3cret"));
  // The password is kept out of the log as well as the output.
  EXPECT_FALSE(Has(test::ReadFile(ctx.app.LogFilePath), "s3cret"));
  {
    Database db = Open();
    Statement ftp = db.Prepare("SELECT [ftp password], [ftp login] FROM [pref ftp]");
    ASSERT_TRUE(ftp.Step());
    EXPECT_EQ(ftp.Text(0), "s3cret word");
    EXPECT_EQ(ftp.Text(1), "ann");
  }
  // Nothing to read: refused, the stored password stays.
  r = Settings("--password-stdin < /dev/null");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Has(r.output, "--password-stdin found no line on standard input.\n")) << r.output;
  EXPECT_TRUE(Has(Printed(), "\nftp.ftp password = ********\n"));
}

TEST_F(SettingsCommand, UsageAndAnUnopenableProjectFail) {
  auto r = test::RunCli("settings");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(Has(r.output, "Usage: quillion-cli settings PROJECT")) << r.output;
  // An assignment with no '=' is a usage error, exit 2, and not a refusal, exit 1.
  r = Settings("general.title");  // no '='
  EXPECT_EQ(r.exitCode, 2);
  // A missing project is exit 1 and says nothing was changed.
  r = test::RunCli("settings " + ShellQuoted(home_ / "missing.qlf") + " 'general.title=x'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Has(r.output, "could not be opened; nothing was changed.")) << r.output;
}

}  // namespace
}  // namespace qc
