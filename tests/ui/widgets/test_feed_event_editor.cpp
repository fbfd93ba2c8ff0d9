// An event of a subscribed feed in the real event editor: shown with where it comes from,
// its controls and New disabled, and OK closing it without writing anything. Photographed
// when QC_SCREENSHOT_DIR is set.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "demo_window_test.h"
#include "project/event_store.h"
#include "project/subscriptions.h"
#include "ui/event_editor/event_editor_view.h"
#include "ui/month/event_small_views.h"
#include "ui/month/month_window.h"

namespace qc::test {
namespace {

using FeedEventEditorTest = DemoWindowTest;

// Adds a subscription holding a single feed event, then opens that event in the real editor.
TEST_F(FeedEventEditorTest, ShowsWhereTheEventComesFromAndSavesNothing) {
  Database& db = ctx.ProjectDatabase;
  const std::int64_t league = AddSubscription(db, "https://league.example.org/fixtures.ics", "League");
  SubscribedEvent final;
  final.row.FullName = "Cup final against Riverside Rowing Club";
  final.row.CalName = "Cup final";
  final.row.Location = "National Water Sports Centre";
  final.row.WhenDate = DateSerial(2024, 3, 23);
  final.row.UseStartTime = true;
  final.row.StartTime = 14.0 / 24;
  ReplaceSubscribedEvents(db, league, {final});
  // The count of the project's own events; opening the feed event and pressing OK must leave it
  // unchanged.
  const std::int64_t own = CountEvents(db);

  MonthWindow view(ctx);
  QtEventDialogs dialogs(ctx, view, window_.get());
  EditorRequest request;
  // Only one subscribed event exists, so this query yields the id of the final.
  request.editEventId =
      static_cast<std::int32_t>(db.QueryInt("SELECT \"Event ID\" FROM \"subscribed events\"").value_or(0));
  request.activeDate = final.row.WhenDate;
  EventEditorView editor(ctx, dialogs, &view, request, window_.get());
  editor.ShowState();
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));

  auto* note = editor.findChild<QLabel*>("readOnlyNote");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  // The note names the subscription as "League", the name it was added with.
  EXPECT_EQ(note->text().toStdString(), "This event comes from League; change it at its source.");
  auto* tabs = editor.findChild<QTabWidget*>("SSTab1");
  // Tab 0 is disabled, so its fields cannot be edited.
  EXPECT_FALSE(tabs->widget(0)->isEnabled());
  EXPECT_FALSE(editor.findChild<QPushButton*>("Command3")->isEnabled()) << "New";
  EXPECT_FALSE(editor.findChild<QPushButton*>("Command4")->isEnabled()) << "Copy To";
  if (const char* folder = std::getenv("QC_SCREENSHOT_DIR")) {
    EXPECT_TRUE(editor.grab().save(QString(folder) + "/editor-feed-event.png"));
  }

  // Command1 is OK.
  QTest::mouseClick(editor.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  EXPECT_FALSE(editor.isVisible()) << "OK closes it";
  EXPECT_EQ(CountEvents(db), own);
  // The subscription still holds its single event after the editor closes.
  EXPECT_EQ(ReadSubscriptions(db).front().eventCount, 1);
}

}  // namespace
}  // namespace qc::test
