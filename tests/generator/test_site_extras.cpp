// What a generation run writes for readers beyond its own pages, read back with real
// parsers: schema.org events (JSON), each event's calendar file (libical), the feed of
// upcoming events (libxml2), the upcoming-events box, the site map and the links of a
// calendar whose public address is known.
#include <gtest/gtest.h>

#include <libical/ical.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "generator/generation_run.h"
#include "core/text.h"
#include "project/event_store.h"
#include "run_test_project.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The contents of every JSON-LD block of page.
std::vector<std::string> DataBlocks(const std::string& page) {
  // Each block runs from the end of the opening tag to the next "</script>"; without one, substr
  // takes the rest of the page.
  const std::string open = "<script type=\"application/ld+json\">";
  std::vector<std::string> blocks;
  // The search restarts one past each opening, so every block is collected in page order.
  for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
    const std::size_t from = at + open.size();
    blocks.push_back(page.substr(from, page.find("</script>", from) - from));
  }
  return blocks;
}

struct XmlDoc {
  // NONET keeps the parser off the network and the other two flags silence its messages; text that
  // fails to parse leaves doc null.
  explicit XmlDoc(const std::string& text)
      : doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "file.xml", nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
            xmlFreeDoc) {}
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc;
  // Returns null for a failed parse, so tests assert on root() before walking the tree.
  xmlNode* root() const { return doc ? xmlDocGetRootElement(doc.get()) : nullptr; }
};

std::string Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// The child elements named name in namespace (none by default).
std::vector<xmlNode*> Children(xmlNode* parent, const std::string& name,
                               const std::string& space = "") {
  std::vector<xmlNode*> found;
  // A null parent yields nothing, and the type check skips text and comment nodes.
  for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next) {
    // An element without a namespace has an empty href, which matches the default empty space.
    const std::string href = child->ns ? reinterpret_cast<const char*>(child->ns->href) : "";
    if (child->type == XML_ELEMENT_NODE && href == space && Name(child) == name)
      found.push_back(child);
  }
  return found;
}

std::string Text(xmlNode* node) {
  // xmlNodeGetContent returns a copy for the caller to free, holding the text of all descendants.
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, BAD_CAST name);
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

std::string ChildText(xmlNode* parent, const std::string& name, const std::string& space = "") {
  const std::vector<xmlNode*> found = Children(parent, name, space);
  // When not exactly one child matches, the result is a marker such as "<0 link>" naming the
  // count, so a failed comparison shows what was found.
  return found.size() == 1 ? Text(found.front()) : "<" + std::to_string(found.size()) + " " + name + ">";
}

class SiteExtrasTest : public RunTest {
 protected:
  // The tests below rely on these defaults: all four extras on and no public address.
  SiteExtrasTest() {
    const CalendarPreferences& p = ctx.CalendarPreferences;
    // A new calendar has them all on.
    EXPECT_TRUE(p.WriteStructuredData && p.WriteAddToCalendar && p.WriteUpcomingFeed &&
                p.WriteUpcomingBox);
    EXPECT_EQ(p.PublicAddress, "");
  }

  // An event from start to end (hours and minutes); without an end when end is {}.
  static EventRow Timed(const std::string& name, OleDay day, std::pair<int, int> start,
                        std::optional<std::pair<int, int>> end = {}) {
    EventRow e = Single(name, day);
    e.UseStartTime = true;
    e.StartTime = TimeSerial(start.first, start.second, 0);
    // The end time is used only when end is given.
    e.UseEndTime = end.has_value();
    if (end) e.EndTime = TimeSerial(end->first, end->second, 0);
    return e;
  }

  // Returns the stored event's id, which also names its calendar file.
  std::int32_t AddPrivate(const std::string& name, OleDay day) {
    EventRow e = Single(name, day);
    e.Private = true;
    return Add(e);
  }

  // An ASSERT in a helper returns from the helper alone, so the calling test continues after a
  // failed run.
  void GenerateOk() { ASSERT_EQ(Generate().status, GenerationResult::Status::Completed); }

