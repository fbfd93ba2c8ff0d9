// The splash window and the About box: what they show, the maker's address as a link, and
// how the About box closes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/app_state.h"
#include "core/user_settings.h"
#include "ui/common/splash_view.h"

namespace qc {
namespace {

TEST(SplashView, ShowsTheVersionAndTheMakersAddressAsALink) {
  AppState app;
  for (const bool about : {false, true}) {
    SplashView window(app, about);
    const auto* version = window.findChild<QLabel*>("version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text().toStdString(), "Version 2002 (Build 103a)");
    const auto* link = window.findChild<QLabel*>("makerAddress");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains(QString("href=\"") + kMakerAddress + "\""));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    // Only the About box can be closed by the person.
    EXPECT_EQ(window.findChild<QPushButton*>("closeButton") != nullptr, about);
    EXPECT_EQ(window.isModal(), about);
  }
}

TEST(SplashView, SpaceClosesTheAboutBox) {
  AppState app;
  SplashView window(app, true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* close = window.findChild<QPushButton*>("closeButton");
  ASSERT_EQ(window.focusWidget(), close);
  QTest::keyClick(close, Qt::Key_Space);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace qc
