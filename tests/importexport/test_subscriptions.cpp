// Subscribed iCalendar feeds fetched from a real web server on 127.0.0.1: their events on
// the calendar's days, the conditional request, failures that keep the last good copy,
// a feed that changes, hostile feeds, HTTPS with the certificate checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "../generator/run_test_project.h"
#include "feed_test_server.h"
#include "importexport/feed_address.h"
#include "importexport/subscription_refresh.h"
#include "project/subscriptions.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFeed =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//League//EN\r\n"
    "BEGIN:VEVENT\r\nUID:training@league\r\nDTSTART;VALUE=DATE:20240305\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE;VALUE=DATE:20240312\r\nSUMMARY:Training\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:final@league\r\nDTSTART:20240323T140000\r\nDTEND:20240323T160000\r\n"
    "SUMMARY:Cup final\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:social@league\r\nDTSTART;VALUE=DATE:20240330\r\nSUMMARY:Social\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

// The final moved a day on, the social gone.
constexpr const char* kChangedFeed =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//League//EN\r\n"
    "BEGIN:VEVENT\r\nUID:training@league\r\nDTSTART;VALUE=DATE:20240305\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE;VALUE=DATE:20240312\r\nSUMMARY:Training\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:final@league\r\nDTSTART:20240324T140000\r\nDTEND:20240324T160000\r\n"
    "SUMMARY:Cup final\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

using Days = std::vector<std::pair<std::string, OleDay>>;

OleDay March(int day) { return DateSerial(2024, 3, day); }

class Subscriptions : public RunTest {
 protected:
  Subscriptions() { Add(Single("Regatta", March(9))); }

  // Writes the served feed with a time stamp later than any before, so a server that
  // compares whole seconds sees the change.
  void Serve(const std::string& text) {
    const fs::path file = server_.root() / "club.ics";
    WriteFile(file, text);
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(++stamp_ * 10));
  }

  std::int64_t Subscribe(const std::string& address, const std::string& name = "League") {
    const SubscribeResult result = qc::Subscribe(ctx, address, name);
    EXPECT_TRUE(result.ok) << result.message;
    return FindSubscription(ctx.ProjectDatabase, address).value_or(Subscription{}).id;
  }

  Subscription Stored(std::int64_t id) {
    return ReadSubscription(ctx.ProjectDatabase, id).value_or(Subscription{});
  }

  // The shown occurrences after a refresh and a generation.
  Days RefreshAndShow(const FeedLimits& limits = {}) {
    EXPECT_TRUE(RefreshSubscriptions(ctx, limits));
    EXPECT_EQ(Generate().status, GenerationResult::Status::Completed);
    Days days = Occurrences();
    std::sort(days.begin(), days.end(), [](const auto& a, const auto& b) {
      return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    return days;
  }

  const Days kFirstDays{{"Training", March(5)}, {"Regatta", March(9)}, {"Training", March(19)},
                        {"Cup final", March(23)}, {"Training", March(26)}, {"Social", March(30)}};

  FeedTestServer server_{home_.path() / "site"};
  int stamp_ = 0;
};

TEST_F(Subscriptions, EventsOnTheirDaysThenNotModifiedWithoutTheSecretInTheLog) {
  ASSERT_TRUE(server_.Start());
  Serve(kFeed);
  const std::string address = server_.Url("/club.ics?token=SECRET");
  const std::int64_t id = Subscribe(address.substr(0, 7) + "ann:pw@" + address.substr(7));

  EXPECT_EQ(RefreshAndShow(), kFirstDays);
  EXPECT_EQ(Stored(id).lastResult, "Fetched: 3 events.");
  for (const EventRow& e : ReadAllEvents(ctx.ProjectDatabase, EventTable::EventsTemp))
    EXPECT_EQ(IsSubscribedEventId(e.EventId), e.FullName != "Regatta") << e.FullName;
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 1) << "nothing is written into events";

  EXPECT_EQ(RefreshAndShow(), kFirstDays);
  const Subscription again = Stored(id);
  EXPECT_EQ(again.lastResult, "Not modified: 3 events kept.");
  EXPECT_EQ(again.eventCount, 3);
  const std::string requests = server_.Requests();
  EXPECT_NE(requests.find("/club.ics?token=SECRET |"), std::string::npos) << requests;
  EXPECT_NE(requests.find("GMT| 304"), std::string::npos) << "a conditional request: " << requests;

  const std::string log = Log();
  EXPECT_NE(log.find("The subscription \"League\" (127.0.0.1/club.ics) was fetched: 3 events."),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("SECRET"), std::string::npos);
  EXPECT_EQ(log.find("ann:pw"), std::string::npos);
}

