// `quillion-cli subscribe`, `subscriptions`, `unsubscribe`, and the generation that fetches
// the feeds first, against a real web server on 127.0.0.1.
#include <gtest/gtest.h>

#include "../importexport/feed_test_server.h"
#include "cli_project_test.h"

namespace qc::test {
namespace {

// The feed holds three events: a weekly training that repeats four times with one date excluded, a
// cup final and a social. The tests below count it as 3 events, not as occurrences.
constexpr const char* kFeed =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//League//EN\r\n"
    "BEGIN:VEVENT\r\nUID:training@league\r\nDTSTART;VALUE=DATE:20240305\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE;VALUE=DATE:20240312\r\nSUMMARY:Training\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:final@league\r\nDTSTART:20240323T140000\r\nSUMMARY:Cup final\r\n"
    "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:social@league\r\nDTSTART;VALUE=DATE:20240330\r\n"
    "SUMMARY:Social\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Each test drives the CLI against a project the base fixture prepares, with a web server serving
// files from a site folder in the temporary home.
class SubscriptionCommands : public CliProjectTest {
 protected:
  SubscriptionCommands() : CliProjectTest("new") {}

  // The generated start page is where the tests look for the feed's events after each generation.
  std::string StartPage() const { return ReadFile(home_ / "club-web/calendar.htm"); }

  // Declared in the derived class, so the base's home_ already exists when the server takes its
  // root folder from it.
  FeedTestServer server_{home_.path() / "site"};
};

TEST_F(SubscriptionCommands, SubscribeGenerateListAndUnsubscribe) {
  ASSERT_TRUE(server_.Start());
  WriteFile(server_.root() / "club.ics", kFeed);
  const std::string address = server_.Url("/club.ics");

  // A login and a token the server needs are kept, and never shown.
  const std::string secret = "http://ann:pw@" + address.substr(7) + "?token=SECRET";
  // The address handed over carries a login and a query token. The messages that follow show only
  // the bare address that server_.Url returns.
  CliResult r = OnProject("subscribe", ShellQuoted(secret) + " --name League");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "Subscribed to \"League\" (" + address + "); its events appear from the "
                      "next generation on.\n");
  r = OnProject("subscriptions");
  // Before any generation the subscription holds no events and has no fetch time.
  EXPECT_EQ(r.output, "\"League\" (" + address + "): shown, 0 events, never fetched\n");

  // Generating fetches the feed first, so all three events reach the page in the same run.
  r = OnProject("generate");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string page = StartPage();
  for (const char* name : {"Training", "Cup final", "Social"}) EXPECT_TRUE(Has(page, name)) << name;
  r = OnProject("subscriptions");
  // The match stops after the fetch date, so the time of day is not compared.
  EXPECT_TRUE(Has(r.output, "\"League\" (" + address + "): shown, 3 events, last fetched 2024-03-13 "))
      << r.output;
  // The server's request record must contain the query with the token, proving the hidden token is
  // still sent on fetching.
  EXPECT_TRUE(Has(server_.Requests(), "/club.ics?token=SECRET |")) << server_.Requests();
  EXPECT_TRUE(Has(r.output, ": Fetched: 3 events.\n")) << r.output;

  // The project's own commands leave the feed's events alone.
  r = OnProject("find", "'*'");
  EXPECT_EQ(r.output, "") << "find lists the project's own events only";

  // Unsubscribing accepts the same address with login and token that subscribing took, and reports
  // how many events the subscription held.
  r = OnProject("unsubscribe", ShellQuoted(secret));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output,
            "The subscription \"League\" (" + address + ") and its 3 events were removed.\n");
  const std::string log = ReadFile(ctx.app.LogFilePath);
  // The log is searched once, after every step so far, for both the token and the login.
  EXPECT_FALSE(Has(log, "SECRET") || Has(log, "ann:pw")) << log;
  ASSERT_EQ(OnProject("generate").exitCode, 0);
  // Only the next generation drops the removed feed's events from the page.
  EXPECT_FALSE(Has(StartPage(), "Cup final"));
  EXPECT_EQ(OnProject("subscriptions").output, "The calendar subscribes to no feed.\n");
}