  // The output folder's files with their times, to prove a rerun writes nothing.
  std::map<std::string, fs::file_time_type> Stamps() const {
    std::map<std::string, fs::file_time_type> stamps;
    // The map is keyed by file name, so equal maps mean no file was added, removed or rewritten.
    for (const auto& entry : fs::directory_iterator(fs::path(OutputFile(""))))
      stamps[entry.path().filename().string()] = fs::last_write_time(entry.path());
    return stamps;
  }
};

TEST_F(SiteExtrasTest, DailyPageDescribesEachPublicEventOfTheDayAsJson) {
  const OleDay day = DateSerial(2024, 3, 16);
  // The name holds a quote and a script end tag, and the block must still parse and give the name
  // back intact.
  EventRow night = Timed("Club \"Night\" </script><script>alert(1)</script>", day, {19, 30}, {{22, 0}});
  night.Location = "Boathouse, \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";
  // The description reaches the JSON as plain text: CRLF becomes a space and the HTML block loses
  // its tags.
  night.Description = "Bring a friend.\r\nSee <HTML><b>the</b> <a href=\"x.htm\">notes</a></HTML> first.";
  Add(night);
  EventRow coffee = Single("\xE6\x9D\xB1\xE4\xBA\xAC Coffee", day);
  coffee.URL = "http://coffee.example/";
  Add(coffee);
  // A private event on the same day must appear nowhere in the page.
  AddPrivate("Selection Talks", day);
  GenerateOk();

  const std::string page = ReadFile(OutputFile("ca03162024.htm"));
  const std::vector<std::string> blocks = DataBlocks(page);
  ASSERT_EQ(blocks.size(), 1u);
  const json events = json::parse(blocks[0]);
  ASSERT_EQ(events.size(), 2u);  // page order: the untimed event first
  const json& first = events[0];
  EXPECT_EQ(first["@context"], "https://schema.org");
  EXPECT_EQ(first["@type"], "Event");
  EXPECT_EQ(first["name"], "\xE6\x9D\xB1\xE4\xBA\xAC Coffee");
  EXPECT_EQ(first["startDate"], "2024-03-16");
  // Absent values are left out, not written empty.
  EXPECT_FALSE(first.contains("endDate"));
  EXPECT_FALSE(first.contains("location"));
  EXPECT_FALSE(first.contains("description"));
  EXPECT_EQ(first["url"], "http://coffee.example/");
  const json& second = events[1];
  EXPECT_EQ(second["name"], night.FullName);
  EXPECT_EQ(second["startDate"], "2024-03-16T19:30");
  EXPECT_EQ(second["endDate"], "2024-03-16T22:00");
  EXPECT_EQ(second["location"], (json{{"@type", "Place"}, {"name", night.Location}, {"address", night.Location}}));
  EXPECT_EQ(second["description"], "Bring a friend. See the notes first.");
  EXPECT_EQ(second["url"], "ca03162024.htm");  // no address of its own: the day page
  EXPECT_FALSE(second.contains("eventStatus"));
  EXPECT_FALSE(Has(page, "Selection Talks"));

  // The flag is read on each run, so once it is switched off the block is gone from the rewritten
  // page.
  ctx.CalendarPreferences.WriteStructuredData = false;
  GenerateOk();
  EXPECT_TRUE(DataBlocks(ReadFile(OutputFile("ca03162024.htm"))).empty());
}

