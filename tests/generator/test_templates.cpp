// The template list and making a new template from the design on screen.
#include "generator/templates.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/app_state.h"
#include "core/host.h"
#include "core/ini_file.h"
#include "core/text.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh temporary home holding three template folders. The list test shows
// zeta, which lacks scrmonth.dat, still counts as usable, while broken, which also lacks
// month.dat, is left out.
class TemplatesTest : public ::testing::Test {
 protected:
  TemplatesTest() {
    MakeTemplate("default", {"template.ini", "day.dat", "month.dat", "scrmonth.dat", "gohome.gif"});
    MakeTemplate("zeta", {"template.ini", "day.dat", "month.dat"});
    MakeTemplate("broken", {"template.ini", "day.dat"});
  }

  void MakeTemplate(const std::string& name, std::initializer_list<const char*> files) {
    for (const char* file : files)
      WriteFile(home_.path() / "template" / name / file, name + "/" + file);
  }
  // The trailing slash a caller passes, as in "zeta/", matches the form of the folders the code
  // returns, such as result.folder, to which file names are appended directly.
  std::string TemplatePath(const std::string& relative) const {
    return home_ / ("template/" + relative);
  }

  // Members are built in declaration order: ctx is made from home_, and scoped_ from ctx and
  // host_, so reordering them would use a member before it exists.
  TempHome home_;
  HomeContext ctx{home_};
  ScriptedHost host_;
  // While scoped_ lives, messages the code shows for ctx reach host_, where MessageTexts and
  // entries read them.
  ScopedHost scoped_{ctx, host_};
};

TEST_F(TemplatesTest, TheListHoldsTheUsableTemplatesAndNamesTheCurrentOne) {
  // A plain file in the template folder must not show up in the list beside the folders.
  WriteFile(home_.path() / "template/readme.txt", "not a folder");
  const TemplateList list = FillTemplateList(ctx, TemplatePath("zeta/"));
  EXPECT_EQ(list.names, (std::vector<std::string>{"default", "zeta"}));
  EXPECT_EQ(list.current, "zeta");
  // current names the folder passed in; the app's default template folder gives "default".
  EXPECT_EQ(FillTemplateList(ctx, ctx.app.DefaultTemplateFolder).current, "default");
}

