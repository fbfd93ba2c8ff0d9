// Subscribed iCalendar feeds fetched from a real web server on 127.0.0.1: their events on
// the calendar's days, the conditional request, failures that keep the last good copy,
// a feed that changes, hostile feeds, HTTPS with the certificate checked, feeds fetched
// together within one limit, the budget, a removal while fetching, one address per feed.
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

// The first feed: Training repeats weekly four times from March 5, and March 12 is excluded, so it
// shows on the 5th, 19th and 26th. The Cup final is on the 23rd and the Social on the 30th. That
// makes 3 events and 5 occurrences.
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

// Days are built as OLE day serials, so they compare directly with what Occurrences() returns.
OleDay March(int day) { return DateSerial(2024, 3, day); }

class Subscriptions : public RunTest {
 protected:
  // Every test starts with one project event of its own. That is how the project's events are told
  // apart from subscribed ones in the expected lists.
  Subscriptions() { Add(Single("Regatta", March(9))); }

  // Writes the served feed with a time stamp later than any before, so a server that
  // compares whole seconds sees the change.
  void Serve(const std::string& text) {
    const fs::path file = server_.root() / "club.ics";
    WriteFile(file, text);
    // Each call moves the time stamp further ahead than the last: the first call gives now + 10 s,
    // the second now + 20 s. So each write stays newer than the previous one even when several
    // happen within one second.
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(++stamp_ * 10));
  }

  std::int64_t Subscribe(const std::string& address, const std::string& name = "League") {
    // A failed subscription is reported here, but the id is still returned so the test can go on.
    const SubscribeResult result = qc::Subscribe(ctx, address, name);
    EXPECT_TRUE(result.ok) << result.message;
    return result.id;
  }

  Subscription Stored(std::int64_t id) {
    // A missing subscription reads as a default Subscription, whose fields the tests then compare
    // against.
    return ReadSubscription(ctx.ProjectDatabase, id).value_or(Subscription{});
  }

  // The shown occurrences after a refresh and a generation.
  Days RefreshAndShow(const FeedLimits& limits = {}) {
    // The refresh result is only expected to be true: a failing feed is not a failing refresh,
    // since its cause goes into the subscription's lastResult.
    EXPECT_TRUE(RefreshSubscriptions(ctx, limits));
    EXPECT_EQ(Generate().status, GenerationResult::Status::Completed);
    Days days = Occurrences();
    std::sort(days.begin(), days.end(), [](const auto& a, const auto& b) {
      // Sorts by day, then by name, so two events on one day come in a fixed order.
      return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    return days;
  }

  // The project's Regatta sits between the feed's occurrences, sorted by day.
  const Days kFirstDays{{"Training", March(5)}, {"Regatta", March(9)}, {"Training", March(19)},
                        {"Cup final", March(23)}, {"Training", March(26)}, {"Social", March(30)}};

  // The server's root is a folder inside the test's home, so its files live and die with it.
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
  // Each event shown for this generation carries a subscribed event id, apart from the project's
  // own Regatta.
  for (const EventRow& e : ReadAllEvents(ctx.ProjectDatabase, EventTable::EventsTemp))
    EXPECT_EQ(IsSubscribedEventId(e.EventId), e.FullName != "Regatta") << e.FullName;
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 1) << "nothing is written into events";

  EXPECT_EQ(RefreshAndShow(), kFirstDays);
  const Subscription again = Stored(id);
  EXPECT_EQ(again.lastResult, "Not modified: 3 events kept.");
  EXPECT_EQ(again.eventCount, 3);
  const std::string requests = server_.Requests();
  // The query, token included, must still be sent to the server, even though the log leaves it
  // out.
  EXPECT_NE(requests.find("/club.ics?token=SECRET |"), std::string::npos) << requests;
  // The request log must hold a date ending in GMT followed by a 304. This proves the second fetch
  // was conditional and the server answered Not Modified.
  EXPECT_NE(requests.find("GMT| 304"), std::string::npos) << "a conditional request: " << requests;

  const std::string log = Log();
  EXPECT_NE(log.find("The subscription \"League\" (" + server_.Url("/club.ics") +
                     ") was fetched: 3 events."),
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
  // The causes are tried in this order because the last one stops the server, and the earlier ones
  // need it running. Each cause is only a prefix of the stored text, since "no answer (" is
  // followed by a detail that varies.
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
    // Whatever the cause, the copy fetched first, with its 3 events, must still be what is shown.
    EXPECT_TRUE(s.lastResult.ends_with("; its last good copy (3 events) was kept.")) << s.lastResult;
    EXPECT_NE(Log().find("The subscription \"League\" (" + server_.Url("/club.ics") +
                         ") could not be refreshed: " + c.cause),
              std::string::npos);
  }
}