TEST_F(SiteExtrasTest, EachEventHasItsOwnCalendarFileAndLinks) {
  // A single timed event and a weekly series get files, while a private event and one beyond the
  // generated months do not.
  const std::int32_t open = Add(Timed("Open Day", DateSerial(2024, 3, 16), {10, 0}));
  EventRow training = Series("Training", DateSerial(2024, 3, 4), 5, 1);
  training.RecurDays = "2";  // Mondays
  training.RecurTimes = 6;
  const std::int32_t series = Add(training);
  // Excludes 11 March, which the calendar file shows as the EXDATE line below.
  AddException(ctx.ProjectDatabase, {series, DateSerial(2024, 3, 11), false, 0});
  const std::int32_t secret = AddPrivate("Selection Talks", DateSerial(2024, 3, 18));
  // No page of the calendar's months shows it, so no link leads to a file of its own.
  const std::int32_t later = Add(Timed("Autumn Fair", DateSerial(2024, 10, 5), {10, 0}));
  GenerateOk();

  EXPECT_FALSE(fs::exists(OutputFile("ca-event-" + std::to_string(secret) + ".ics")));
  EXPECT_FALSE(fs::exists(OutputFile("ca-event-" + std::to_string(later) + ".ics")));
  // Files are named ca-event- followed by the event id.
  const std::string single = ReadFile(OutputFile("ca-event-" + std::to_string(open) + ".ics"));
  const std::string repeat = ReadFile(OutputFile("ca-event-" + std::to_string(series) + ".ics"));
  for (const std::string& text : {single, repeat}) {
    // libical parses each file into a calendar with exactly one event and no error properties.
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT), 1);
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    icalcomponent_free(calendar);
  }
  EXPECT_TRUE(Has(single, "SUMMARY:Open Day\r\n"));
  // A timed event's start is written as date and time with no zone suffix.
  EXPECT_TRUE(Has(single, "DTSTART:20240316T100000\r\n"));
  // RecurDays "2" and RecurTimes 6 become BYDAY=MO and COUNT=6.
  EXPECT_TRUE(Has(repeat, "RRULE:FREQ=WEEKLY;COUNT=6;BYDAY=MO\r\n"));
  EXPECT_TRUE(Has(repeat, "EXDATE;VALUE=DATE:20240311\r\n"));

  // 18 March is a Monday of the series after the excluded 11th, so its day page carries the
  // series' links.
  const std::string page = ReadFile(OutputFile("ca03182024.htm"));
  EXPECT_TRUE(Has(page, "<a href=\"ca-event-" + std::to_string(series) +
                            ".ics\" type=\"text/calendar\" aria-label=\"Add to calendar: "
                            "Training\">Add to calendar</a>"));
  // Google's template: the series from its first day, with its rule.
  EXPECT_TRUE(Has(page,
                  "https://calendar.google.com/calendar/render?action=TEMPLATE&amp;text=Training"
                  "&amp;dates=20240304%2F20240305&amp;recur=RRULE%3AFREQ%3DWEEKLY%3BCOUNT%3D6%3BBYDAY%3DMO\""));
  EXPECT_TRUE(Has(page, "aria-label=\"Add to Google Calendar: Training\">Add to Google Calendar</a>"));
  EXPECT_FALSE(Has(page, "Selection Talks"));

  // A rerun on an unchanged calendar writes no file at all.
  const auto before = Stamps();
  ctx.clock.Fix(LocalNow{kToday, 0.75});
  GenerateOk();
  EXPECT_EQ(Stamps(), before);

  // An event that goes takes its file with it; so does one made private.
  DeleteEvent(ctx.ProjectDatabase, open);
  // training still holds its old fields, and setting EventId points UpdateEvent at the stored
  // series.
  training.EventId = series;
  training.Private = true;
  UpdateEvent(ctx.ProjectDatabase, training);
  GenerateOk();
  EXPECT_FALSE(fs::exists(OutputFile("ca-event-" + std::to_string(open) + ".ics")));
  EXPECT_FALSE(fs::exists(OutputFile("ca-event-" + std::to_string(series) + ".ics")));
  // Each deletion is logged with the file's name.
  EXPECT_TRUE(Has(Log(), "Deleting event calendar file ca-event-" + std::to_string(open) + ".ics."));
}

TEST_F(SiteExtrasTest, GoogleAddressCarriesTimesDetailsAndPlace) {
  EventRow talk = Timed("Talk & Tea", DateSerial(2024, 3, 20), {18, 0}, {{19, 15}});
  talk.Location = "Hall 2";
  talk.Description = "Slides <HTML><i>online</i></HTML>.";
  Add(talk);
  GenerateOk();
  // Spaces become %20 and & becomes %26. Start and end are YYYYMMDDTHHMMSS without a zone, and the
  // description is plain text, with the removed tags leaving a space before the full stop.
  EXPECT_TRUE(Has(ReadFile(OutputFile("ca03202024.htm")),
                  "action=TEMPLATE&amp;text=Talk%20%26%20Tea&amp;dates=20240320T180000%2F20240320T191500"
                  "&amp;details=Slides%20online%20.&amp;location=Hall%202\""));
}