TEST_F(SubscriptionCommands, RefusesWhatItCannotSubscribeToAndAGenerationSurvivesAFeedThatFails) {
  // The empty address is still quoted, so the command receives an argument and echoes it as empty
  // in the refusal.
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
  // No address at all is a usage error with exit code 2, unlike a refused address, which gives 1.
  EXPECT_EQ(OnProject("subscribe").exitCode, 2);

  // Nobody listens at the address: the generation goes on and succeeds.
  ASSERT_TRUE(server_.Start());
  // The address is taken while the server runs and the server is then stopped, so nothing answers
  // there.
  const std::string gone = server_.Url("/club.ics?key=SECRET");
  server_.Stop();
  // Subscribing succeeds with nobody answering, so it does not need the feed to respond.
  ASSERT_EQ(OnProject("subscribe", ShellQuoted(gone)).exitCode, 0);
  const std::string shown = server_.Url("/club.ics");
  // A repeated subscription is refused, and the message names the address without its query.
  EXPECT_EQ(OnProject("subscribe", ShellQuoted(gone), false).errors,
            "The calendar already subscribes to " + shown + ".\n");
  const CliResult r = OnProject("generate");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string log = ReadFile(ctx.app.LogFilePath);
  // With no --name, the subscription takes the address's host as its name. The failed refresh goes
  // to the log while the generation still exits 0.
  EXPECT_TRUE(Has(log, "The subscription \"127.0.0.1\" (" + shown + ") could not be refreshed: "
                       "no answer ("))
      << log;
  EXPECT_FALSE(Has(log, "SECRET"));
}

TEST_F(SubscriptionCommands, TextFromOutsideIsLoggedOnOneLine) {
  ASSERT_TRUE(server_.Start());
  WriteFile(server_.root() / "club.ics", kFeed);
  // The forged text begins with a line break followed by what reads as a complete log entry.
  const std::string forged = "\n03/13/2024 12:00 - The subscription \"X\" was removed.";
  ASSERT_EQ(OnProject("subscribe", ShellQuoted(server_.Url("/club.ics")) + " --name " +
                                       ShellQuoted("League" + forged))
                .exitCode,
            0);
  ASSERT_EQ(OnProject("generate").exitCode, 0);
  EXPECT_EQ(OnProject("subscribe", ShellQuoted("http://example.org/a" + forged), false).exitCode, 1);

  const std::string log = ReadFile(ctx.app.LogFilePath);
  // Outside text is logged with each line break written as a backslash and n, so the forged entry
  // stays inside the real one.
  const std::string oneLine = "League\\n03/13/2024 12:00 - The subscription \"X\" was removed.";
  EXPECT_TRUE(Has(log, "Subscribed to \"" + oneLine + "\" (")) << log;
  // The fetch entry written during generation carries the same escaped name.
  EXPECT_TRUE(Has(log, "The subscription \"" + oneLine + "\" (" + server_.Url("/club.ics") +
                           ") was fetched: 3 events.")) << log;
  // A refused address is escaped the same way in the logged error.
  EXPECT_TRUE(Has(log, "Unable to subscribe to http://example.org/a\\n03/13/2024")) << log;
  EXPECT_FALSE(Has(log, forged)) << log;
}

TEST_F(SubscriptionCommands, TheBudgetIsASettingWithARange) {
  // Both values sit just outside the allowed range of 1 to 100000.
  for (const char* refused : {"0", "100001"}) {
    const CliResult r = OnProject("settings", std::string("'subscriptions.most events=") + refused + "'", false);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.starts_with(std::string("'most events' must be a whole number from 1 to 100000, not ") +
                                     refused + "."))
        << r.errors;
  }
  // The default budget is 5000 events.
  EXPECT_TRUE(Has(OnProject("settings").output, "\nsubscriptions.most events = 5000\n"));
  // Two settings go in one call; allowing 100 occurrences keeps the event count as the only limit
  // the feed can break.
  ASSERT_EQ(OnProject("settings", "'subscriptions.most events=2' 'subscriptions.most occurrences=100'")
                .exitCode,
            0);
  ASSERT_TRUE(server_.Start());
  WriteFile(server_.root() / "club.ics", kFeed);
  ASSERT_EQ(OnProject("subscribe", ShellQuoted(server_.Url("/club.ics"))).exitCode, 0);
  ASSERT_EQ(OnProject("generate").exitCode, 0);
  // The feed's 3 events exceed the budget of 2, so the fetch fails. No earlier copy exists to fall
  // back on, yet the generation still exits 0.
  EXPECT_TRUE(Has(OnProject("subscriptions").output,
                  ": Failed: it holds 3 events, more than the 2 allowed; there is no copy of it yet.\n"));
}

}  // namespace
}  // namespace qc::test