TEST_F(Subscriptions, AChangedFeedShowsAtTheNextGenerationAndUnchangedEventsKeepTheirIds) {
  ASSERT_TRUE(server_.Start());
  Serve(kFeed);
  Subscribe(server_.Url("/club.ics"));
  ASSERT_EQ(RefreshAndShow(), kFirstDays);
  // Returns the id of the first event with that name among this generation's events, or 0 when
  // none has it.
  const auto idOf = [&](const std::string& name) {
    for (const EventRow& e : ReadAllEvents(ctx.ProjectDatabase, EventTable::EventsTemp))
      if (e.FullName == name) return e.EventId;
    return 0;
  };
  const std::int32_t training = idOf("Training");

  Serve(kChangedFeed);
  // The Cup final moves to the 24th and the Social is gone, while the three Training days are
  // unchanged.
  EXPECT_EQ(RefreshAndShow(), (Days{{"Training", March(5)}, {"Regatta", March(9)},
                                    {"Training", March(19)}, {"Cup final", March(24)},
                                    {"Training", March(26)}}));
  // Training is the same in both feeds, so its event id must survive the second refresh and
  // generation.
  EXPECT_EQ(idOf("Training"), training);
}

TEST_F(Subscriptions, AHiddenSubscriptionIsNeitherFetchedNorShown) {
  ASSERT_TRUE(server_.Start());
  Serve(kFeed);
  const std::int64_t id = Subscribe(server_.Url("/club.ics"));
  ASSERT_EQ(RefreshAndShow(), kFirstDays);
  SetSubscriptionShown(ctx.ProjectDatabase, id, false);
  // The request log is taken before the refresh so the test can prove that no request was made for
  // the hidden feed.
  const std::string before = server_.Requests();
  EXPECT_EQ(RefreshAndShow(), (Days{{"Regatta", March(9)}}));
  EXPECT_EQ(server_.Requests(), before);
  EXPECT_EQ(Stored(id).eventCount, 3) << "its copy stays for when it is shown again";
}

TEST_F(Subscriptions, HostileFeedsAreRefusedWithinTheirLimits) {
  ASSERT_TRUE(server_.Start());
  FeedLimits limits;
  // 1 MB and 3 seconds are the limits that the expected causes below quote back.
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
    // The path doubles as the name, so each hostile feed is a separate subscription.
    const std::int64_t id = Subscribe(server_.Url(path), path);
    // Each of these feeds fails on its first fetch, so the message must say there is no copy yet
    // and its stored event count stays 0.
    EXPECT_EQ(RefreshSubscription(ctx, id, limits),
              "Failed: " + cause + "; there is no copy of it yet.");
    EXPECT_EQ(Stored(id).eventCount, 0);
  }
  EXPECT_EQ(Generate().status, GenerationResult::Status::Completed);
  EXPECT_EQ(Occurrences(), (Days{{"Regatta", March(9)}}));
}

TEST_F(Subscriptions, HttpsAndWebcalFetchWithTheCertificateCheckedAndNeverRedirectToHttp) {
  ASSERT_TRUE(server_.Start());
  Serve(kFeed);
  FeedTestServer secure(home_.path() / "tls/secure", true);  // a log of its own
  ASSERT_TRUE(secure.Start());
  WriteFile(secure.root() / "club.ics", kFeed);
  const std::string https = secure.Url("/club.ics");
  // https.substr(5) drops "https", leaving "://…". The subscription is therefore a webcal address,
  // which is fetched over https.
  const std::int64_t id = Subscribe("webcal" + https.substr(5));

  // With no CA file given, the test server's own certificate must be refused.
  EXPECT_TRUE(RefreshSubscription(ctx, id).starts_with(
      "Failed: the server's certificate was not accepted ("))
      << "a certificate nobody vouches for is refused";
  FeedLimits trusting;
  // Trusting the test server's certificate file is enough to make the same fetch succeed.
  trusting.caFile = secure.certificate().string();
  EXPECT_EQ(RefreshSubscription(ctx, id, trusting), "Fetched: 3 events.");

  // The three redirects are, in turn: https to https, which is followed; http to https, which is
  // followed; and https to plain http, which is refused.
  const std::pair<std::string, std::string> redirects[] = {
      {secure.Url("/redirect?to=/club.ics"), "Fetched: 3 events."},
      {server_.Url("/redirect?to=" + https), "Fetched: 3 events."},
      {secure.Url("/redirect?to=" + server_.Url("/club.ics")),
       "Failed: it was redirected from https to http; there is no copy of it yet."},
  };
  for (const auto& [address, result] : redirects) {
    SCOPED_TRACE(address);
    // Each address becomes its own subscription, named by the address itself, and is refreshed
    // with the trusting limits.
    EXPECT_EQ(RefreshSubscription(ctx, Subscribe(address, address), trusting), result);
  }
  // A newline is put in front so that the first request line is also matched. No line of the plain
  // server's log may start with "/club.ics ", which would mean the https-to-http redirect had been
  // followed.
  EXPECT_EQ(("\n" + server_.Requests()).find("\n/club.ics "), std::string::npos)
      << "nothing was asked for over plain http: " << server_.Requests();
}