TEST_F(SiteExtrasTest, UpcomingFeedIsRss2OfTheNextFiftyOccurrences) {
  ctx.CalendarPreferences.FutureMonths = 2;
  // A daily series over the months ahead supplies enough occurrences to fill all fifty items.
  Add(Series("Morning Row", DateSerial(2024, 3, 10), 6, 1));  // every day
  Add(Timed("Regatta", DateSerial(2024, 3, 14), {9, 5}));
  // Private events never reach the feed, as the title check in the loop confirms.
  AddPrivate("Selection Talks", DateSerial(2024, 3, 15));
  GenerateOk();

  const std::string text = ReadFile(OutputFile("ca-upcoming.xml"));
  XmlDoc feed(text);
  ASSERT_NE(feed.root(), nullptr) << text;
  EXPECT_EQ(Name(feed.root()), "rss");
  EXPECT_EQ(Attribute(feed.root(), "version"), "2.0");
  const std::vector<xmlNode*> channels = Children(feed.root(), "channel");
  ASSERT_EQ(channels.size(), 1u);
  xmlNode* channel = channels[0];
  // Without a public address the channel link is the bare start page name.
  EXPECT_EQ(ChildText(channel, "link"), "calendar.htm");
  EXPECT_FALSE(ChildText(channel, "title").empty());
  const std::vector<xmlNode*> items = Children(channel, "item");
  ASSERT_EQ(items.size(), 50u);

  // RSS 2.0 pubDate in RFC 822 form: weekday, two-digit day, month name, year, time and numeric
  // zone offset.
  const std::regex rfc822(R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} \d\d:\d\d:\d\d [+-]\d{4})");
  std::set<std::string> guids;
  std::string previousLink;
  for (xmlNode* item : items) {
    EXPECT_TRUE(std::regex_match(ChildText(item, "pubDate"), rfc822)) << ChildText(item, "pubDate");
    guids.insert(ChildText(item, "guid"));
    // isPermaLink="false" marks the guid as an identifier, not a link.
    EXPECT_EQ(Attribute(Children(item, "guid").at(0), "isPermaLink"), "false");
    const std::string link = ChildText(item, "link");
    // ca + mmddyyyy: the same year throughout, so the text orders as the dates do.
    EXPECT_GE(link.substr(2, 4), previousLink.empty() ? "" : previousLink.substr(2, 4));
    previousLink = link;
    EXPECT_NE(ChildText(item, "title"), "Selection Talks");
  }
  // Fifty distinct guids show that each occurrence of the series has its own.
  EXPECT_EQ(guids.size(), 50u);
  // From today on: the 13th's occurrence first, the regatta on the 14th after that day's row.
  EXPECT_EQ(ChildText(items[0], "link"), "ca03132024.htm");
  EXPECT_EQ(ChildText(items[0], "title"), "Morning Row");
  EXPECT_EQ(ChildText(items[0], "description"), "Wednesday, March 13, 2024");
  EXPECT_EQ(ChildText(items[2], "title"), "Regatta");
  EXPECT_TRUE(Has(ChildText(items[2], "description"), "Thursday, March 14, 2024, 9:05"));
  // pubDate carries the event's start time; the offset after it depends on the local zone and is
  // not checked.
  EXPECT_TRUE(Has(ChildText(items[2], "pubDate"), "Thu, 14 Mar 2024 09:05:00 "));

  // Every page points feed readers at it.
  EXPECT_TRUE(Has(ReadFile(OutputFile("calendar.htm")),
                  "<link rel=\"alternate\" type=\"application/rss+xml\" title=\""));
  EXPECT_TRUE(Has(ReadFile(OutputFile("ca03132024.htm")), "href=\"ca-upcoming.xml\">"));

  // The guid of an occurrence stays when the feed moves on a day.
  const std::string secondGuid = ChildText(items[1], "guid");
  // A day later the 13th drops out, so the former second item, the 14th's row, leads and must keep
  // its guid.
  ctx.clock.Fix(LocalNow{kToday + 1, 0.5});
  GenerateOk();
  XmlDoc later(ReadFile(OutputFile("ca-upcoming.xml")));
  EXPECT_EQ(ChildText(Children(Children(later.root(), "channel")[0], "item")[0], "guid"), secondGuid);
}

