// `quillion-cli subscribe`, `subscriptions`, `unsubscribe`, and the generation that fetches
// the feeds first, against a real web server on 127.0.0.1.
#include <gtest/gtest.h>

#include "../importexport/feed_test_server.h"
#include "cli_project_test.h"

namespace qc::test {
namespace {

constexpr const char* kFeed =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//League//EN\r\n"
    "BEGIN:VEVENT\r\nUID:training@league\r\nDTSTART;VALUE=DATE:20240305\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE;VALUE=DATE:20240312\r\nSUMMARY:Training\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:final@league\r\nDTSTART:20240323T140000\r\nSUMMARY:Cup final\r\n"
    "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:social@league\r\nDTSTART;VALUE=DATE:20240330\r\n"
    "SUMMARY:Social\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

class SubscriptionCommands : public CliProjectTest {
 protected:
  SubscriptionCommands() : CliProjectTest("new") {}

  std::string StartPage() const { return ReadFile(home_ / "club-web/calendar.htm"); }

  FeedTestServer server_{home_.path() / "site"};
};

TEST_F(SubscriptionCommands, SubscribeGenerateListAndUnsubscribe) {
  ASSERT_TRUE(server_.Start());
  WriteFile(server_.root() / "club.ics", kFeed);
  const std::string address = server_.Url("/club.ics");

  CliResult r = OnProject("subscribe", ShellQuoted(address) + " --name League");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "Subscribed to \"League\" (127.0.0.1/club.ics); its events appear from the "
                      "next generation on.\n");
  r = OnProject("subscriptions");
  EXPECT_EQ(r.output, "\"League\" (127.0.0.1/club.ics): shown, 0 events, never fetched\n");

  r = OnProject("generate");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string page = StartPage();
  for (const char* name : {"Training", "Cup final", "Social"}) EXPECT_TRUE(Has(page, name)) << name;
  r = OnProject("subscriptions");
  EXPECT_TRUE(Has(r.output, "\"League\" (127.0.0.1/club.ics): shown, 3 events, last fetched 2024-03-13 "))
      << r.output;
  EXPECT_TRUE(Has(r.output, ": Fetched: 3 events.\n")) << r.output;

  // The project's own commands leave the feed's events alone.
  r = OnProject("find", "'*'");
  EXPECT_EQ(r.output, "") << "find lists the project's own events only";

  r = OnProject("unsubscribe", ShellQuoted(address));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output,
            "The subscription \"League\" (127.0.0.1/club.ics) and its 3 events were removed.\n");
  ASSERT_EQ(OnProject("generate").exitCode, 0);
  EXPECT_FALSE(Has(StartPage(), "Cup final"));
  EXPECT_EQ(OnProject("subscriptions").output, "The calendar subscribes to no feed.\n");
}

TEST_F(SubscriptionCommands, RefusesWhatItCannotSubscribeToAndAGenerationSurvivesAFeedThatFails) {
  const std::pair<std::string, std::string> refused[] = {
      {"ftp://example.org/club.ics",
       "Unable to subscribe to ftp://example.org/club.ics: it is not an http, https or webcal "
       "address.\n"},
      {"", "Unable to subscribe to : it is not an http, https or webcal address.\n"},
  };
  for (const auto& [address, message] : refused) {
    const CliResult r = OnProject("subscribe", ShellQuoted(address), false);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errors, message);
  }
  EXPECT_EQ(OnProject("subscribe").exitCode, 2);

  // Nobody listens at the address: the generation goes on and succeeds.
  ASSERT_TRUE(server_.Start());
  const std::string gone = server_.Url("/club.ics?key=SECRET");
  server_.Stop();
  ASSERT_EQ(OnProject("subscribe", ShellQuoted(gone)).exitCode, 0);
  EXPECT_EQ(OnProject("subscribe", ShellQuoted(gone), false).errors,
            "The calendar already subscribes to 127.0.0.1/club.ics.\n");
  const CliResult r = OnProject("generate");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string log = ReadFile(ctx.app.LogFilePath);
  EXPECT_TRUE(Has(log, "The subscription \"127.0.0.1\" (127.0.0.1/club.ics) could not be refreshed: "
                       "no answer ("))
      << log;
  EXPECT_FALSE(Has(log, "SECRET"));
}

}  // namespace
}  // namespace qc::test