TEST_F(Subscriptions, FeedsAreFetchedTogetherWithinOneLimitAndSlowOnesKeepTheirLastCopies) {
  ASSERT_TRUE(server_.Start());
  Serve(kFeed);
  const std::int64_t fast = Subscribe(server_.Url("/club.ics"));
  std::vector<std::int64_t> slow;
  for (const char* n : {"1", "2", "3"})
    slow.push_back(Subscribe(server_.Url(std::string("/slow?feed=") + n), std::string("Slow ") + n));
  // The first slow feed once answered: that copy stays.
  RefreshRecord earlier;
  // A stored copy holding one event, Quiz, with the record's other two fields empty. It stands for
  // an earlier good fetch of the first slow feed.
  earlier.copy = RefreshRecord::Copy{
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:quiz@slow\r\n"
      "DTSTART;VALUE=DATE:20240316\r\nSUMMARY:Quiz\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
      "", ""};
  ASSERT_TRUE(StoreRefresh(ctx.ProjectDatabase, slow[0], earlier));

  FeedLimits limits;
  // The 3 seconds here cover all the feeds together, not each feed on its own.
  limits.allFeedsSeconds = 3;
  Days shown = kFirstDays;
  // Quiz on March 16 goes at index 2, after Training on the 5th and Regatta on the 9th.
  shown.insert(shown.begin() + 2, {"Quiz", March(16)});
  EXPECT_EQ(RefreshAndShow(limits), shown);
  EXPECT_EQ(Stored(fast).lastResult, "Fetched: 3 events.");
  const std::string cut = "Failed: the refresh ran out of time (3 seconds for all the feeds); ";
  // Running out of the shared time counts as a failure. The first slow feed keeps its one-event
  // copy, while the other two have nothing to keep.
  EXPECT_EQ(Stored(slow[0]).lastResult, cut + "its last good copy (1 event) was kept.");
  for (const std::int64_t id : {slow[1], slow[2]})
    EXPECT_EQ(Stored(id).lastResult, cut + "there is no copy of it yet.");
  // One after another, the first would have taken all the time there was.
  const std::string requests = server_.Requests();
  // Every slow feed's request must appear in the server's log.
  for (const char* n : {"1", "2", "3"})
    EXPECT_NE(requests.find(std::string("/slow?feed=") + n + " |"), std::string::npos) << requests;
}