// Readers take a feed's description, and many its titles, for HTML: what they decode from the
// feed is the text escaped as HTML, so it shows as written and holds no tag.
TEST_F(SiteExtrasTest, UpcomingFeedTextsHoldNoTagForReaders) {
  // The title, event name and location all hold markup that must be escaped.
  ctx.CalendarPreferences.Title = "<b>Club</b> & Co";
  EventRow row = Timed("<script>alert(1)</script> Row", DateSerial(2024, 3, 14), {9, 0});
  row.Location = "<img src=x onerror=alert(2)> & lake";
  Add(row);
  GenerateOk();
  XmlDoc feed(ReadFile(OutputFile("ca-upcoming.xml")));
  ASSERT_NE(feed.root(), nullptr);
  xmlNode* channel = Children(feed.root(), "channel").at(0);
  ASSERT_EQ(Children(channel, "item").size(), 1u);
  xmlNode* item = Children(channel, "item")[0];
  // Each text, as the XML parser decodes it, still carries HTML entities, so an HTML reader shows
  // the markup as written.
  const std::pair<std::string, std::string> texts[] = {
      {ChildText(channel, "title"), "&lt;b&gt;Club&lt;/b&gt; &amp; Co"},
      {ChildText(channel, "description"), "&lt;b&gt;Club&lt;/b&gt; &amp; Co"},
      {ChildText(item, "title"), "&lt;script&gt;alert(1)&lt;/script&gt; Row"},
      {ChildText(item, "description"), ", &lt;img src=x onerror=alert(2)&gt; &amp; lake"},
  };
  for (const auto& [decoded, html] : texts) {
    EXPECT_TRUE(Has(decoded, html)) << decoded;
    // No '<' survives decoding, so no tag reaches a reader.
    EXPECT_EQ(decoded.find('<'), std::string::npos) << decoded;
  }
}

TEST_F(SiteExtrasTest, UpcomingBoxListsTheNextTenInTheTemplateColours) {
  CalendarPreferences& p = ctx.CalendarPreferences;
  p.BodyBackgroundColor = HexToColor("FFFFF0");
  p.BodyLinkColor = HexToColor("003366");
  // Twelve events, one per day from the 14th to the 25th, with markup in their names.
  for (int d = 0; d < 12; ++d) Add(Single("Row <b>" + std::to_string(d) + "</b>", DateSerial(2024, 3, 14 + d)));
  // The 12th is before today, so it is left out.
  Add(Single("Yesterday", DateSerial(2024, 3, 12)));
  GenerateOk();
  const std::string box = ReadFile(OutputFile("ca-upcoming.htm"));
  std::size_t items = 0;
  for (std::size_t at = box.find("<li>"); at != std::string::npos; at = box.find("<li>", at + 1)) ++items;
  // Only ten of the twelve upcoming events are listed.
  EXPECT_EQ(items, 10u);
  EXPECT_TRUE(Has(box, "<a href=\"ca03142024.htm\">Row &lt;b&gt;0&lt;/b&gt;</a>"));
  EXPECT_FALSE(Has(box, "Yesterday"));
  EXPECT_FALSE(Has(box, "ca03242024.htm"));  // the eleventh
  // Colours come from the calendar preferences, written as hex.
  EXPECT_TRUE(Has(box, "background:#FFFFF0"));
  EXPECT_TRUE(Has(box, "a{color:#003366"));
  // Links open in the whole window rather than in the frame the box is shown in.
  EXPECT_TRUE(Has(box, "<base target=\"_top\">"));
}

