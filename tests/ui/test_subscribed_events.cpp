// Events of a subscribed feed in the month view and the event editor: shown as the
// calendar's own are, opened read-only, and left alone by every command that changes
// events; and the Subscriptions page of the calendar preferences.
#include <gtest/gtest.h>

#include "../importexport/feed_test_server.h"
#include "event_fixture.h"
#include "project/subscriptions.h"
#include "ui/preferences/subscriptions_page.h"

namespace qc::test {
namespace {

// The same read-only note is expected for the recurring event and for the single event of the feed
// named League.
constexpr const char* kNote = "This event comes from League; change it at its source.";

class SubscribedEventsTest : public EventTest {
 protected:
  void SetUp() override {
    // The feed holds a repeating Training, shown on 5 and 19 March and left out on the 12th by its
    // exception, and a Cup final on 23 March. The calendar's own Regatta shares that day.
    EventTest::SetUp();
    Database& db = ctx.ProjectDatabase;
    league_ = AddSubscription(db, "https://league.example.org/fixtures.ics", "League");
    SubscribedEvent training{RuleBuilder(5, "2024-03-05", 1, 0, 0, "3").row, {}};
    training.row.FullName = "Training in full";
    training.row.CalName = "Training";
    training.exceptions.push_back({0, Day("2024-03-12"), false, 0});
    SubscribedEvent final;
    final.row.FullName = final.row.CalName = "Cup final";
    final.row.WhenDate = Day("2024-03-23");
    ASSERT_TRUE(ReplaceSubscribedEvents(db, league_, {training, final}));
    AddSingle("2024-03-23", "Regatta");
    view.DisplayMonth(3, 2024);
  }

  std::int32_t FeedId(const std::string& calName) {
    // Returns the id of the first line showing the bulleted name anywhere in the month. It reports
    // a failure and returns 0 when no line shows it.
    for (const DayCell& cell : view.model().cells)
      for (const DayLine& line : cell.lines)
        if (line.name == Bullet(calName)) return line.eventId;
    ADD_FAILURE() << calName << " is not shown";
    return 0;
  }

