// The stored publishing settings: every field written and read back, an empty field's
// reading, numbers out of their ranges, and a project without the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/ftp_preferences.h"
#include "project_fixture.h"

namespace qc::test {
namespace {

// Each test gets a newly made project at the running program's version, opened directly as db_
// with its pref ftp row as created, so no upgrade is involved.
class FtpPreferencesTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    db_ = OpenFile(MakeProject("club.qlf", ctx.app.VersionNumber));
  }
  Database db_;
};

TEST_F(FtpPreferencesTest, EveryFieldIsWrittenAndReadBack) {
  // Each value differs from a fresh project's, so a field written or read from the wrong
  // member shows.
  FtpPreferences s;
  // Leading and trailing spaces in the text fields check that values are stored and read back
  // unchanged rather than trimmed.
  s.server = " sftp://example.org ";
  s.login = "ann ";
  s.password = " pa ss";
  s.remoteDir = "/www/cal";
  s.port = 2222;
  s.timeout = 61;
  s.retry = 7;
  s.retryWait = 9;
  s.usePassive = false;
  s.updateWhenNecessary = false;
  s.updateCriteria = 1;
  s.timeOffset = -3;
  s.calFilesOnly = false;
  s.deleteOld = true;
  s.security = {true, "/keys/id_club"};
  WriteFtpPreferences(db_, s);
  EXPECT_EQ(ReadFtpPreferences(db_), s);
  // Writing updates the single existing row instead of adding a second one.
  EXPECT_EQ(db_.QueryInt("SELECT count(*) FROM \"pref ftp\""), 1);
  // A true flag is stored as -1, as deleteOld = true shows here.
  EXPECT_EQ(db_.QueryInt("SELECT \"ftp delete old\" FROM \"pref ftp\""), -1);
}

TEST_F(FtpPreferencesTest, EmptyFieldsReadAsNothingExceptTheCalendarFilesChoice) {
  std::string sql = "UPDATE \"pref ftp\" SET ";
  // Builds one UPDATE that sets every listed field to NULL. Comparing against the array's last
  // element drops the comma after the final assignment.
  for (const FtpPreferenceField& field : kFtpPreferenceFields)
    sql += QuoteName(field.name) + " = NULL" + (&field == &std::end(kFtpPreferenceFields)[-1] ? "" : ", ");
  db_.Exec(sql);
  FtpPreferences expected;
  // NULL numbers read as 0 and NULL flags as false, with two exceptions: calFilesOnly reads as
  // true and port reads as 1.
  expected.timeout = expected.retry = expected.retryWait = 0;
  expected.port = 1;  // nothing reads as 0, and the port's range starts at 1
  expected.usePassive = expected.updateWhenNecessary = false;
  expected.calFilesOnly = true;
  EXPECT_EQ(ReadFtpPreferences(db_), expected);
}

TEST_F(FtpPreferencesTest, NumbersOutOfRangeReadAsTheNearestAndAreReported) {
  // retryWait = 12 is within its range. It is read as stored, and it is absent from the expected
  // report, so an in-range value is neither changed nor reported.
  db_.Exec("UPDATE \"pref ftp\" SET \"ftp remote port\" = 70000, \"ftp retry\" = 300, "
           "\"ftp retry wait\" = 12, \"ftp update criteria\" = 2, \"ftp time offset\" = -5000");
  StoredValueCorrections corrections;
  // Passing a corrections list collects one entry per clamped field, in field order.
  const FtpPreferences s = ReadFtpPreferences(db_, &corrections);
  EXPECT_EQ(s.port, 65535);
  EXPECT_EQ(s.retry, 99);
  EXPECT_EQ(s.retryWait, 12);
  EXPECT_EQ(s.updateCriteria, 1);
  EXPECT_EQ(s.timeOffset, -999);
  std::vector<std::string> lines;
  for (const StoredValueCorrection& c : corrections) lines.push_back(CorrectionLogLine(c));
  // Each line gives the table and column, the stored value, the allowed range and the value used.
  // For example, 70000 is above 65535, so 65535 is used.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "ftp.ftp remote port: the stored value 70000 is outside 1 to 65535; 65535 is used.",
                       "ftp.ftp retry: the stored value 300 is outside 0 to 99; 99 is used.",
                       "ftp.ftp update criteria: the stored value 2 is outside 0 to 1; 1 is used.",
                       "ftp.ftp time offset: the stored value -5000 is outside -999 to 999; -999 is used."}));
}

TEST_F(FtpPreferencesTest, AProjectWithoutTheRowReadsAsTheDefaultsAndGetsOneWhenWritten) {
  // With the row gone, reading gives a default-constructed FtpPreferences; writing then inserts a
  // row that reads back.
  db_.Exec("DELETE FROM \"pref ftp\"");
  EXPECT_EQ(ReadFtpPreferences(db_), FtpPreferences{});
  FtpPreferences s;
  s.server = "example.org";
  WriteFtpPreferences(db_, s);
  EXPECT_EQ(ReadFtpPreferences(db_), s);
}

}  // namespace
}  // namespace qc::test