TEST_F(SiteExtrasTest, PublicAddressMakesTheOutsideLinksAbsolute) {
  // The public address names the start page, and the other files are placed in its folder.
  ctx.CalendarPreferences.PublicAddress = "https://club.example.org/calendar/calendar.htm";
  Add(Single("Open Day", DateSerial(2024, 3, 16)));
  GenerateOk();
  const std::string start = ReadFile(OutputFile("calendar.htm"));
  EXPECT_TRUE(Has(start, "<link rel=\"canonical\" href=\"https://club.example.org/calendar/calendar.htm\">"));
  // The subscribe link uses the webcal scheme in place of https.
  EXPECT_TRUE(Has(start, "<A HREF=\"webcal://club.example.org/calendar/ca.ics\" TYPE=\"text/calendar\">Subscribe</A>"));
  // The feed link becomes absolute too.
  EXPECT_TRUE(Has(start, "href=\"https://club.example.org/calendar/ca-upcoming.xml\">"));
  const std::string day = ReadFile(OutputFile("ca03162024.htm"));
  EXPECT_TRUE(Has(day, "<link rel=\"canonical\" href=\"https://club.example.org/calendar/ca03162024.htm\">"));
  // The JSON url of the day's event becomes absolute too.
  EXPECT_EQ(json::parse(DataBlocks(day).at(0))[0]["url"], "https://club.example.org/calendar/ca03162024.htm");

  XmlDoc feed(ReadFile(OutputFile("ca-upcoming.xml")));
  xmlNode* channel = Children(feed.root(), "channel").at(0);
  EXPECT_EQ(ChildText(channel, "link"), "https://club.example.org/calendar/calendar.htm");
  EXPECT_EQ(ChildText(Children(channel, "item").at(0), "link"),
            "https://club.example.org/calendar/ca03162024.htm");

  XmlDoc sitemap(ReadFile(OutputFile("sitemap.xml")));
  ASSERT_NE(sitemap.root(), nullptr);
  EXPECT_EQ(Name(sitemap.root()), "urlset");
  std::set<std::string> locations;
  const std::string space = "http://www.sitemaps.org/schemas/sitemap/0.9";
  // Sitemap elements sit in this namespace, so they are looked up with it; the default empty space
  // would match none.
  for (xmlNode* url : Children(sitemap.root(), "url", space))
    locations.insert(ChildText(url, "loc", space));
  // The pages listed include the start page, a day page, March's scrolling page and April's
  // monthly page.
  for (const char* page : {"calendar.htm", "ca03162024.htm", "ca032024s.htm", "ca042024.htm"})
    EXPECT_EQ(locations.count(std::string("https://club.example.org/calendar/") + page), 1u) << page;

  // Without it, links stay relative and there is no site map to write.
  ctx.CalendarPreferences.PublicAddress = "";
  // The file is removed by hand first, so the absence checked below shows that no new site map is
  // written.
  fs::remove(OutputFile("sitemap.xml"));
  GenerateOk();
  const std::string relative = ReadFile(OutputFile("calendar.htm"));
  EXPECT_FALSE(Has(relative, "rel=\"canonical\""));
  EXPECT_TRUE(Has(relative, "<A HREF=\"ca.ics\" TYPE=\"text/calendar\">Subscribe</A>"));
  EXPECT_FALSE(fs::exists(OutputFile("sitemap.xml")));
}

TEST_F(SiteExtrasTest, SwitchedOffNothingIsWrittenOrLinkedAndEarlierFilesGo) {
  const std::int32_t id = Add(Single("Open Day", DateSerial(2024, 3, 16)));
  GenerateOk();
  const std::string eventFile = OutputFile("ca-event-" + std::to_string(id) + ".ics");
  ASSERT_TRUE(fs::exists(eventFile));
  ASSERT_TRUE(fs::exists(OutputFile("ca-upcoming.xml")));

  CalendarPreferences& p = ctx.CalendarPreferences;
  // Chained assignment switches all four extras off at once.
  p.WriteStructuredData = p.WriteAddToCalendar = p.WriteUpcomingFeed = p.WriteUpcomingBox = false;
  GenerateOk();
  // What the pages no longer point to goes.
  for (const std::string& gone : {eventFile, OutputFile("ca-upcoming.xml"), OutputFile("ca-upcoming.htm")})
    EXPECT_FALSE(fs::exists(gone)) << gone;
  EXPECT_TRUE(Has(Log(), "Deleting upcoming events feed ca-upcoming.xml."));
  const std::string day = ReadFile(OutputFile("ca03162024.htm"));
  // No JSON-LD, add-to-calendar, Google or feed links remain in the page.
  for (const char* absent : {"application/ld+json", "Add to calendar", "Google", "rss+xml"})
    EXPECT_FALSE(Has(day, absent)) << absent;
}

}  // namespace
}  // namespace qc::test