  std::int64_t league_ = 0;
};

TEST_F(SubscribedEventsTest, AppearOnTheirDaysAsTheCalendarsOwnAndGoWhenHidden) {
  EXPECT_EQ(NamesOn(5), std::vector<std::string>{Bullet("Training")});
  EXPECT_TRUE(NamesOn(12).empty()) << "an exception date";
  EXPECT_EQ(NamesOn(19), std::vector<std::string>{Bullet("Training")});
  // The feed event and the calendar's own event share the day, with the Cup final listed first.
  EXPECT_EQ(NamesOn(23), (std::vector<std::string>{Bullet("Cup final"), Bullet("Regatta")}));
  EXPECT_TRUE(IsSubscribedEventId(FeedId("Cup final")));

  SetSubscriptionShown(ctx.ProjectDatabase, league_, false);
  // The month must be displayed again before a hidden subscription disappears from it.
  view.DisplayMonth(3, 2024);
  EXPECT_TRUE(NamesOn(5).empty());
  EXPECT_EQ(NamesOn(23), std::vector<std::string>{Bullet("Regatta")});
}

TEST_F(SubscribedEventsTest, OpenReadOnlyAndNoCommandChangesThem) {
  const std::int32_t id = FeedId("Training");
  // Pressing a feed event starts no drag. Its menu opens with every item that would change an
  // event turned off.
  const PressResponse shifted = ops.Press({CellOf("2024-03-19"), 1, MouseButton::Left, true});
  EXPECT_FALSE(shifted.startDrag);
  const EventMenuState& m = ops.menu();
  EXPECT_TRUE(m.open);
  for (bool item : {m.cut, m.copy, m.remove, m.rename, m.copyTo, m.moveTo}) EXPECT_FALSE(item);
  // Renaming is refused, and Delete and Cut on a feed event neither act nor show a message.
  EXPECT_FALSE(ops.BeginRename());
  ops.Delete();
  ops.Cut();
  EXPECT_TRUE(host_.entries.empty());

  EditorRequest request;
  request.editEventId = id;
  request.activeDate = Day("2024-03-19");
  EventEditor editor(ctx, dialogs, &view, request);
  editor.Open();
  EXPECT_EQ(editor.readOnlyNote(), kNote);
  EXPECT_EQ(editor.details.fullName, "Training in full");
  EXPECT_TRUE(editor.recurrence.recurring);
  EXPECT_EQ(editor.recurrence.exceptions.size(), 1u);
  EXPECT_FALSE(editor.CopyToEnabled());
  editor.details.fullName = "Changed";
  // OK still closes the editor, but nothing is saved and the changed name is dropped.
  EXPECT_TRUE(editor.Ok()) << "OK closes the window";
  EXPECT_FALSE(editor.savedEventId());

  // CountEvents sees only the calendar's own events, so the feed's events are not copied into
  // them.
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 1) << "only the calendar's own Regatta";
  request.editEventId = FeedId("Cup final");
  EventEditor single(ctx, dialogs, &view, request);
  single.Open();
  EXPECT_EQ(single.readOnlyNote(), kNote);
  EXPECT_FALSE(single.CopyToEnabled()) << "a single event as well";
  // Even when CopyTo is called while disabled, no picker opens.
  single.CopyTo();
  EXPECT_TRUE(dialogs.pickCaptions.empty());
  // The feed row and its single exception remain in the database unchanged after all of the above.
  EXPECT_EQ(ReadSubscribedEvent(ctx.ProjectDatabase, id)->row.FullName, "Training in full");
  EXPECT_EQ(ReadAllExceptions(ctx.ProjectDatabase, ExceptionTable::Subscribed).at(id).size(), 1u);
  view.DisplayMonth(3, 2024);
  EXPECT_EQ(NamesOn(19), std::vector<std::string>{Bullet("Training")});
}

TEST_F(SubscribedEventsTest, SubscriptionsPageAddsNamesSwitchesFetchesAndRemoves) {
  SubscriptionsPage page(ctx);
  ASSERT_EQ(page.rows().size(), 1u);
  EXPECT_EQ(page.rows()[0].address, "https://league.example.org/fixtures.ics");
  EXPECT_EQ(page.rows()[0].events, 2);
  EXPECT_EQ(page.rows()[0].lastFetch, "Never fetched.");

  EXPECT_FALSE(page.Add("ftp://example.org/x.ics", ""));
  ASSERT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Unable to subscribe to ftp://example.org/x.ics: it is not an "
                                     "http, https or webcal address."});

  FeedTestServer server(home_.path() / "site");
  ASSERT_TRUE(server.Start());
  const std::string address = server.Url("/holidays.ics");
  server.Stop();  // nobody answers
  // A subscription is added even when nobody answers. With no name given, the host of the address
  // becomes the name.
  ASSERT_TRUE(page.Add(address, ""));
  ASSERT_EQ(page.rows().size(), 2u);
  EXPECT_EQ(page.rows()[1].name, "127.0.0.1");
  page.Rename(1, "  Holidays ");
  // Names are trimmed, and a rename to blank is ignored, so the name stays "Holidays".
  page.Rename(1, " ");
  EXPECT_EQ(page.rows()[1].name, "Holidays");
  page.SetShown(1, false);
  EXPECT_FALSE(page.rows()[1].shown);
  EXPECT_EQ(page.status(), "\"Holidays\" is no longer shown.");

  page.FetchNow(1);
  EXPECT_TRUE(page.status().starts_with("\"Holidays\": Failed: no answer (")) << page.status();
  EXPECT_TRUE(page.rows()[1].lastFetch.ends_with("; there is no copy of it yet.")) << page.rows()[1].lastFetch;

  // The first removal is answered No and keeps the row. The second is answered Yes, removes it,
  // and its events go from the month.
  host_.ScriptAnswers({Answer::No, Answer::Yes});
  EXPECT_FALSE(page.Remove(0));
  EXPECT_TRUE(page.Remove(0));
  EXPECT_EQ(host_.entries.back().text,
            "Remove the subscription \"League\" and its 2 events from this calendar?");
  ASSERT_EQ(page.rows().size(), 1u);
  view.DisplayMonth(3, 2024);
  EXPECT_TRUE(NamesOn(5).empty());
}

TEST_F(SubscribedEventsTest, FetchNowIsOffWhileItsFetchRuns) {
  FeedTestServer server(home_.path() / "site");
  ASSERT_TRUE(server.Start());
  WriteFile(server.root() / "holidays.ics",
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:h@council\r\n"
            "DTSTART;VALUE=DATE:20240329\r\nSUMMARY:Good Friday\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  SubscriptionsPage page(ctx);
  ASSERT_TRUE(page.Add(server.Url("/holidays.ics"), "Holidays"));
  // The window is pumped while the feed is fetched: a second click there comes to nothing.
  std::vector<bool> offMeanwhile;
  // The window is pumped while the fetch runs. Each pump records whether Fetch Now is off, and the
  // first pump also tries a second fetch, which must do nothing.
  host_.onPump = [&](int) {
    offMeanwhile.push_back(!page.CanFetchNow());
    if (offMeanwhile.size() == 1) page.FetchNow(1);
  };
  EXPECT_TRUE(page.CanFetchNow());
  page.FetchNow(1);
  host_.onPump = nullptr;
  ASSERT_FALSE(offMeanwhile.empty());
  EXPECT_EQ(offMeanwhile, std::vector<bool>(offMeanwhile.size(), true));
  EXPECT_TRUE(page.CanFetchNow());
  EXPECT_EQ(page.status(), "\"Holidays\": Fetched: 1 event.");
  // The server saw one request, so the fetch attempted during the pump was not sent.
  EXPECT_EQ(server.Requests(), "/holidays.ics | 200\n") << "fetched once";
}

}  // namespace
}  // namespace qc::test