TEST_F(Subscriptions, AFeedOverTheBudgetIsRefusedWholeAndItsLastGoodCopyKept) {
  ASSERT_TRUE(server_.Start());
  Serve(kFeed);  // 3 events, 5 occurrences in February to April
  const std::int64_t id = Subscribe(server_.Url("/club.ics"));
  // The update has no WHERE clause, so it sets the limits in every row of the preferences table.
  const auto budget = [&](int events, int occurrences) {
    ctx.ProjectDatabase
        .Prepare("UPDATE \"pref subscriptions\" SET \"most events\" = ?1, \"most occurrences\" = ?2")
        .Bind(1, events)
        .Bind(2, occurrences)
        .Run();
  };
  budget(3, 5);
  // A feed exactly at its budget, 3 events and 5 occurrences, is accepted.
  ASSERT_EQ(RefreshAndShow(), kFirstDays) << "a feed at its budget is taken";

  std::string fourEvents = kFeed;
  // The fourth event is inserted just before the single END:VCALENDAR, so the calendar stays well
  // formed.
  fourEvents.insert(fourEvents.find("END:VCALENDAR"),
                    "BEGIN:VEVENT\r\nUID:quiz@league\r\nDTSTART;VALUE=DATE:20240316\r\n"
                    "SUMMARY:Quiz\r\nEND:VEVENT\r\n");
  std::string sixOccurrences = kFeed;
  // Replaces the 7 characters of "COUNT=4". Training then runs 5 weeks, one of which is excluded,
  // giving 4 days; with the final and the social that makes 6 occurrences.
  sixOccurrences.replace(sixOccurrences.find("COUNT=4"), 7, "COUNT=5");
  struct Case {
    std::string feed;
    int events, occurrences;
    std::string cause;
  };
  const Case cases[] = {
      {fourEvents, 3, 5, "it holds 4 events, more than the 3 allowed"},
      {sixOccurrences, 3, 5,
       "it has at least 6 occurrences in the calendar's months, more than the 5 allowed"},
      // A stored budget out of range is read as the nearest one in it.
      {kFeed, 0, 5, "it holds 3 events, more than the 1 allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    // Each case sets its budget and feed first. The refresh must refuse the whole feed and keep
    // showing the first copy.
    budget(c.events, c.occurrences);
    Serve(c.feed);
    EXPECT_EQ(RefreshAndShow(), kFirstDays);
    EXPECT_EQ(Stored(id).lastResult, "Failed: " + c.cause + "; its last good copy (3 events) was kept.");
    EXPECT_NE(Log().find("The subscription \"League\" (" + server_.Url("/club.ics") +
                         ") could not be refreshed: " + c.cause + "; its last good copy"),
              std::string::npos);
  }
  // The out-of-range 0 is raised to 1, and a line in the log says so.
  EXPECT_NE(Log().find("subscriptions.most events: the stored value 0 is outside 1 to 100000; 1 is used."),
            std::string::npos);

  // The budget counts the feed's own events: a repeat kept as several pieces (runs of days
  // and single days) is one of them.
  budget(1, 100);
  // One event repeating every 30 hours, 10 times from March 1. Its 10 occurrences fall across
  // several days.
  Serve("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:drift@league\r\n"
        "DTSTART:20240301T000000\r\nRRULE:FREQ=HOURLY;INTERVAL=30;COUNT=10\r\nSUMMARY:Drift\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n");
  RefreshAndShow();
  const std::string fetched = Stored(id).lastResult;
  // With a budget of 1 event the feed is still fetched. The reported count, however, is not "1
  // event", so it is not the number the budget is checked against.
  EXPECT_TRUE(fetched.starts_with("Fetched: ") && fetched != "Fetched: 1 event.") << fetched;
}

TEST_F(Subscriptions, WhatIsFetchedForASubscriptionRemovedMeanwhileIsDropped) {
  ASSERT_TRUE(server_.Start());
  Serve(kFeed);
  Database& db = ctx.ProjectDatabase;
  const std::int64_t gone = Subscribe(server_.Url("/club.ics"), "Gone");
  const std::int64_t kept = Subscribe(server_.Url("/club.ics?copy=2"), "Kept");
  // A person removes it while the feeds are fetched (the window is pumped meanwhile).
  const auto removeOnce = [&](std::int64_t id) {
    // The hook keeps trying the removal on each pump until it succeeds, then does nothing. This
    // way the subscription disappears exactly once, mid-fetch.
    host_.onPump = [&db, id, done = false](int) mutable {
      if (!done) done = RemoveSubscription(db, id);
    };
  };
  removeOnce(gone);
  EXPECT_EQ(RefreshAndShow(), kFirstDays) << "the events of Kept only";
  // The removed subscription can no longer be read.
  EXPECT_FALSE(ReadSubscription(db, gone));
  EXPECT_EQ(Stored(kept).eventCount, 3);
  // Counts the subscribed events plus any exceptions whose event is gone. A failed query gives -1
  // and so spoils the count.
  const auto rows = [&] {
    return db.QueryInt("SELECT count(*) FROM \"subscribed events\"").value_or(-1) +
           db.QueryInt("SELECT count(*) FROM \"subscribed exceptions\" WHERE \"event id\" NOT IN "
                       "(SELECT \"Event ID\" FROM \"subscribed events\")")
               .value_or(-1);
  };
  // 3 is the three events of Kept: none are stored under Gone and no exceptions are left without
  // their event.
  EXPECT_EQ(rows(), 3) << "nothing stored under the removed one";
  EXPECT_NE(Log().find("The subscription \"Gone\" (" + server_.Url("/club.ics") +
                       ") was removed while its feed was fetched; what came was dropped."),
            std::string::npos);

  removeOnce(kept);
  EXPECT_EQ(RefreshSubscription(ctx, kept),
            "Dropped: the subscription was removed while its feed was fetched.");
  EXPECT_EQ(rows(), 0);
  // Clears the hook so later pumps remove nothing and no longer use db.
  host_.onPump = nullptr;
}

TEST_F(Subscriptions, EverySpellingOfAnAddressIsTheSameSubscription) {
  ASSERT_TRUE(server_.Start());
  Serve(kFeed);
  const std::string address = server_.Url("/club.ics");
  const std::string port = address.substr(17, address.find('/', 17) - 17);  // http://127.0.0.1:
  Subscribe(address);
  // Each entry is another way of writing the same address: scheme letter case, dot segments, an
  // empty query, a fragment, and hex, decimal, octal and short forms of the loopback host.
  const std::string spellings[] = {
      "HTTP://127.0.0.1:" + port + "/club.ics",        "http://127.0.0.1:" + port + "/./club.ics",
      "http://127.0.0.1:" + port + "/a/../club.ics",   "http://127.0.0.1:" + port + "/club.ics?",
      "http://127.0.0.1:" + port + "/club.ics#march",  "http://0x7f000001:" + port + "/club.ics",
      "http://2130706433:" + port + "/club.ics",       "http://0177.0.0.1:" + port + "/club.ics",
      "http://127.1:" + port + "/club.ics",
  };
  for (const std::string& spelling : spellings) {
    const SubscribeResult again = qc::Subscribe(ctx, spelling, "");
    EXPECT_FALSE(again.ok) << spelling;
    // The refusal names the address in its normalised form, not in the spelling that was given.
    EXPECT_EQ(again.message, "The calendar already subscribes to " + address + ".");
  }
  EXPECT_EQ(RefreshAndShow(), kFirstDays) << "each event once";

  // A spelling stored as it was given (before addresses were normalised) is found as well.
  ASSERT_TRUE(qc::Unsubscribe(ctx, spellings[6]).ok);
  // AddSubscription stores the raw spelling with "/./" as it is, without normalising it.
  AddSubscription(ctx.ProjectDatabase, spellings[1], "League");
  EXPECT_EQ(qc::Subscribe(ctx, address, "").message,
            "The calendar already subscribes to " + address + ".");
  // An uppercase-scheme spelling must still find the raw stored row, after which no subscription
  // is left.
  EXPECT_TRUE(qc::Unsubscribe(ctx, spellings[0]).ok);
  EXPECT_TRUE(ReadSubscriptions(ctx.ProjectDatabase).empty());
}

TEST(FeedAddress, OneTextForEverySpellingAndShownWithoutLoginOrQuery) {
  struct Case {
    const char* address;
    const char* fetched;  // nullptr: refused
    const char* shownOrWhy;
  };
  // The cases show several rules. webcal becomes https. A login, query and fragment stay in the
  // fetched address (except the fragment, which is dropped) but not in the shown one. Host letter
  // case and default ports go, so port 80 is dropped for http and 443 for webcal, while port 80 on
  // https is kept. An empty path becomes "/". IPv6 addresses are compressed and lowercased.
  const Case cases[] = {
      {"http://example.org/club.ics", "http://example.org/club.ics", "http://example.org/club.ics"},
      {"webcal://ann:pw@example.org/cal.ics?token=abc#top",
       "https://ann:pw@example.org/cal.ics?token=abc", "https://example.org/cal.ics"},
      {" HTTPS://Example.ORG:8443/a%20b.ics ", "https://example.org:8443/a%20b.ics",
       "https://example.org:8443/a%20b.ics"},
      {"http://Example.org:80/a/./b/../c.ics?", "http://example.org/a/c.ics",
       "http://example.org/a/c.ics"},
      {"webcal://example.org:443/c.ics", "https://example.org/c.ics", "https://example.org/c.ics"},
      {"https://example.org:80/c.ics", "https://example.org:80/c.ics", "https://example.org:80/c.ics"},
      {"http://example.org", "http://example.org/", "http://example.org/"},
      {"http://0x7f000001:8080/c.ics", "http://127.0.0.1:8080/c.ics", "http://127.0.0.1:8080/c.ics"},
      {"http://[0:0:0:0:0:0:0:1]:80/c.ics", "http://[::1]/c.ics", "http://[::1]/c.ics"},
      {"http://[FE80::1]/c.ics", "http://[fe80::1]/c.ics", "http://[fe80::1]/c.ics"},
      {"http://example.org/a b.ics", nullptr, "it is not a valid web address"},
      {"http://example.org/a\nb.ics", nullptr, "it is not a valid web address"},
      {"ftp://example.org/club.ics", nullptr, "it is not an http, https or webcal address"},
      {"club.ics", nullptr, "it is not an http, https or webcal address"},
      {"http://", nullptr, "it is not a valid web address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    std::string why;
    // Each case checks one of two outcomes: an address is returned, or why is filled in.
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
