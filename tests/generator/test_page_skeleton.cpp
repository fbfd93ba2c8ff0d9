/*
 * Checks the two steps that turn a template into page text. LoadPageSkeleton picks month.dat,
 * scrmonth.dat or day.dat from the template folder by page kind and returns it behind the given
 * header text. When the file cannot be read, it raises a "Template File Missing" warning, reports
 * a line and returns nullopt. MergeSkeleton then replaces exact markers with the PageTexts fields
 * and, where IncludeSettings switch them on for that kind, with header and footer include files.
 * The fixture's ScriptedHost, held in place by scoped, records warnings in host.entries, while
 * ReportedLines collects the reported lines.
 */
#include "generator/page_skeleton.h"

#include <gtest/gtest.h>

#include "core/host.h"
#include "reported_lines.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc {
namespace {

using test::ReportedLines;

class PageSkeletonTest : public ::testing::Test {
 protected:
  // scoped is declared after ctx and host, so both already exist when it is built from them.
  PageSkeletonTest() : scoped(ctx, host) {}
  // Ends in a slash because file names are appended with +; LoadPageSkeleton also finds day.dat
  // when the folder comes without one.
  std::string templateFolder() const { return home / "template/club/"; }
  test::TempHome home;
  test::HomeContext ctx{home};
  ReportedLines reported{ctx};
  ScriptedHost host;
  ScopedHost scoped;
};

TEST_F(PageSkeletonTest, LoadsThePageHeaderAndTheWholeSkeleton) {
  // The length 35 keeps the embedded NUL and the closing tag, and the load must return them byte
  // for byte after the header.
  const std::string skeleton = std::string("<html>\n<!-- Body Data -->\n\0</html>\n", 35);
  test::WriteFile(templateFolder() + "month.dat", skeleton);
  // An empty skeleton still counts as found, so the result is the header alone.
  test::WriteFile(templateFolder() + "scrmonth.dat", "");
  test::WriteFile(templateFolder() + "day.dat", "day");
  EXPECT_EQ(LoadPageSkeleton(PageKind::Monthly, templateFolder(), "<!DOCTYPE>\n", ctx.env()),
            "<!DOCTYPE>\n" + skeleton);
  EXPECT_EQ(LoadPageSkeleton(PageKind::Scrolling, templateFolder(), "H", ctx.env()), "H");
  EXPECT_EQ(LoadPageSkeleton(PageKind::Daily, home / "template/club", "H", ctx.env()), "Hday");
  EXPECT_TRUE(host.entries.empty());
}

TEST_F(PageSkeletonTest, AMissingSkeletonWarnsAndEndsTheRun) {
  struct Case {
    PageKind kind;
    std::string warning;
    std::string reported;
  };
  const std::string month = templateFolder() + "month.dat";
  const std::string scroll = templateFolder() + "scrmonth.dat";
  const std::string day = templateFolder() + "day.dat";
  const Case cases[] = {
      {PageKind::Monthly,
       "Unable to locate month template file " + month +
           ", please re-install this software to correct this error",
       "Unable to locate month template file " + month +
           ", re-install this software to correct this error"},
      {PageKind::Scrolling,
       "Unable to locate scrolling month template file " + scroll +
           ", please re-install this software to correct this error",
       "Unable to locate scrolling month template file " + scroll +
           ", please re-install this software to correct this error"},
      {PageKind::Daily,
       "Unable to locate day month template file" + day +
           ", please re-install this software to correct this error",
       "Unable to locate day month template file" + day +
           ", please re-install this software to correct this error"},
  };
  // The path exists but cannot be read as a file, so the scrolling case fails just as the missing
  // month and day files do.
  std::filesystem::create_directories(templateFolder() + "scrmonth.dat");  // a folder, not a file
  for (const Case& c : cases) {
    // Both collectors are emptied so each case sees only its own single warning and report line.
    host.entries.clear();
    reported.Clear();
    EXPECT_EQ(LoadPageSkeleton(c.kind, templateFolder(), "H", ctx.env()), std::nullopt);
    ASSERT_EQ(host.entries.size(), 1u);
    EXPECT_EQ(host.entries[0].text, c.warning);
    EXPECT_EQ(host.entries[0].title, "Template File Missing");
    EXPECT_EQ(host.entries[0].icon, Icon::Warning);
    EXPECT_EQ(reported.lines(), std::vector<std::string>{c.reported});
  }
}

// The field order, as the fill test shows, is head, body tag, calendar, logo and pop-up width.
const PageTexts kTexts{"<title>T</title>", "<BODY TEXT=\"#000000\">", "CAL", "LOGO", "600"};

TEST_F(PageSkeletonTest, FillsEveryMarkerEverywhereItStands) {
  const std::string skeleton =
      "<head><!-- Head Data --></head><!-- Body Data --><!-- Logo -->"
      "<form><!-- Calendar Data --></form><!-- Logo -->"
      "<script>w=<-- Pop Up Width -->;v=<-- Pop Up Width --></script>"
      "<!-- Header Data --><!-- Footer Data -->";
  const std::string filled =
      "<head><title>T</title></head><BODY TEXT=\"#000000\">LOGO<form>CAL</form>LOGO"
      "<script>w=600;v=600</script><!-- Header Data --><!-- Footer Data -->";
  // Without includes, the Header and Footer markers are left as they stand, not blanked.
  EXPECT_EQ(MergeSkeleton(PageKind::Monthly, skeleton, kTexts, {}, ctx.env()), filled);
  EXPECT_EQ(MergeSkeleton(PageKind::Scrolling, skeleton, kTexts, {}, ctx.env()), filled);
  // Daily pages open no pop-ups, so their width marker is not theirs to fill.
  EXPECT_EQ(MergeSkeleton(PageKind::Daily, skeleton, kTexts, {}, ctx.env()),
            "<head><title>T</title></head><BODY TEXT=\"#000000\">LOGO<form>CAL</form>LOGO"
            "<script>w=<-- Pop Up Width -->;v=<-- Pop Up Width --></script>"
            "<!-- Header Data --><!-- Footer Data -->");
  // Near misses are the author's text, not markers.
  const std::string nearMisses = "<!-- calendar data --><!--Logo--><!-- Pop Up Width -->";
  // Matching is exact: lower-case letters, missing spaces, or the pop-up marker spelt with "<!--"
  // do not count.
  EXPECT_EQ(MergeSkeleton(PageKind::Monthly, nearMisses, kTexts, {}, ctx.env()), nearMisses);
  EXPECT_EQ(MergeSkeleton(PageKind::Monthly, "", kTexts, {}, ctx.env()), "");
}

TEST_F(PageSkeletonTest, MarkersInsidePageTextsStayText) {
  // An event's description may quote a marker; it must not pull template parts in.
  const PageTexts texts{"<!-- Body Data -->", "<BODY>", "<p><!-- Logo --><-- Pop Up Width --></p>",
                        "LOGO", "600"};
  // Markers are searched for in the skeleton only, and inserted texts are not searched again. So
  // the head text stays a literal Body marker and the calendar text keeps its Logo and pop-up
  // markers.
  EXPECT_EQ(MergeSkeleton(PageKind::Monthly,
                          "<!-- Head Data --><!-- Body Data --><!-- Calendar Data --><!-- Logo -->",
                          texts, {}, ctx.env()),
            "<!-- Body Data --><BODY><p><!-- Logo --><-- Pop Up Width --></p>LOGO");
}

TEST_F(PageSkeletonTest, IncludesApplyOnlyToTheirPageKinds) {
  const std::string header = home / "inc/header.htm";
  const std::string footer = home / "inc/footer.htm";
  // Only the part between the body tags is merged, keeping its leading newline and dropping the
  // newline before </body>, which gives "\nHEAD LOGO".
  test::WriteFile(header, "<body>\nHEAD <!-- Logo -->\n</body>");
  test::WriteFile(footer, "<body>\nFOOT\n</body>");
  // The On fields are bit sets of page kinds; from the cases, 1|4 covers monthly and daily pages
  // and 2 covers scrolling ones.
  const IncludeSettings includes{.HeaderIncludeOn = 1 | 4, .HeaderInclude = header,
                                 .FooterIncludeOn = 2, .FooterInclude = footer};
  // The repeated header marker shows that every occurrence is filled.
  const std::string skeleton = "[<!-- Header Data -->|<!-- Footer Data -->|<!-- Header Data -->]";
  struct Case {
    PageKind kind;
    const char* page;
  };
  const Case cases[] = {
      // The header is merged first, so the markers it brings are filled too.
      {PageKind::Monthly, "[\nHEAD LOGO|<!-- Footer Data -->|\nHEAD LOGO]"},
      {PageKind::Scrolling, "[<!-- Header Data -->|\nFOOT|<!-- Header Data -->]"},
      {PageKind::Daily, "[\nHEAD LOGO|<!-- Footer Data -->|\nHEAD LOGO]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MergeSkeleton(c.kind, skeleton, kTexts, includes, ctx.env()), c.page);
}

TEST_F(PageSkeletonTest, ABlankOrMissingIncludeLeavesNoTrace) {
  const std::string missing = home / "inc/gone.htm";
  // 7 sets every kind's bit. The all-blank header name counts as no include and leaves its marker,
  // while the missing footer file empties its marker and is reported.
  const IncludeSettings includes{.HeaderIncludeOn = 7, .HeaderInclude = "  ",
                                 .FooterIncludeOn = 7, .FooterInclude = missing};
  EXPECT_EQ(MergeSkeleton(PageKind::Daily, "<!-- Header Data -->|<!-- Footer Data -->", kTexts,
                          includes, ctx.env()),
            "<!-- Header Data -->|");
  // Only one line is reported, because the blank header reports nothing.
  EXPECT_EQ(reported.lines(),
            std::vector<std::string>{"Unable to locate include file " + missing +
                                     ", please check to ensure the file exists and is correctly "
                                     "formatted."});
}

}  // namespace
}  // namespace qc
