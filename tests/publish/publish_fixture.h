// A real calendar project in a fresh program folder, its output folder, and a real FTP
// server (pyftpdlib on 127.0.0.1) to publish it to. The clock is UTC, as the server's
// listings are, so the date comparison sees both sides on one clock; it is frozen and
// moved on only by the host's pumps, so a retry's wait costs no real time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/dates.h"
#include "core/host.h"
#include "core/text.h"
#include "ftp_test_server.h"
#include "project/calendar_preferences.h"
#include "project/database.h"
#include "project/project_file.h"
#include "project/schema.h"
#include "publish/publish_run.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc::test {

// A scripted host whose every pump moves the frozen clock on by a quarter of a second. The
// clock starts at the real time, as the local files' times and the server's listings do.
class PumpedClockHost : public ScriptedHost {
 public:
  static constexpr double kSecondsPerPump = 0.25;

  explicit PumpedClockHost(Clock& clock) : clock_(clock) {
    clock_.Fix(std::nullopt);
    now_ = clock_.Now();
    clock_.Fix(now_);
  }

  void Pump() override {
    now_.time += kSecondsPerPump / 86400.0;
    if (now_.time >= 1.0) {
      now_.time -= 1.0;
      ++now_.day;
    }
    clock_.Fix(now_);
    ScriptedHost::Pump();
  }

 private:
  Clock& clock_;
  LocalNow now_{};
};

class PublishTest : public ::testing::Test {
 protected:
  PublishTest() {
    namespace fs = std::filesystem;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    UseHome(ctx, home_);
    for (const char* item : {"template", "default.dat", "clear.gif", "gray.gif", "se.dat"})
      fs::copy(BuiltAppDir() / item, home_.path() / item, fs::copy_options::recursive);
    const std::string path = home_ / "club.qlf";
    EXPECT_EQ(CreateProject(ctx, path), ProjectStatus::Ok);
    EXPECT_EQ(OpenProject(ctx, path), ProjectStatus::Ok);
    ctx.CalendarPreferences.HtmlFile = home_ / "html/calendar.htm";
    ctx.CalendarPreferences.HtmlPrefix = "ca";
    host_.entries.clear();
    SetFtp({{"ftp retry", "0"}, {"ftp retry wait", "1"}, {"ftp timeout", "60"},
            {"ftp delete old", "0"}, {"ftp cal files only", "-1"},
            {"ftp update when necessary", "-1"}, {"ftp update criteria", "0"}});
  }
  ~PublishTest() override {
    ctx.flags.CancelRequested = false;
    CloseProject(ctx);
  }

  // Sets fields of the `pref ftp` row; the four text fields take text, the rest numbers.
  void SetFtp(const std::vector<std::pair<std::string, std::string>>& fields) {
    for (const auto& [field, value] : fields) {
      Statement update = ctx.ProjectDatabase.Prepare("UPDATE " + QuoteName(kPrefFtpTable) +
                                                     " SET " + QuoteName(field) + " = ?");
      static const std::vector<std::string> kTexts = {"ftp server", "ftp login", "ftp password",
                                                      "ftp remote dir"};
      if (std::find(kTexts.begin(), kTexts.end(), field) != kTexts.end())
        update.Bind(1, value);
      else
        update.Bind(1, static_cast<std::int64_t>(std::stoll(value)));
      update.Run();
    }
  }

  // Starts the server and points the calendar at it (login alice/secret, remote folder dir).
  FtpTestServer& StartServer(const std::string& remoteDir = "", FtpServerOptions options = {}) {
    server_ = std::make_unique<FtpTestServer>(home_.path() / "ftproot", std::move(options));
    EXPECT_TRUE(server_->Start());
    PointAt(server_->port(), remoteDir);
    return *server_;
  }
  void PointAt(int port, const std::string& remoteDir = "") {
    SetFtp({{"ftp server", "127.0.0.1"}, {"ftp login", "alice"}, {"ftp password", "secret"},
            {"ftp remote port", std::to_string(port)}, {"ftp remote dir", remoteDir}});
  }

  void Local(const std::string& name, const std::string& content) {
    WriteFile(home_.path() / "html" / name, content);
  }
  // A local file's path as the log writes it (lower case).
  std::string LocalLower(const std::string& name) const { return ToLower(home_ / ("html/" + name)); }
  std::filesystem::path Remote(const std::string& relative) const {
    return home_.path() / "ftproot" / relative;
  }
  // Names of the files (not folders) of a remote folder, sorted.
  std::vector<std::string> RemoteNames(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Remote(folder)))
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs as the scheduler's auto-run does unless a test says otherwise (autoRun_).
  PublishOutcome Publish(const PublishHooks& hooks = {}, PublishOptions options = {}) {
    options.autoRun = autoRun_;
    return PublishCalendar(ctx, window_, hooks, options);
  }

  std::string Log() const { return ReadFile(ctx.app.LogFilePath); }
  // The texts of the log's entries, without their date prefix and unwrapped: a long entry
  // goes on in lines indented to its text, each full piece (74 characters) followed by a
  // '-' the writer added unless the piece ended in ':', ' ' or '-'.
  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    const std::string log = Log();
    std::size_t textStart = 0;   // where the texts of the current entry's lines start
    std::size_t pieceLength = 0;  // text length of the entry's last line
    for (std::size_t pos = 0; pos < log.size();) {
      std::size_t end = log.find("\r\n", pos);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(pos, end - pos);
      pos = end + 2;
      if (!line.empty() && line[0] == ' ' && !entries.empty()) {
        std::string& last = entries.back();
        if (pieceLength == 75 && last.back() == '-') last.pop_back();
        const std::string piece = line.substr(std::min(textStart, line.size()));
        last += piece;
        pieceLength = piece.size();
        continue;
      }
      textStart = line.find(" - ") + 3;
      entries.push_back(line.substr(std::min(textStart, line.size())));
      pieceLength = entries.back().size();
    }
    return entries;
  }
  bool Logged(const std::string& text) const {
    const std::vector<std::string> all = Entries();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // The entries from the last banner that starts a publish run on.
  std::vector<std::string> LastRun() const {
    std::vector<std::string> all = Entries();
    for (std::size_t i = all.size(); i-- > 0;) {
      if (all[i].rfind("Starting transfer of calendar ", 0) == 0)
        return {all.begin() + static_cast<long>(i) - 1, all.end()};
    }
    return {};
  }
  // How often the server log shows command (as "STOR", "DELE", "LIST").
  int ServerCount(const std::string& command) const {
    const std::string log = server_->Log();
    int count = 0;
    for (std::size_t at = log.find(command + " "); at != std::string::npos;
         at = log.find(command + " ", at + 1))
      ++count;
    return count;
  }

  TempHome home_;
  Context ctx;
  PumpedClockHost host_{ctx.clock};
  ScopedHost scoped_{ctx, host_};
  std::unique_ptr<FtpTestServer> server_;
  PublishWindowState window_;
  bool autoRun_ = true;
};

}  // namespace qc::test