TEST_F(TemplatesTest, ANewTemplateTakesTheSkeletonsColoursAndGraphicsShown) {
  CalendarPreferences shown;
  shown.CalendarTitleColor = HexToColor("123456");
  shown.BodyActiveLinkColor = HexToColor("FF0000");
  shown.WeekdayDateBackTransparent = true;
  // A graphic already in the source template is copied with the skeletons and recorded in the ini
  // by its bare file name.
  shown.GoHome = TemplatePath("default/gohome.gif");
  WriteFile(home_.path() / "pictures/Spring.GIF", "spring");
  // A graphic from outside the templates is copied into the new folder under its own name, keeping
  // the case of "Spring.GIF".
  shown.MonthGraphic[3] = home_ / "pictures/Spring.GIF";
  // A graphic whose file does not exist is not copied, yet its file name is still written to
  // template.ini.
  shown.ViewNext = home_ / "pictures/gone.gif";

  // The blanks around the name are trimmed: "  Club Look " gives the name "Club Look" and the
  // folder TemplatePath("Club Look/").
  const CreateTemplateResult result = CreateTemplate(ctx, "  Club Look ", "default", shown);
  ASSERT_EQ(result.status, CreateTemplateResult::Status::Created);
  EXPECT_EQ(result.name, "Club Look");
  EXPECT_EQ(result.folder, TemplatePath("Club Look/"));
  // A created template shows no message at all.
  EXPECT_TRUE(host_.MessageTexts().empty());

  for (const char* skeleton : {"day.dat", "month.dat", "scrmonth.dat"})
    EXPECT_EQ(ReadFile(result.folder + skeleton), std::string("default/") + skeleton);
  EXPECT_EQ(ReadFile(result.folder + "gohome.gif"), "default/gohome.gif");
  EXPECT_EQ(ReadFile(result.folder + "Spring.GIF"), "spring");
  EXPECT_FALSE(fs::exists(result.folder + "gone.gif"));

  const std::string ini = result.folder + "template.ini";
  EXPECT_EQ(ReadIniValue(ini, "Color", "CalendarTitleColor", ""), "123456");
  EXPECT_EQ(ReadIniValue(ini, "Color", "BodyActiveLinkColor", ""), "FF0000");
  // Flags are written as True or False; WeekendDateBackTransparent, left at its default, gives
  // False.
  EXPECT_EQ(ReadIniValue(ini, "Color", "WeekdayDateBackTransparent", ""), "True");
  EXPECT_EQ(ReadIniValue(ini, "Color", "WeekendDateBackTransparent", ""), "False");
  // The "?" default tells a missing key apart from one written empty, as monthback is.
  EXPECT_EQ(ReadIniValue(ini, "Graphics", "gohome", "?"), "gohome.gif");
  EXPECT_EQ(ReadIniValue(ini, "Graphics", "monthgraphic3", "?"), "Spring.GIF");
  EXPECT_EQ(ReadIniValue(ini, "Graphics", "viewnext", "?"), "gone.gif");
  EXPECT_EQ(ReadIniValue(ini, "Graphics", "monthback", "?"), "");
  // The colours come first, in the order the dialog shows them.
  const std::string text = ReadFile(ini);
  EXPECT_LT(text.find("CalendarTitleColor"), text.find("DateTextsColor"));
  EXPECT_LT(text.find("WeekendHeaderBackTransparent"), text.find("WeekendDateColor"));
  EXPECT_LT(text.find("BodyVisitedLinkColor"), text.find("BodyActiveLinkColor"));
  EXPECT_LT(text.find("monthback"), text.find("gotop"));
  // The new folder joins the list at once, beside the two usable templates.
  EXPECT_EQ(FillTemplateList(ctx, result.folder).names,
            (std::vector<std::string>{"Club Look", "default", "zeta"}));
}

TEST_F(TemplatesTest, RefusedNamesLeaveTheTemplateFolderAsItWas) {
  // A plain file where the folder would go makes creating the folder fail, which gives NoFolder.
  WriteFile(home_.path() / "template/blocked", "a file where the folder would go");
  struct Case {
    const char* name;
    CreateTemplateResult::Status status;
    std::string message;
  };
  const std::string taken =
      "A template by that name already exists, please select a unique name for this template.";
  // Names are compared without case. BROKEN is taken although broken is not in the list, so an
  // existing folder blocks a name even when it is not a usable template.
  const Case cases[] = {
      {"Default", CreateTemplateResult::Status::NameTaken, taken},
      {"BROKEN", CreateTemplateResult::Status::NameTaken, taken},
      {"../escape", CreateTemplateResult::Status::BadName,
       "Please enter a template name that is a plain folder name, without '/' or '\\'."},
      {"..", CreateTemplateResult::Status::BadName,
       "Please enter a template name that is a plain folder name, without '/' or '\\'."},
      {"blocked", CreateTemplateResult::Status::NoFolder,
       "Unable to create directory for new template (" + ctx.app.TemplateFolder +
           "blocked).  Please ensure you have write access to this locatoin."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case so each check sees only the single message of that refusal.
    host_.entries.clear();
    EXPECT_EQ(CreateTemplate(ctx, c.name, "default", CalendarPreferences{}).status, c.status);
    EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{c.message});
  }
  // "../escape" would resolve to the home's escape, outside the template folder; its absence shows
  // the refusal created nothing there.
  EXPECT_FALSE(fs::exists(home_.path() / "escape"));
}

}  // namespace
}  // namespace qc::test
