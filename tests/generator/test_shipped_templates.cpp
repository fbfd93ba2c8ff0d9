// The templates that ship with the program hold what the generated pages rely on: every
// file a complete template has, and skeletons with their markers and scripts in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "core/text.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ShippedTemplates() {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(test::SourceDir() / "resources/template"))
    if (entry.is_directory()) folders.push_back(entry.path());
  return folders;
}

TEST(ShippedTemplates, HaveEveryFileTheirSettingsName) {
  const std::vector<fs::path> folders = ShippedTemplates();
  ASSERT_FALSE(folders.empty());
  std::vector<std::string> keys = {"gohome", "dayback", "GoTop",    "today",      "todayx",
                                   "viewcal", "viewnext", "viewprev", "viewscroll", "monthback",
                                   "monthscroll"};
  for (int month = 1; month <= 12; ++month) keys.push_back("monthgraphic" + std::to_string(month));
  for (const fs::path& folder : folders) {
    for (const char* file : {"template.ini", "day.dat", "month.dat", "scrmonth.dat"})
      EXPECT_TRUE(fs::is_regular_file(folder / file)) << folder / file;
    for (const std::string& key : keys) {
      const std::string name = ReadIniValue((folder / "template.ini").string(), "Graphics", key, "");
      EXPECT_FALSE(name.empty()) << folder << ": no picture for " << key;
      if (name.empty()) continue;
      EXPECT_TRUE(fs::is_regular_file(folder / name)) << folder / name;
    }
  }
}

struct SkeletonCase {
  const char* file;
  bool monthly;  // month.dat and scrmonth.dat: the drop-down and the pop-up links
};

TEST(ShippedTemplates, SkeletonsPlaceMarkersAndScriptsWherePagesNeedThem) {
  const SkeletonCase cases[] = {{"month.dat", true}, {"scrmonth.dat", true}, {"day.dat", false}};
  for (const fs::path& folder : ShippedTemplates()) {
    for (const SkeletonCase& c : cases) {
      SCOPED_TRACE((folder / c.file).string());
      const std::string text = test::ReadFile(folder / c.file);
      const std::size_t headEnd = FindNoCase(text, "</HEAD>");
      ASSERT_NE(headEnd, std::string::npos);
      EXPECT_LT(FindNoCase(text, "charset=utf-8"), headEnd);
      EXPECT_LT(text.find("<!-- Head Data -->"), headEnd);
      // The generator writes the BODY start tag itself, at its marker after the head.
      const std::size_t body = text.find("<!-- Body Data -->");
      EXPECT_TRUE(body != std::string::npos && body > headEnd);
      EXPECT_EQ(FindNoCase(text, "<BODY"), std::string::npos);
      for (const char* marker : {"<!-- Header Data -->", "<!-- Logo -->", "<!-- Calendar Data -->",
                                 "<!-- Footer Data -->"}) {
        const std::size_t at = text.find(marker);
        EXPECT_TRUE(at != std::string::npos && at > body) << marker;
      }
      const std::size_t calendar = text.find("<!-- Calendar Data -->");
      if (c.monthly) {
        // The month drop-down is written without a form of its own.
        const std::size_t formStart = FindNoCase(text, "<FORM");
        const std::size_t formEnd = FindNoCase(text, "</FORM>");
        EXPECT_TRUE(formStart < calendar && calendar < formEnd && formEnd != std::string::npos);
        EXPECT_LT(text.find("function dispEvent(page, date)"), headEnd);
        EXPECT_LT(text.find("function selectaplace(form)"), headEnd);
        EXPECT_LT(text.find("<-- Pop Up Width -->"), headEnd);
      } else {
        EXPECT_LT(text.find("function closewindow()"), headEnd);
      }
    }
  }
}

}  // namespace
}  // namespace qc