TEST_F(Subscriptions, AFailureKeepsTheLastGoodCopyAndSaysWhyInTheLog) {
  ASSERT_TRUE(server_.Start());
  Serve(kFeed);
  const std::int64_t id = Subscribe(server_.Url("/club.ics"));
  ASSERT_EQ(RefreshAndShow(), kFirstDays);

  struct Case {
    std::function<void()> breakIt;
    std::string cause;
  };
  const Case cases[] = {
      {[&] { Serve("<html><body>Moved to our new site</body></html>"); },
       "it is not an iCalendar feed (it holds no iCalendar data)"},
      {[&] { fs::remove(server_.root() / "club.ics"); }, "the server answered 404"},
      {[&] { server_.Stop(); }, "no answer ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    c.breakIt();
    EXPECT_EQ(RefreshAndShow(), kFirstDays);
    const Subscription s = Stored(id);
    EXPECT_TRUE(s.lastResult.starts_with("Failed: " + c.cause)) << s.lastResult;
    EXPECT_TRUE(s.lastResult.ends_with("; its last good copy (3 events) was kept.")) << s.lastResult;
    EXPECT_NE(Log().find("The subscription \"League\" (127.0.0.1/club.ics) could not be refreshed: " +
                         c.cause),
              std::string::npos);
  }
}

TEST_F(Subscriptions, AChangedFeedShowsAtTheNextGenerationAndUnchangedEventsKeepTheirIds) {
  ASSERT_TRUE(server_.Start());
  Serve(kFeed);
  Subscribe(server_.Url("/club.ics"));
  ASSERT_EQ(RefreshAndShow(), kFirstDays);
  const auto idOf = [&](const std::string& name) {
    for (const EventRow& e : ReadAllEvents(ctx.ProjectDatabase, EventTable::EventsTemp))
      if (e.FullName == name) return e.EventId;
    return 0;
  };
  const std::int32_t training = idOf("Training");

  Serve(kChangedFeed);
  EXPECT_EQ(RefreshAndShow(), (Days{{"Training", March(5)}, {"Regatta", March(9)},
                                    {"Training", March(19)}, {"Cup final", March(24)},
                                    {"Training", March(26)}}));
  EXPECT_EQ(idOf("Training"), training);
}

TEST_F(Subscriptions, AHiddenSubscriptionIsNeitherFetchedNorShown) {
  ASSERT_TRUE(server_.Start());
  Serve(kFeed);
  const std::int64_t id = Subscribe(server_.Url("/club.ics"));
  ASSERT_EQ(RefreshAndShow(), kFirstDays);
  SetSubscriptionShown(ctx.ProjectDatabase, id, false);
  const std::string before = server_.Requests();
  EXPECT_EQ(RefreshAndShow(), (Days{{"Regatta", March(9)}}));
  EXPECT_EQ(server_.Requests(), before);
  EXPECT_EQ(Stored(id).eventCount, 3) << "its copy stays for when it is shown again";
}

TEST_F(Subscriptions, HostileFeedsAreRefusedWithinTheirLimits) {
  ASSERT_TRUE(server_.Start());
  FeedLimits limits;
  limits.mostBytes = 1024 * 1024;
  limits.totalSeconds = 3;
  const std::pair<const char*, std::string> cases[] = {
      {"/huge", "the feed is larger than 1 MB"},
      {"/slow", "no complete answer within 3 seconds"},
      {"/loop", "it was redirected more than 5 times"},
      {"/to-ftp", "it was redirected to an address that is not http or https"},
  };
  for (const auto& [path, cause] : cases) {
    SCOPED_TRACE(path);
    const std::int64_t id = Subscribe(server_.Url(path), path);
    EXPECT_EQ(RefreshSubscription(ctx, id, limits),
              "Failed: " + cause + "; there is no copy of it yet.");
    EXPECT_EQ(Stored(id).eventCount, 0);
  }
  EXPECT_EQ(Generate().status, GenerationResult::Status::Completed);
  EXPECT_EQ(Occurrences(), (Days{{"Regatta", March(9)}}));
}

TEST_F(Subscriptions, HttpsAndWebcalFetchWithTheCertificateChecked) {
  FeedTestServer secure(home_.path() / "secure", true);
  ASSERT_TRUE(secure.Start());
  WriteFile(secure.root() / "club.ics", kFeed);
  const std::string https = secure.Url("/club.ics");
  const std::int64_t id = Subscribe("webcal" + https.substr(5));

  EXPECT_TRUE(RefreshSubscription(ctx, id).starts_with(
      "Failed: the server's certificate was not accepted ("))
      << "a certificate nobody vouches for is refused";
  FeedLimits trusting;
  trusting.caFile = secure.certificate().string();
  EXPECT_EQ(RefreshSubscription(ctx, id, trusting), "Fetched: 3 events.");
}

TEST(FeedAddress, FetchesHttpAndWebcalAndShowsHostAndPathOnly) {
  struct Case {
    const char* address;
    const char* fetched;  // nullptr: refused
    const char* shownOrWhy;
  };
  const Case cases[] = {
      {"http://example.org/club.ics", "http://example.org/club.ics", "example.org/club.ics"},
      {"webcal://ann:pw@example.org/cal.ics?token=abc", "https://ann:pw@example.org/cal.ics?token=abc",
       "example.org/cal.ics"},
      {" HTTPS://Example.org:8443/a%20b.ics ", "https://Example.org:8443/a%20b.ics",
       "Example.org/a%20b.ics"},
      {"http://example.org/a b.ics", nullptr, "it is not a valid web address"},
      {"ftp://example.org/club.ics", nullptr, "it is not an http, https or webcal address"},
      {"club.ics", nullptr, "it is not an http, https or webcal address"},
      {"http://", nullptr, "it is not a valid web address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    std::string why;
    const auto address = ParseFeedAddress(c.address, &why);
    if (!c.fetched) {
      EXPECT_FALSE(address);
      EXPECT_EQ(why, c.shownOrWhy);
      continue;
    }
    ASSERT_TRUE(address) << why;
    EXPECT_EQ(address->fetched, c.fetched);
    EXPECT_EQ(address->shown, c.shownOrWhy);
  }
}

}  // namespace
}  // namespace qc::test
