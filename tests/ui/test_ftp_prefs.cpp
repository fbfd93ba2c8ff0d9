// The publishing settings: the advanced window showing the working copy's values and reading
// its boxes back, the server field shown as a protocol and a host, the key file's checks, and
// the copy reaching the project only through the preferences' OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "demo_project_test.h"
#include "support/scripted_host.h"
#include "project/publish_security.h"
#include "project/schema.h"
#include "publish/publish_settings.h"
#include "ui/preferences/calendar_prefs_window.h"
#include "ui/preferences/ftp_prefs.h"

namespace qc::test {
namespace {

TEST(FtpAdvancedDialogTest, OffsetIsShownAsHoursAndADirection) {
  struct Case {
    int stored;
    const char* shown;
    bool later;
  };
  for (const Case& c : {Case{-3, "3", false}, Case{0, "0", false}, Case{5, "5", true}}) {
    FtpPreferences values;
    values.timeOffset = c.stored;
    const FtpAdvancedWindow dialog(values);
    EXPECT_EQ(dialog.offsetText, c.shown) << c.stored;
    EXPECT_EQ(dialog.offsetLater, c.later) << c.stored;
  }
}

TEST(FtpAdvancedDialogTest, BoxesAreReadAsTheirLeadingNumber) {
  struct Case {
    const char* port;
    const char* offset;
    bool later;
    int storedPort;
    int storedOffset;
  };
  const Case cases[] = {
      {"21", "3", false, 21, -3},      {"443", "0", true, 443, 0},    {"2121x", "-2", true, 2121, 2},
      {"65535", "1.6", false, 65535, -2}, {" 990", "h4", true, 990, 4},
  };
  for (const Case& c : cases) {
    ScriptedHost host;
    FtpPreferences values;
    FtpAdvancedWindow dialog(values);
    dialog.portText = c.port;
    dialog.offsetText = c.offset;
    dialog.offsetLater = c.later;
    ASSERT_TRUE(dialog.Ok(host, values).closed) << c.port;
    EXPECT_EQ(values.port, c.storedPort) << c.port;
    EXPECT_EQ(values.timeOffset, c.storedOffset) << c.offset;
    // Shown again as it was meant.
    const FtpAdvancedWindow again(values);
    EXPECT_EQ(again.offsetLater, c.storedOffset > 0) << c.offset;
  }
}

TEST(FtpAdvancedDialogTest, NumbersOutsideTheirRangesAreRefusedAndNothingIsStored) {
  const struct {
    std::string FtpAdvancedWindow::*box;
    const char* typed;
    const char* message;  // empty: accepted
  } cases[] = {
      {&FtpAdvancedWindow::portText, "", "'ftp remote port' must be a whole number from 1 to 65535, not empty."},
      {&FtpAdvancedWindow::portText, "0", "'ftp remote port' must be a whole number from 1 to 65535, not 0."},
      {&FtpAdvancedWindow::portText, "65536", "'ftp remote port' must be a whole number from 1 to 65535, not 65536."},
      {&FtpAdvancedWindow::portText, "1", ""},
      {&FtpAdvancedWindow::retryText, "100", "'ftp retry' must be a whole number from 0 to 99, not 100."},
      {&FtpAdvancedWindow::retryWaitText, "-1", "'ftp retry wait' must be a whole number from 0 to 99, not -1."},
      {&FtpAdvancedWindow::timeoutText, "99.5", "'ftp timeout' must be a whole number from 0 to 99, not 99.5."},
      {&FtpAdvancedWindow::timeoutText, "99.4", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedHost host;
    FtpPreferences values;
    const FtpPreferences before = values;
    FtpAdvancedWindow dialog(values);
    dialog.*c.box = c.typed;
    const DialogOutcome outcome = dialog.Ok(host, values);
    if (*c.message == '\0') {
      EXPECT_TRUE(outcome.closed);
      EXPECT_TRUE(host.entries.empty());
      continue;
    }
    EXPECT_FALSE(outcome.closed);
    EXPECT_EQ(outcome.refused, &(dialog.*c.box));
    ASSERT_EQ(host.entries.size(), 1u);
    EXPECT_EQ(host.entries[0].text, c.message);
    EXPECT_EQ(host.entries[0].title, "Incorrect Setting");
    EXPECT_EQ(values, before);
  }
}

TEST(FtpAdvancedDialogTest, ChoicesAndTheirCaptions) {
  FtpPreferences values;
  values.calFilesOnly = false;
  values.updateWhenNecessary = false;
  values.updateCriteria = 1;
  values.retry = 3;
  FtpAdvancedWindow dialog(values);
  EXPECT_STREQ(dialog.deleteCaption(), "Delete all remote files that are not present locally.");
  dialog.calendarFilesOnly = true;
  EXPECT_STREQ(dialog.deleteCaption(), "Delete old calendar pages from remote directory.");
  EXPECT_FALSE(dialog.criteriaEnabled());
  EXPECT_TRUE(dialog.sizeOnly);
  dialog.sizeOnly = false;
  dialog.offsetText = "2";
  dialog.offsetLater = true;
  dialog.passiveCheck = true;
  ScriptedHost host;
  ASSERT_TRUE(dialog.Ok(host, values).closed);
  // Disabled controls still give their values.
  EXPECT_EQ(values.updateCriteria, 0);
  EXPECT_EQ(values.timeOffset, 2);
  EXPECT_TRUE(values.calFilesOnly);
  EXPECT_TRUE(values.usePassive);
  EXPECT_EQ(values.retry, 3);
}

TEST(ServerEntryTest, AProtocolChangeMovesOnlyADefaultPort) {
  using enum TransferProtocol;
  struct Case {
    TransferProtocol from, to;
    int port, after;
  };
  const Case cases[] = {
      {Ftp, Sftp, 21, 22},   {Sftp, Ftp, 22, 21},   {Ftps, Sftp, 21, 22}, {Sftp, Ftps, 22, 21},
      {Ftp, Ftps, 21, 21},   {Ftp, Sftp, 2121, 2121}, {Sftp, Ftp, 2222, 2222},
      {Ftp, Sftp, 22, 22},   {Sftp, Ftp, 21, 21},   {Ftp, Sftp, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortAfterProtocolChange(c.port, c.from, c.to), c.after)
        << kProtocolChoices[static_cast<int>(c.from)] << " -> "
        << kProtocolChoices[static_cast<int>(c.to)] << " at " << c.port;
}

TEST(FtpAdvancedDialogTest, SecurityValuesAreShownAndStoredTrimmed) {
  FtpPreferences values;
  values.security = {true, "/home/ann/.ssh/id_ed25519"};
  FtpAdvancedWindow dialog(values);
  EXPECT_TRUE(dialog.skipVerificationCheck);
  EXPECT_EQ(dialog.keyFileText, "/home/ann/.ssh/id_ed25519");
  dialog.skipVerificationCheck = false;
  dialog.keyFileText = "  /keys/club key  ";
  ScriptedHost host;
  ASSERT_TRUE(dialog.Ok(host, values).closed);
  EXPECT_EQ(values.security, (PublishSecurity{false, "/keys/club key"}));
}

class FtpPrefsTest : public DemoProjectTest {
 protected:
  // A dialog whose other entries pass every check.
  CalendarPrefsWindow Acceptable() {
    CalendarPrefsWindow dialog(ctx);
    dialog.prefixText = "cp";
    return dialog;
  }
  std::string StoredServer() {
    Statement row = ctx.ProjectDatabase.Prepare("SELECT \"ftp server\" FROM " +
                                                QuoteName(kPrefFtpTable));
    return row.Step() ? row.Text(0) : "<no row>";
  }
  void StoreServer(const std::string& field, int port) {
    ctx.ProjectDatabase.Prepare("UPDATE " + QuoteName(kPrefFtpTable) +
                                " SET \"ftp server\" = ?1, \"ftp remote port\" = ?2")
        .Bind(1, field)
        .Bind(2, static_cast<std::int64_t>(port))
        .Run();
  }
  // A private key the checks can read.
  std::string KeyFile() {
    const std::string path = home_ / "keys/id_club";
    std::filesystem::create_directories(home_.path() / "keys");
    WriteFile(path, "-----BEGIN OPENSSH PRIVATE KEY-----\n");
    return path;
  }
};

TEST_F(FtpPrefsTest, TheStoredServerFieldIsShownAsAProtocolAndAHostAndWrittenBackAlike) {
  using enum TransferProtocol;
  struct Case {
    const char* stored;
    TransferProtocol protocol;
    const char* box;
    const char* written;  // after OK with nothing changed
  };
  const Case cases[] = {
      {"ftp.example.org", Ftp, "ftp.example.org", "ftp.example.org"},
      {"ftp://ftp.example.org", Ftp, "ftp.example.org", "ftp.example.org"},
      {"FTPS://secure.example.org/", Ftps, "secure.example.org", "ftps://secure.example.org"},
      {" sftp://example.org ", Sftp, "example.org", "sftp://example.org"},
      // A scheme of no known protocol is neither lost nor given one.
      {"http://example.org", Ftp, "http://example.org", "http://example.org"},
      {"", Ftp, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    StoreServer(c.stored, 21);
    CalendarPrefsWindow dialog = Acceptable();
    EXPECT_EQ(dialog.protocol, c.protocol);
    EXPECT_EQ(dialog.serverText, c.box);
    ASSERT_TRUE(dialog.Ok().closed);
    EXPECT_EQ(StoredServer(), c.written);
    EXPECT_EQ(ReadPublishSettings(ctx.ProjectDatabase).port, 21);
  }
}

TEST_F(FtpPrefsTest, TheChosenProtocolOrATypedSchemeIsWrittenWithItsPort) {
  using enum TransferProtocol;
  struct Case {
    const char* name;
    TransferProtocol chosen;
    const char* box;
    int port;
    const char* written;
    int writtenPort;
  };
  const Case cases[] = {
      {"SFTP chosen", Sftp, " example.org ", 21, "sftp://example.org", 22},
      {"FTPS chosen", Ftps, "example.org", 21, "ftps://example.org", 21},
      {"own port kept", Sftp, "example.org", 2121, "sftp://example.org", 2121},
      // The scheme in the box wins over the list, and moves a default port as the list does.
      {"scheme typed", Ftp, "sftp://example.org/", 21, "sftp://example.org", 22},
      {"scheme typed back", Sftp, "FTP://example.org", 21, "example.org", 21},
      {"unknown scheme typed", Sftp, "gopher://example.org", 21, "gopher://example.org", 22},
      {"scheme alone", Sftp, "sftp://", 21, "", 22},
      {"blank box", Sftp, "  ", 21, "", 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreServer("example.org", c.port);
    CalendarPrefsWindow dialog = Acceptable();
    dialog.ChooseProtocol(c.chosen);
    dialog.serverText = c.box;
    ASSERT_TRUE(dialog.Ok().closed);
    EXPECT_EQ(StoredServer(), c.written);
    EXPECT_EQ(ReadPublishSettings(ctx.ProjectDatabase).port, c.writtenPort);
  }
}

TEST_F(FtpPrefsTest, SwitchingBackRestoresTheDefaultPortAndCancelKeepsTheStoredOne) {
  CalendarPrefsWindow dialog = Acceptable();
  ASSERT_EQ(dialog.copy().ftp.port, 21);
  dialog.ChooseProtocol(TransferProtocol::Sftp);
  EXPECT_EQ(dialog.copy().ftp.port, 22);
  dialog.ChooseProtocol(TransferProtocol::Ftps);
  EXPECT_EQ(dialog.copy().ftp.port, 21);
  dialog.ChooseProtocol(TransferProtocol::Sftp);
  dialog.Cancel();
  EXPECT_EQ(ReadPublishSettings(ctx.ProjectDatabase).port, 21);
}

TEST_F(FtpPrefsTest, TheKeyFileIsRefusedWithoutSftpOrWhenItCannotBeRead) {
  using enum TransferProtocol;
  const std::string notSftp =
      "A private key file is only used with SFTP. Choose SFTP beside the server address, or "
      "clear the private key file in the Advanced... window.";
  const auto unreadable = [](const std::string& path) {
    return "The private key file " + path +
           " is missing or cannot be read. Choose a readable key file under 'Private key file "
           "(SFTP)' in the Advanced... window of the 'Publishing & FTP Config' tab, or clear it "
           "to log in with the password.";
  };
  const std::string key = KeyFile();
  const std::string missing = home_ / "keys/id_gone";
  const std::string folder = home_ / "keys";
  struct Case {
    const char* name;
    TransferProtocol chosen;
    std::string box, keyFile;
    std::string message;
    const char* focus;
  };
  const Case cases[] = {
      {"FTP", Ftp, "example.org", key, notSftp, "ProtocolCombo"},
      {"FTPS", Ftps, "example.org", key, notSftp, "ProtocolCombo"},
      {"FTPS typed over SFTP", Sftp, "ftps://example.org", key, notSftp, "ProtocolCombo"},
      {"missing key", Sftp, "example.org", missing, unreadable(missing), "SSCommand1"},
      {"folder as key", Sftp, "example.org", folder, unreadable(folder), "SSCommand1"},
      {"missing key, SFTP typed", Ftp, "sftp://example.org", " " + missing + " ",
       unreadable(missing), "SSCommand1"},
  };
  const std::string before = StoredServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.entries.clear();
    CalendarPrefsWindow dialog = Acceptable();
    dialog.ChooseProtocol(c.chosen);
    dialog.serverText = c.box;
    dialog.passwordText = "";
    dialog.copy().ftp.security.keyFile = c.keyFile;
    const auto outcome = dialog.Ok();
    EXPECT_FALSE(outcome.closed);
    ASSERT_EQ(host_.entries.size(), 1u);
    EXPECT_EQ(host_.entries[0].text, c.message);
    EXPECT_EQ(host_.entries[0].title, "Incorrect Setting");
    EXPECT_EQ(host_.entries[0].icon, Icon::Warning);
    EXPECT_EQ(outcome.tab, PrefsTab::Publishing);
    EXPECT_EQ(outcome.focus, c.focus);
    EXPECT_EQ(StoredServer(), before);
    EXPECT_FALSE(ctx.ProjectDatabase.TableExists(kPublishSecurityTable));
  }
}

TEST_F(FtpPrefsTest, ALoginOrPasswordTypedIntoTheServerBoxIsRefusedAndNeverStored) {
  const std::string before = StoredServer();
  for (const char* box : {"ftp://ann:hunter2@example.org", "sftp://ann:hunter2@example.org/",
                          "ann@example.org"}) {
    SCOPED_TRACE(box);
    host_.entries.clear();
    CalendarPrefsWindow dialog = Acceptable();
    dialog.serverText = box;
    const auto outcome = dialog.Ok();
    EXPECT_FALSE(outcome.closed);
    EXPECT_EQ(outcome.tab, PrefsTab::Publishing);
    EXPECT_EQ(outcome.focus, std::string("ServerText"));
    ASSERT_EQ(host_.entries.size(), 1u);
    EXPECT_EQ(host_.entries[0].text, std::string(kServerUserInformationRefusal) + ".");
    EXPECT_EQ(host_.entries[0].text.find("hunter2"), std::string::npos);
    EXPECT_EQ(StoredServer(), before);
  }
}

TEST_F(FtpPrefsTest, AnEarlierTabsFaultIsReportedBeforeTheKeyFile) {
  CalendarPrefsWindow dialog = Acceptable();
  dialog.serverText = "example.org";
  dialog.copy().ftp.security.keyFile = KeyFile();  // with FTP
  dialog.displayEventsText = "1";
  const auto outcome = dialog.Ok();
  EXPECT_FALSE(outcome.closed);
  EXPECT_EQ(outcome.tab, PrefsTab::Preferences);
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].text, "You must specify at least 3 events to display per day.");
}

TEST_F(FtpPrefsTest, AKeyFileWithSftpPassesWithABlankPasswordAndReachesThePublisher) {
  const std::string key = KeyFile();
  CalendarPrefsWindow dialog = Acceptable();
  EXPECT_STREQ(dialog.passwordLabel(), "Password:");
  dialog.ChooseProtocol(TransferProtocol::Sftp);
  dialog.serverText = "example.org";
  dialog.loginText = "ann";
  dialog.passwordText = "";
  FtpAdvancedWindow advanced(dialog.copy().ftp);
  advanced.keyFileText = key;
  advanced.skipVerificationCheck = true;
  ASSERT_TRUE(advanced.Ok(host_, dialog.copy().ftp).closed);
  // The password box now holds the key's passphrase.
  EXPECT_STREQ(dialog.passwordLabel(), "Key passphrase:");
  ASSERT_TRUE(dialog.Ok().closed);
  EXPECT_TRUE(host_.entries.empty());
  const PublishSettings stored = ReadPublishSettings(ctx.ProjectDatabase);
  EXPECT_EQ(stored.server, "sftp://example.org");
  EXPECT_EQ(stored.port, 22);
  EXPECT_EQ(stored.keyFile, key);
  EXPECT_TRUE(stored.skipVerification);
  EXPECT_TRUE(HasLoginSettings(stored));
  CalendarPrefsWindow again(ctx);
  EXPECT_STREQ(again.passwordLabel(), "Key passphrase:");
  again.ChooseProtocol(TransferProtocol::Ftp);
  EXPECT_STREQ(again.passwordLabel(), "Password:");
}

TEST_F(FtpPrefsTest, AKeyFileBesideNoServerIsNotChecked) {
  // Nothing is published without a server, and the window holding the key file is closed.
  CalendarPrefsWindow dialog = Acceptable();
  dialog.serverText = " ";
  dialog.copy().ftp.security.keyFile = home_ / "keys/id_gone";
  EXPECT_TRUE(dialog.Ok().closed);
  EXPECT_TRUE(host_.entries.empty());
}

TEST_F(FtpPrefsTest, SecurityValuesOfAFileWithoutTheirTableAndTheirWayToTheProject) {
  ASSERT_FALSE(ctx.ProjectDatabase.TableExists(kPublishSecurityTable));
  const FtpPreferences fresh = ReadFtpPreferences(ctx.ProjectDatabase);
  EXPECT_EQ(fresh.security, PublishSecurity{});
  {
    CalendarPrefsWindow dialog = Acceptable();
    FtpAdvancedWindow advanced(dialog.copy().ftp);
    EXPECT_FALSE(advanced.skipVerificationCheck);
    EXPECT_EQ(advanced.keyFileText, "");
    advanced.skipVerificationCheck = true;
    ASSERT_TRUE(advanced.Ok(host_, dialog.copy().ftp).closed);
    dialog.Cancel();
  }
  EXPECT_EQ(ReadPublishSecurity(ctx.ProjectDatabase), PublishSecurity{});
  CalendarPrefsWindow dialog = Acceptable();
  EXPECT_FALSE(dialog.copy().ftp.security.skipVerification);
  dialog.copy().ftp.security.skipVerification = true;
  ASSERT_TRUE(dialog.Ok().closed);
  EXPECT_EQ(ReadPublishSecurity(ctx.ProjectDatabase), (PublishSecurity{true, ""}));
  EXPECT_EQ(ReadFtpPreferences(ctx.ProjectDatabase).security, (PublishSecurity{true, ""}));
  // Written back unchanged by a later OK, and cleared again.
  CalendarPrefsWindow again = Acceptable();
  EXPECT_TRUE(again.copy().ftp.security.skipVerification);
  again.copy().ftp.security.skipVerification = false;
  ASSERT_TRUE(again.Ok().closed);
  EXPECT_EQ(ReadPublishSecurity(ctx.ProjectDatabase), PublishSecurity{});
}

TEST_F(FtpPrefsTest, BrowseStartsBesideTheShownKeyOrElseInTheSshFolder) {
  const std::string key = KeyFile();
  FtpPreferences values;
  FtpAdvancedWindow dialog(values);
  const std::string home = home_ / "user";
  std::filesystem::create_directories(home);
  host_.ScriptFiles({std::nullopt, std::nullopt, key, std::nullopt});
  dialog.BrowseKeyFile(host_, home);  // no key shown, no .ssh folder
  std::filesystem::create_directories(home + "/.ssh");
  dialog.BrowseKeyFile(host_, home);  // no key shown
  dialog.BrowseKeyFile(host_, home);
  EXPECT_EQ(dialog.keyFileText, key);
  dialog.BrowseKeyFile(host_, home);  // cancelled: the key stays
  EXPECT_EQ(dialog.keyFileText, key);
  ASSERT_EQ(host_.fileRequests.size(), 4u);
  EXPECT_EQ(host_.fileRequests[0].initialFolder, home + "/");
  EXPECT_EQ(host_.fileRequests[1].initialFolder, home + "/.ssh/");
  EXPECT_EQ(host_.fileRequests[3].initialFolder, home_ / "keys/");
  EXPECT_EQ(host_.fileRequests[3].fileName, "id_club");
  EXPECT_TRUE(host_.fileRequests[3].mustExist);
}

TEST_F(FtpPrefsTest, OkKeepsWhatAnOlderProjectPublishes) {
  // Earlier versions left the Yes/No fields of the row empty.
  Database& db = ctx.ProjectDatabase;
  db.Exec("UPDATE \"pref ftp\" SET \"ftp cal files only\" = NULL, \"ftp delete old\" = NULL, "
          "\"ftp use passive\" = NULL, \"ftp update when necessary\" = NULL");
  const FtpPreferences before = ReadFtpPreferences(db);
  ASSERT_TRUE(ReadPublishSettings(db).calFilesOnly);
  CalendarPrefsWindow prefs = Acceptable();
  const FtpAdvancedWindow advanced(prefs.copy().ftp);
  EXPECT_TRUE(advanced.calendarFilesOnly);
  EXPECT_STREQ(advanced.deleteCaption(), "Delete old calendar pages from remote directory.");
  ASSERT_TRUE(prefs.Ok().closed);
  EXPECT_EQ(ReadFtpPreferences(db), before);
  EXPECT_TRUE(ReadPublishSettings(db).calFilesOnly);
}

TEST_F(FtpPrefsTest, AdvancedValuesReachTheProjectOnlyWithThePreferencesOk) {
  {
    CalendarPrefsWindow prefs(ctx);
    FtpAdvancedWindow advanced(prefs.copy().ftp);
    advanced.portText = "2121";
    ASSERT_TRUE(advanced.Ok(host_, prefs.copy().ftp).closed);
    prefs.Cancel();
  }
  EXPECT_NE(ReadPublishSettings(ctx.ProjectDatabase).port, 2121);
  CalendarPrefsWindow prefs(ctx);
  prefs.prefixText = "cp";
  prefs.serverText = "ftp.example.org";
  prefs.loginText = "ann";
  prefs.passwordText = "pa ss";
  FtpAdvancedWindow advanced(prefs.copy().ftp);
  advanced.portText = "2121";
  advanced.offsetText = "3";
  advanced.offsetLater = false;
  ASSERT_TRUE(advanced.Ok(host_, prefs.copy().ftp).closed);
  ASSERT_TRUE(prefs.Ok().closed);
  const PublishSettings stored = ReadPublishSettings(ctx.ProjectDatabase);
  EXPECT_EQ(stored.port, 2121);
  EXPECT_EQ(stored.timeOffset, -3);
  EXPECT_EQ(stored.password, "pa ss");
  EXPECT_EQ(Log().find("pa ss"), std::string::npos);
}

}  // namespace
}  // namespace qc::test
