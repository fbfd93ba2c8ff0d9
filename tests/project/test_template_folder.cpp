/*
 * Checks how template folders are validated and resolved, then checks the default template that
 * the build places in the program folder. The first fixture gives each test a temporary home, a
 * Context and a scripted host. MakeTemplate fills a folder below that home with the required
 * skeletons and the optional graphics, leaving out any names it is told to omit. Tests pass such
 * folders to ValidateTemplate and ResolveTemplateFolder, then check the result, the log file and
 * any message that reached the host. The second fixture points the context at the built
 * template/default/ folder and inspects its INI sections, HTML markers and GIF headers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/host.h"
#include "project/context.h"
#include "project/template_folder.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// A folder missing any of these is not a template at all; missing optional files only mark a
// template incomplete.
const std::vector<std::string> kRequired = {"template.ini", "day.dat", "month.dat"};

// One scrolling month skeleton, 11 button graphics and 12 month graphics: 24 files.
std::vector<std::string> OptionalFiles() {
  std::vector<std::string> files = {"scrmonth.dat"};
  for (const char* name : {"gohome", "dayback", "gotop", "today", "todayx", "viewcal", "viewnext",
                           "viewprev", "viewscroll", "monthback", "monthscroll"})
    files.push_back(std::string(name) + ".gif");
  for (int month = 1; month <= 12; ++month)
    files.push_back("monthgraphic" + std::to_string(month) + ".gif");
  return files;
}

class TemplateFolderTest : public ::testing::Test {
 protected:
  TemplateFolderTest() { test::UseHome(ctx, home); }

  // A template folder below home holding every file but those in missing.
  std::string MakeTemplate(const std::string& relative,
                           const std::vector<std::string>& missing = {}) {
    const std::string folder = home / relative;
    std::vector<std::string> files = kRequired;
    for (const auto& name : OptionalFiles()) files.push_back(name);
    for (const auto& name : files) {
      if (std::find(missing.begin(), missing.end(), name) == missing.end())
        test::WriteFile(fs::path(folder) / name, "x");
    }
    // Created after the writes so that the folder exists even when every file is listed as
    // missing.
    fs::create_directories(folder);
    return folder;
  }

  // Read afresh from the log file on each call, so it holds every line written so far.
  std::string Log() const { return test::ReadFile(ctx.app.LogFilePath); }

  // The exact text the host must receive: the stored folder, the project path and the folder used
  // instead.
  std::string Warning(const std::string& stored, const std::string& effective) const {
    return "The template (" + stored + ") referred to in this calendar (" + ctx.app.ProjectPath +
           ") is no longer present, corrupt, incomplete, or resides outside of the Quillion "
           "Creator application directory.\n\nThe template for this calendar will revert to "
           "the template " +
           effective +
           ". This change will not be permanent until the 'Calendar Preferences' screen is "
           "displayed. Any custom color and graphic settings you have specified for this "
           "calendar will not be lost due to this change.";
  }

  // Members are constructed in declaration order and destroyed in reverse. ScopedHost comes last
  // because it takes ctx and host, and it is undone before either of them goes.
  test::TempHome home;
  Context ctx;
  ScriptedHost host;
  ScopedHost scopedHost{ctx, host};
};

TEST_F(TemplateFolderTest, CompleteTemplateValidatesWithOrWithoutTrailingSeparator) {
  const std::string folder = MakeTemplate("template/club/");
  EXPECT_TRUE(ValidateTemplate(ctx, folder));
  EXPECT_TRUE(ValidateTemplate(ctx, home / "template/club"));
  // Log lines end in CRLF.
  EXPECT_NE(Log().find("Validating template " + folder + ".\r\n"), std::string::npos);
  EXPECT_NE(Log().find("Template " + folder + " validated.\r\n"), std::string::npos);
  EXPECT_EQ(Log().find("Some or all graphics"), std::string::npos);
}

TEST_F(TemplateFolderTest, MissingOptionalFilesOnlyMarkTheTemplateIncomplete) {
  for (const auto& missing : std::vector<std::vector<std::string>>{
           {"scrmonth.dat"}, {"monthgraphic12.gif"}, OptionalFiles()}) {
    SCOPED_TRACE(missing.front());
    // Clears the previous run's folder so that the files listed as missing are really absent.
    fs::remove_all(home / "template");
    const std::string folder = MakeTemplate("template/club/", missing);
    EXPECT_TRUE(ValidateTemplate(ctx, folder));
    EXPECT_NE(Log().find("Template " + folder +
                         " validated. Some or all graphics are missing in this template.\r\n"),
              std::string::npos);
  }
}

TEST_F(TemplateFolderTest, MissingRequiredFileOrFolderIsNotATemplate) {
  for (const auto& name : kRequired) {
    SCOPED_TRACE(name);
    fs::remove_all(home / "template");
    // Validation fails whichever required file is missing.
    EXPECT_FALSE(ValidateTemplate(ctx, MakeTemplate("template/club/", {name})));
    // A folder in the file's place is no skeleton either.
    fs::create_directories(home / ("template/club/" + name));
    EXPECT_FALSE(ValidateTemplate(ctx, home / "template/club/"));
  }
  const std::string before = Log();
  EXPECT_FALSE(ValidateTemplate(ctx, home / "template/gone/"));
  EXPECT_FALSE(ValidateTemplate(ctx, ""));
  EXPECT_FALSE(ValidateTemplate(ctx, "   "));
  // A folder that is gone, an empty path or a blank path adds no line to the log, unlike a folder
  // that exists but is incomplete.
  EXPECT_EQ(Log(), before) << "a folder that does not exist is not even looked at";
}

// A folder counts only if, once "." and ".." are resolved, it lies strictly below the template
// root. The root itself, a sibling that shares the root's name as a prefix, and a complete
// template reached by climbing out all fail. A deeper folder, even one reached by a roundabout
// path, passes.
TEST_F(TemplateFolderTest, OnlyFoldersStrictlyInsideTheTemplateRootAreTemplates) {
  MakeTemplate("template/");
  MakeTemplate("elsewhere/club/");
  MakeTemplate("template-old/club/");
  MakeTemplate("template/group/club/");
  struct Case {
    std::string folder;
    bool valid;
  };
  const std::vector<Case> cases = {
      {home / "template/", false},                       // the root itself
      {home / "template", false},                        // the root without its separator
      {home / "elsewhere/club/", false},                 // a complete template elsewhere
      {home / "template-old/club/", false},              // a sibling sharing the root's prefix
      {home / "template/group/../../elsewhere/club/", false},  // climbs out of the root
      {home / "template/./", false},                     // the root in disguise
      {home / "template/group/club/", true},              // deeper inside is fine
      {home / "template//group/../group/club/", true},   // a roundabout way inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(ValidateTemplate(ctx, c.folder), c.valid);
  }
}

#if !defined(_WIN32) && !defined(__APPLE__)
// Built only where letter case counts in paths; "Template" is not the root "template".
TEST_F(TemplateFolderTest, AFolderDifferingFromTheRootInLetterCaseIsOutsideIt) {
  const std::string folder = MakeTemplate("Template/club/");
  EXPECT_FALSE(ValidateTemplate(ctx, folder));
}
#endif

TEST_F(TemplateFolderTest, BlankOrUsableStoredFolderIsUsedWithoutWarning) {
  MakeTemplate("template/club/");
  ctx.app.ProjectPath = home / "club.qlf";
  EXPECT_EQ(ResolveTemplateFolder(ctx, ""), ctx.app.DefaultTemplateFolder);
  EXPECT_EQ(ResolveTemplateFolder(ctx, "  "), ctx.app.DefaultTemplateFolder);
  EXPECT_EQ(ResolveTemplateFolder(ctx, home / "template/club/"), home / "template/club/");
  // A usable folder is returned with a trailing separator whether or not the stored value had one.
  EXPECT_EQ(ResolveTemplateFolder(ctx, home / "template/club"), home / "template/club/");
  EXPECT_TRUE(host.entries.empty());
}

// Each case must produce exactly one warning with an empty title and the warning icon. The folder
// used is chosen this way: a stored folder from another installation, even a Windows path, maps to
// the template of the same last name under this root. When no such template exists here, or the
// stored folder is gone or broken, the default template is used.
TEST_F(TemplateFolderTest, UnusableStoredFolderFallsBackWithAWarning) {
  MakeTemplate("template/club/");
  MakeTemplate("template/broken/", {"month.dat"});
  MakeTemplate("elsewhere/club/");
  MakeTemplate("elsewhere/chess/");
  ctx.app.ProjectPath = home / "club.qlf";
  const std::string club = home / "template/club/";
  const std::string fallback = ctx.app.DefaultTemplateFolder;
  struct Case {
    std::string stored;
    std::string effective;
  };
  const std::vector<Case> cases = {
      // Another installation's folder: the template of the same name here.
      {"/old/install/template/club/", club},
      {"/old/install/template/club", club},
      {"C:\\Program Files\\Quillion\\template\\club\\", club},
      // A complete template outside the root is never used as it stands.
      {home / "elsewhere/club/", club},
      {home / "elsewhere/chess/", fallback},
      {home / "template/club/../../elsewhere/chess/", fallback},
      {home / "template/club/..", fallback},
      // Gone, or present without a required skeleton: the default template.
      {home / "template/gone/", fallback},
      {home / "template/broken/", fallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Cleared for each case so that the single-warning check counts only this case.
    host.entries.clear();
    EXPECT_EQ(ResolveTemplateFolder(ctx, c.stored), c.effective);
    ASSERT_EQ(host.entries.size(), 1u);
    EXPECT_EQ(host.entries[0].text, Warning(c.stored, c.effective));
    EXPECT_EQ(host.entries[0].title, "");
    EXPECT_EQ(host.entries[0].icon, Icon::Warning);
  }
  // The warning is written to the log as well.
  EXPECT_NE(Log().find("The template (" + home / "template/gone/" +
                       ") referred to in this calendar"),
            std::string::npos);
}

// The default template as the build places it in the program folder.
class BuiltDefaultTemplateTest : public ::testing::Test {
 protected:
  BuiltDefaultTemplateTest() {
    test::UseHome(ctx, home);
    // Points at the template folder of the built program folder, with the trailing separator that
    // the folder paths above carry.
    ctx.app.TemplateFolder = (test::BuiltAppDir() / "template").string() + "/";
    ctx.app.DefaultTemplateFolder = ctx.app.TemplateFolder + "default/";
  }

  std::string Read(const std::string& name) const {
    return test::ReadFile(fs::path(ctx.app.DefaultTemplateFolder) / name);
  }

  test::TempHome home;
  Context ctx;
};

TEST_F(BuiltDefaultTemplateTest, IsACompleteTemplate) {
  EXPECT_TRUE(ValidateTemplate(ctx, ctx.app.DefaultTemplateFolder));
  EXPECT_NE(test::ReadFile(ctx.app.LogFilePath)
                .find("Template " + ctx.app.DefaultTemplateFolder + " validated.\r\n"),
            std::string::npos);
}

// Section "name" of a small INI text as key -> value.
std::map<std::string, std::string> IniSection(const std::string& text, const std::string& name) {
  std::map<std::string, std::string> values;
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    // Strips the CR of a CRLF line so that headers still match and values carry no trailing CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      // Each header switches the reading on or off, so lines before any header and lines in other
      // sections are ignored.
      inside = line == "[" + name + "]";
    } else if (const auto eq = line.find('='); inside && eq != std::string::npos) {
      // The key is the text before the first '='; the value is everything after it, and a repeated
      // key keeps its last value.
      values[line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return values;
}

TEST_F(BuiltDefaultTemplateTest, SettingsNameEveryColourAndShippedGraphic) {
  const std::string ini = Read("template.ini");
  const auto colours = IniSection(ini, "Color");
  // Every transparency entry must read False, and every other colour must be six uppercase hex
  // digits.
  EXPECT_EQ(colours.size(), 21u);
  for (const auto& [key, value] : colours) {
    SCOPED_TRACE(key);
    if (key.ends_with("Transparent")) {
      EXPECT_EQ(value, "False");
    } else {
      EXPECT_EQ(value.size(), 6u);
      EXPECT_EQ(value.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
  }
  const auto graphics = IniSection(ini, "Graphics");
  EXPECT_EQ(graphics.size(), 23u);
  for (const auto& [key, value] : graphics) {
    SCOPED_TRACE(key);
    // Each graphic named in the settings must exist as a file in the default template and start
    // with a GIF89a header.
    EXPECT_TRUE(fs::is_regular_file(fs::path(ctx.app.DefaultTemplateFolder) / value));
    EXPECT_EQ(Read(value).substr(0, 6), "GIF89a");
  }
}

TEST_F(BuiltDefaultTemplateTest, SkeletonsHoldTheMarkersAndScriptsThePagesNeed) {
  const std::vector<std::string> everywhere = {"<!-- Header Data -->", "<!-- Footer Data -->",
                                               "<!-- Head Data -->",   "<!-- Body Data -->",
                                               "<!-- Calendar Data -->", "<!-- Logo -->"};
  struct Skeleton {
    std::string name;
    std::vector<std::string> more;
  };
  const std::vector<Skeleton> skeletons = {
      {"month.dat", {"<-- Pop Up Width -->", "function dispEvent(", "function selectaplace("}},
      {"scrmonth.dat", {"<-- Pop Up Width -->", "function dispEvent(", "function selectaplace("}},
      {"day.dat", {"function closewindow("}},
  };
  for (const auto& s : skeletons) {
    SCOPED_TRACE(s.name);
    const std::string text = Read(s.name);
    for (const auto& marker : everywhere) EXPECT_NE(text.find(marker), std::string::npos) << marker;
    for (const auto& marker : s.more) EXPECT_NE(text.find(marker), std::string::npos) << marker;
    EXPECT_NE(text.find("charset=utf-8"), std::string::npos);
    // The head data belongs in HEAD; the body tag is written by the generator.
    const auto head = text.find("<!-- Head Data -->");
    EXPECT_LT(text.find("<HEAD>"), head);
    EXPECT_LT(head, text.find("</HEAD>"));
    EXPECT_LT(text.find("</HEAD>"), text.find("<!-- Body Data -->"));
    // No body tag at all may appear in a skeleton, because the generator writes it.
    EXPECT_EQ(text.find("<BODY"), std::string::npos);
    if (s.name != "day.dat") {
      // The month drop-down is written without a form of its own.
      const auto calendar = text.find("<!-- Calendar Data -->");
      // The month drop-down written at the calendar marker must sit inside the skeleton's own
      // FORM.
      EXPECT_LT(text.find("<FORM"), calendar);
      EXPECT_LT(calendar, text.find("</FORM>"));
    }
  }
}

TEST_F(BuiltDefaultTemplateTest, FixedGraphicsAreGifsOfTheirSize) {
  struct Graphic {
    std::string name;
    int width, height;
  };
  // se.dat is checked as a GIF despite its name.
  for (const auto& g : std::vector<Graphic>{{"clear.gif", 1, 1}, {"gray.gif", 1, 1},
                                            {"se.dat", 88, 31}}) {
    SCOPED_TRACE(g.name);
    const std::string data = test::ReadFile(test::BuiltAppDir() / g.name);
    // At least 10 bytes, so that the header bytes read below are in range.
    ASSERT_GE(data.size(), 10u);
    EXPECT_EQ(data.substr(0, 6), "GIF89a");
    // In a GIF, bytes 6 and 7 hold the width, low byte first; 88, for example, is stored as 0x58
    // then 0x00. Bytes 8 and 9 hold the height the same way.
    EXPECT_EQ(static_cast<unsigned char>(data[6]) | static_cast<unsigned char>(data[7]) << 8,
              g.width);
    EXPECT_EQ(static_cast<unsigned char>(data[8]) | static_cast<unsigned char>(data[9]) << 8,
              g.height);
    EXPECT_EQ(data.back(), ';') << "a GIF ends with its trailer";
  }
}

}  // namespace
}  // namespace qc
