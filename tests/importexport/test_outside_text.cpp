// Text from outside the calendar (CSV and .ics files, a subscribed feed) enters the project
// without the <HTML> markers that are the owner's way to write markup, so whatever tags it
// holds reach the generated pages as text.
#include <gtest/gtest.h>

#include <filesystem>

#include "../generator/run_test_project.h"
#include "core/text.h"
#include "feed_test_server.h"
#include "importexport/csv_import.h"
#include "importexport/icalendar_import.h"
#include "importexport/outside_text.h"
#include "importexport/subscription_refresh.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

TEST(NeutraliseMarkers, TakesOutEveryMarkerAndKeepsEverythingElse) {
  // Markers that removals join, nested deep.
  std::string deep;
  for (int i = 0; i < 500; ++i) deep += "<HT";
  deep += "<html>";
  for (int i = 0; i < 500; ++i) deep += "ML>";
  struct Case {
    std::string text;
    std::string kept;
  };
  const Case cases[] = {
      {"Regatta & <b>bold</b> a < b", "Regatta & <b>bold</b> a < b"},
      {"<htm> <html > < html> <htmlx> html>", "<htm> <html > < html> <htmlx> html>"},
      {"<HTML><script>alert(1)</script></HTML>S4", "<script>alert(1)</script>S4"},
      {"Talk <hTmL><img src=x>", "Talk <img src=x>"},
      {"</Html>only a close", "only a close"},
      {"<HT<html>ML>x</HT</HTML>ML>", "x"},
      {"<<html>/html>", ""},
      {"<</html>html>y", "y"},
      {deep, ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(NeutraliseMarkers(text), c.text != c.kept) << c.text;
    EXPECT_EQ(text, c.kept) << c.text;
  }
}

// One event whose every text a file or feed brings is hostile: a script between the
// owner's markers, markers that only form where one is taken out, an <HTML> never closed.
struct Hostile {
  const char* field;  // as CSV links name it
  const char* ics;    // the iCalendar property
  const char* value;
  const char* shown;  // what a page shows of it, as HTML
};
const Hostile kHostile[] = {
    {"Full Name", "SUMMARY", "<HTML><script>alert('name')</script></HTML>S4",
     "&lt;script&gt;alert('name')&lt;/script&gt;S4"},
    {"Cal Name", "X-QUILLION-CALNAME", "<html><script>alert('short')</script></html>",
     "&lt;script&gt;alert('short')&lt;/script&gt;"},
    {"Description", "DESCRIPTION", "Talk <HTML><script>alert('text')</script>",
     "Talk &lt;script&gt;alert('text')&lt;/script&gt;"},
    {"Location", "LOCATION", "<HTML><img src=x onerror=alert('place')>",
     "&lt;img src=x onerror=alert('place')&gt;"},
    {"Time Zone", "X-QUILLION-TIMEZONE", "<HT<html>ML><script>alert('zone')</script></HTML>",
     "&lt;script&gt;alert('zone')&lt;/script&gt;"},
};

// The same event as an iCalendar file, on 14 March 2024 at 19:00.
std::string HostileCalendar() {
  std::string ics =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:h1\r\n"
      "DTSTART:20240314T190000\r\n";
  for (const Hostile& h : kHostile) ics += std::string(h.ics) + ":" + h.value + "\r\n";
  return ics + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

class OutsideText : public RunTest {
 protected:
  // Generates the pages and checks that none holds the hostile tags or a marker as markup
  // or as text, and that every hostile text shows its words.
  void ExpectPagesShowTextOnly() {
    ASSERT_EQ(Generate().status, GenerationResult::Status::Completed);
    std::string all;
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(home_.path() / "html")) {
      if (entry.path().extension() != ".htm") continue;
      ++pages;
      const std::string page = ToLower(ReadFile(entry.path()));
      for (const char* raw : {"<script>alert", "<img src=x", "&lt;html&gt;", "&lt;/html&gt;"})
        EXPECT_EQ(page.find(raw), std::string::npos) << entry.path().filename() << ": " << raw;
      all += ReadFile(entry.path());
    }
    EXPECT_GE(pages, 4);
    for (const Hostile& h : kHostile)
      EXPECT_NE(all.find(h.shown), std::string::npos) << h.field << ": " << h.shown;
  }
};

TEST_F(OutsideText, CsvImportTakesTheMarkersOutAndLogsTheRecord) {
  std::string header = "Date,Start";
  std::string record = "2024-03-14,19:00";
  ImportLinks links;
  links[kLinkWhenDate] = "Date";
  links[kLinkStartTime] = "Start";
  for (const Hostile& h : kHostile) {
    header += std::string(",") + h.field;
    record += std::string(",\"") + h.value + "\"";
    links[*ImportFieldIndex(h.field)] = h.field;
  }
  const std::string path = home_ / "hostile.csv";
  WriteFile(path, header + "\n" + record + "\n");
  CsvSource source;
  ASSERT_EQ(OpenCsvSource(path, source), CsvSourceStatus::Ok);
  EXPECT_EQ(ImportCsvRecords(ctx, source, links).imported, 1);
  EXPECT_NE(Log().find("HTML markers were removed from the record on line 2."), std::string::npos)
      << Log();
  ExpectPagesShowTextOnly();
}

TEST_F(OutsideText, IcsImportTakesTheMarkersOut) {
  const std::string path = home_ / "hostile.ics";
  WriteFile(path, HostileCalendar());
  const ICalendarImportResult result = ImportICalendarFile(ctx, path);
  ASSERT_TRUE(result.ok) << result.message;
  ExpectPagesShowTextOnly();
}

TEST_F(OutsideText, ASubscribedFeedTakesTheMarkersOut) {
  FeedTestServer server(home_.path() / "site");
  ASSERT_TRUE(server.Start());
  WriteFile(server.root() / "hostile.ics", HostileCalendar());
  ASSERT_TRUE(Subscribe(ctx, server.Url("/hostile.ics"), "Hostile").ok);
  EXPECT_TRUE(RefreshSubscriptions(ctx));
  ExpectPagesShowTextOnly();
}

}  // namespace
}  // namespace qc::test
