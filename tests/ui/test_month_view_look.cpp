// The main window's look around the month: its background, the bars' transparency, the
// Current Month item, and the plain word for commands that come later.
#include <gtest/gtest.h>

#include "month_view_fixture.h"
#include "ui/month/main_window_look.h"

namespace qc::test {
namespace {

using Kind = MainBackground::Kind;

TEST_F(MonthViewTest, BackgroundIsThePictureTheBodyColourOrTheSystemColour) {
  WriteFile(home_ / "tile.GIF", "GIF89a");
  WriteFile(home_ / "tile.png", "png");
  struct Case {
    bool tile;
    std::string picture;
    Kind kind;
    bool gif;
  } cases[] = {
      {false, home_ / "tile.png", Kind::ButtonFace, false},
      {true, "", Kind::Color, false},
      {true, home_ / "missing.png", Kind::Color, false},
      {true, home_ / "tile.GIF", Kind::Picture, true},
      {true, home_ / "tile.png", Kind::Picture, false},
  };
  // This is set once before the loop, so every Color case compares against the same body colour.
  ctx.CalendarPreferences.BodyBackgroundColor = 0x123456;
  for (const Case& c : cases) {
    // This labels any failure with the picture path of the case being checked.
    SCOPED_TRACE(c.picture);
    ctx.UserSettings.TileMainForm = c.tile;
    ctx.CalendarPreferences.MainBackgroundPicture = c.picture;
    const MainBackground background = ChooseMainBackground(ctx);
    EXPECT_EQ(background.kind, c.kind);
    EXPECT_EQ(background.gif, c.gif);
    // Colour is checked only for Color cases and path only for Picture cases. The other fields are
    // not compared for the other kinds.
    if (c.kind == Kind::Color) {
      EXPECT_EQ(background.color, 0x123456);
    }
    if (c.kind == Kind::Picture) {
      EXPECT_EQ(background.path, c.picture);
    }
  }
}

// Each warning becomes its own host entry in call order. Only the GIF variant adds the closing
// sentence about the GIF 89A format, and both use the Warning icon.
TEST_F(MonthViewTest, BackgroundWarningsSpeakPlainly) {
  WarnGifBackground(ctx, "/pics/back.gif");
  WarnBackground(ctx, "/pics/back.png");
  // ASSERT stops the test before the entries are indexed if the count is not two.
  ASSERT_EQ(host_.entries.size(), 2u);
  EXPECT_EQ(host_.entries[0].text,
            "Error displaying form background image for (/pics/back.gif).  If this graphic "
            "displays properly in your browser you can continue to use it with no problem, "
            "however, a preview of this image is not possible.  To enable a preview of this "
            "image please ensure your graphic is save in the GIF 89A format.");
  EXPECT_EQ(host_.entries[1].text,
            "Error displaying form background image for (/pics/back.png).  If this graphic "
            "displays properly in your browser you can continue to use it with no problem, "
            "however, a preview of this graphic is not possible.");
  EXPECT_EQ(host_.entries[0].icon, Icon::Warning);
  EXPECT_EQ(host_.entries[1].icon, Icon::Warning);
}

// The two bar flags are copied from the user settings. The Current Month item shows only when
// UseCurrentStartDate is off.
TEST_F(MonthViewTest, BarsFollowTheUserAndCurrentMonthHidesWhenTheCalendarStartsThere) {
  ctx.UserSettings.TransparentButtonBar = false;
  ctx.UserSettings.TransparentStatusBar = true;
  ctx.CalendarPreferences.UseCurrentStartDate = true;
  MainWindowLook look = LookOf(ctx);
  EXPECT_FALSE(look.transparentToolBar);
  EXPECT_TRUE(look.transparentStatusBar);
  EXPECT_FALSE(look.showCurrentMonth);
  ctx.CalendarPreferences.UseCurrentStartDate = false;
  // LookOf is computed again on each call, so the changed preference shows up without any other
  // step.
  EXPECT_TRUE(LookOf(ctx).showCurrentMonth);
}

}  // namespace
}  // namespace qc::test
