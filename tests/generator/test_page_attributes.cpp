// What the user and imported files put into the pages' attributes: a double quote must not
// end an attribute early, and an event's link must not become script.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string_view>

#include "page_test_project.h"

namespace qc::test {
namespace {

// Tag and name are lower-cased so the checks below can compare with "href" or "onclick" however
// the writers spelled them. The value stays raw so that HasValue can decode it before comparing.
struct Attribute {
  std::string tag;    // lower case
  std::string name;   // lower case
  std::string value;  // as written, entities not decoded
};

// The cast to unsigned char is needed because std::tolower is undefined for negative char values,
// which bytes above 127 would give.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The attributes of every tag of page, read as a browser reads them: a value ends at its
// closing quote, and whatever follows it in the tag is another attribute.
std::vector<Attribute> Attributes(std::string_view page) {
  std::vector<Attribute> found;
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t at = 0;
  // Each '<' found opens an HTML comment, a tag or plain text. Scanning resumes after whatever was
  // read.
  while ((at = page.find('<', at)) != std::string_view::npos) {
    // Comments are skipped whole, so markup inside them, such as appended template edits, yields
    // no attributes. A comment that is never closed ends the scan.
    if (page.substr(at, 4) == "<!--") {
      at = page.find("-->", at);
      if (at == std::string_view::npos) break;
      continue;
    }
    std::size_t i = at + 1;
    // The slash of a closing tag is skipped, so "</a>" is read as an "a" tag with no attributes.
    if (i < page.size() && page[i] == '/') ++i;
    // A '<' not followed by a letter, as in "a < b" or "<!DOCTYPE", is not a tag. The scan moves
    // past it.
    if (i >= page.size() || !std::isalpha(static_cast<unsigned char>(page[i]))) {
      at = i;
      continue;
    }
    const std::size_t tagStart = i;
    while (i < page.size() && !blank(page[i]) && page[i] != '>') ++i;
    const std::string tag = Lower(page.substr(tagStart, i - tagStart));
    for (;;) {
      while (i < page.size() && (blank(page[i]) || page[i] == '/')) ++i;
      if (i >= page.size() || page[i] == '>') break;
      const std::size_t nameStart = i;
      while (i < page.size() && !blank(page[i]) && page[i] != '=' && page[i] != '>') ++i;
      Attribute attribute{tag, Lower(page.substr(nameStart, i - nameStart)), {}};
      if (i < page.size() && page[i] == '=') {
        ++i;
        // A quoted value runs to the next matching quote, with no escapes. This is what the tests
        // rely on: in title="Q" onclick="x" the value ends after Q, and onclick becomes an
        // attribute of its own.
        if (i < page.size() && (page[i] == '"' || page[i] == '\'')) {
          const char quote = page[i++];
          // With no closing quote, find gives npos and min turns it into the page's end. The value
          // then takes the rest of the page, and i passes the end, which stops both loops.
          const std::size_t end = std::min(page.find(quote, i), page.size());
          attribute.value = page.substr(i, end - i);
          i = end + 1;
        } else {
          // An unquoted value ends at whitespace or at '>'.
          const std::size_t valueStart = i;
          while (i < page.size() && !blank(page[i]) && page[i] != '>') ++i;
          attribute.value = page.substr(valueStart, i - valueStart);
        }
      }
      found.push_back(std::move(attribute));
    }
    // The scan continues from the tag's '>' or from the page's end.
    at = i;
  }
  return found;
}

// The value as the browser takes it: the four entities the writers produce, decoded.
std::string Decoded(std::string_view value) {
  // Only these four entities are decoded, once and left to right. Numeric references such as
  // "&#149;" stay as written, and "&amp;lt;" gives "&lt;", not "<".
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    bool replaced = false;
    for (const auto& [entity, c] : {std::pair<std::string_view, char>{"&amp;", '&'},
                                    {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}}) {
      if (value.substr(i, entity.size()) == entity) {
        out += c;
        // The loop's own ++i steps past the entity's last character, hence the minus one.
        i += entity.size() - 1;
        replaced = true;
        break;
      }
    }
    if (!replaced) out += value[i];
  }
  return out;
}

class PageAttributesTest : public PageTest {
 protected:
  // Writes the three months' pages and returns the attributes of every page written.
  std::vector<Attribute> Generate(bool logo = false) {
    // The events are stored first, so the run reads the events the test added.
    StoreEvents();
    GenerationRun& run = Run();
    // The logo flag comes from the argument. The start page is overridden only when a test set
    // initialPage_.
    run.logoAvailable = logo;
    if (!initialPage_.empty()) run.initialPageName = initialPage_;
    // Writes each of the run's months from its window start. The pages are then gathered by
    // listing the html folder, so every .htm file there is read, including any left by an earlier
    // call.
    for (int k = 0; k < run.monthCount; ++k) WriteMonth(run, AddMonths(run.windowStart, k));
    std::vector<Attribute> all;
    for (const auto& entry : std::filesystem::directory_iterator(home_.path() / "html")) {
      if (entry.path().extension() != ".htm") continue;
      // Counts the pages read. The count is never reset, so it grows with each call on the same
      // fixture.
      ++pages_;
      for (Attribute& a : Attributes(ReadFile(entry.path()))) all.push_back(std::move(a));
    }
    return all;
  }

  // The stored value is decoded before comparing. A writer's "&quot;" therefore matches the raw
  // '"' in the expected value.
  static bool HasValue(const std::vector<Attribute>& attributes, const std::string& name,
                       const std::string& value) {
    return std::any_of(attributes.begin(), attributes.end(), [&](const Attribute& a) {
      return a.name == name && Decoded(a.value) == value;
    });
  }

  // Left empty to keep the run's own start page name.
  std::string initialPage_;  // the start page's name when not calendar.htm
  // Number of .htm files Generate has read so far.
  int pages_ = 0;
};

// Ends the attribute it stands in when written unescaped, and starts one of its own.
constexpr const char* kQuoted = "Q\" onclick=\"x";

// Every user text that can land in an attribute gets kQuoted. Any '"' written unescaped would then
// show up as an onclick attribute in Attributes' reading.
TEST_F(PageAttributesTest, EveryValueStaysInsideItsAttribute) {
  const std::string quoted = kQuoted;
  const std::string pictures = home_ / "template/test/";
  struct Look {
    const char* what;
    bool pictures;
    bool popUps;
    bool scriptNavigation;
    std::string startPage;
  } looks[] = {{"text links, drop-down", false, false, true, "calendar.htm"},
               {"pictures, pop-ups, month list", true, true, false, "start" + quoted + ".htm"}};
  for (const Look& look : looks) {
    SCOPED_TRACE(look.what);
    // Emptying the html folder makes the attributes and the page count come from this look alone.
    std::filesystem::remove_all(home_.path() / "html");
    prefs_.PrevMonthText = prefs_.NextMonthText = prefs_.ScrollingText = quoted;
    prefs_.CalendarText = prefs_.JumpToTodayText = prefs_.ExitText = quoted;
    prefs_.GotoTopText = prefs_.AdditionalEvents = quoted;
    prefs_.MetaKeywords = prefs_.MetaDescription = quoted;
    prefs_.ReturnUrl = "http://club.example/?" + quoted;
    prefs_.AdminEmail = quoted + "@club.example";
    prefs_.CalendarViewWidth = prefs_.ScrollingDayPageWidth = "90%" + quoted;
    prefs_.CalendarUseLogo = true;
    prefs_.CalendarLogo = pictures + "logo" + quoted + ".gif";
    prefs_.CalendarLogoURL = "http://club.example/" + quoted;
    prefs_.CalendarLogoText = quoted;
    prefs_.MonthlyJump = prefs_.DailyJump = prefs_.DailyPrevNext = true;
    prefs_.PopUpEvents = look.popUps;
    initialPage_ = look.startPage;
    // Descriptions are cut to five characters. Five events share 13 March against three displayed,
    // so both the cut text and the AdditionalEvents text get a place on the pages.
    prefs_.EventCharactersDisplay = 5;
    prefs_.DisplayedEvents = 3;
    ctx.UserSettings.UseJavaScriptNavigation = look.scriptNavigation;
    for (std::string* picture :
         {&prefs_.GoHome, &prefs_.DayBack, &prefs_.GoTop, &prefs_.Today, &prefs_.TodayX,
          &prefs_.ViewCal, &prefs_.ViewNext, &prefs_.ViewPrev, &prefs_.ViewScroll,
          &prefs_.MonthBack, &prefs_.MonthScroll}) {
      *picture = look.pictures ? pictures + "pic" + quoted + ".gif" : "";
    }
    prefs_.UseMonthlyGraphic = look.pictures;
    prefs_.MonthGraphic[3] = look.pictures ? "march" + quoted + ".gif" : "";
    // The picture files named with the quote are created with a GIF header, so they exist on disk.
    WriteFile(home_.path() / ("template/test/march" + quoted + ".gif"), "GIF89a");
    WriteFile(home_.path() / ("template/test/boat" + quoted + ".gif"), "GIF89a");

    EventRow& timed = Add(1, March(13), quoted);
    timed.UseStartTime = true;
    timed.StartTime = Time(18, 0);
    timed.TimeZone = "GMT" + quoted;
    timed.Description = "A description longer than five characters.";
    EventRow& linked = Add(2, March(13), "Linked");
    linked.URL = "http://regatta.example/?" + quoted;
    linked.UseGraphic = linked.GraphicOnScroll = true;
    linked.Graphic = pictures + "boat" + quoted + ".gif";
    linked.GraphicURL = "http://boats.example/?" + quoted;
    linked.GraphicText = quoted;
    // Events 3 to 5 start at 20:03, 20:04 and 20:05.
    for (int id = 3; id <= 5; ++id) Add(id, March(13), "More").StartTime = Time(20, id);

    const std::vector<Attribute> attributes = Generate(true);
    // At least five pages must have been written and read.
    EXPECT_GE(pages_, 5);
    for (const Attribute& a : attributes) {
      EXPECT_NE(a.name, "onclick") << "in a <" << a.tag << "> tag";
    }
    // The values reach the browser whole.
    EXPECT_TRUE(HasValue(attributes, "href", "http://regatta.example/?" + quoted));
    EXPECT_TRUE(HasValue(attributes, "href", "http://boats.example/?" + quoted));
    EXPECT_TRUE(HasValue(attributes, "alt", quoted));
    EXPECT_TRUE(HasValue(attributes, "content", quoted));
    EXPECT_TRUE(HasValue(attributes, "width", "90%" + quoted));
    // The title joins the name with the start time and zone: 18:00 gives "(6:00pm GMT" followed by
    // the quoted zone.
    EXPECT_TRUE(HasValue(attributes, "title", quoted + " (6:00pm GMT" + quoted + ")"));
    EXPECT_TRUE(HasValue(attributes, "href", look.startPage) ||
                HasValue(attributes, "value", look.startPage));
    if (look.popUps) {
      // The scrolling page's cut description names the event in its link's title.
      EXPECT_TRUE(HasValue(attributes, "title", quoted));
    }
  }
}

// Imported events may carry any link; one that is no web, mail or relative address is left
// off the pages as a link, and the event shows as it would without one.
TEST_F(PageAttributesTest, AScriptLinkNeverBecomesALink) {
  EventRow& bare = Add(1, March(13), "Bare");
  // Three spellings of a script link: plain, with a leading space and mixed case, and with a tab
  // inside the scheme, which browsers drop from URLs.
  bare.URL = "javascript:alert(1)";
  EventRow& detailed = Add(2, March(14), "Detailed");
  detailed.URL = " JavaScript:alert(2)";
  detailed.Description = "Has details.";
  detailed.UseGraphic = detailed.GraphicOnScroll = true;
  detailed.Graphic = home_ / "template/test/boat.gif";
  detailed.GraphicURL = "java\tscript:alert(3)";
  WriteFile(detailed.Graphic, "GIF89a");
  EventRow& relative = Add(3, March(15), "Relative");
  relative.URL = "regatta.htm";

  const std::vector<Attribute> attributes = Generate();
  for (const Attribute& a : attributes) {
    // The lower-cased, decoded search for "script:" catches all three spellings, the tab one
    // included.
    EXPECT_EQ(Lower(Decoded(a.value)).find("script:"), std::string::npos)
        << a.name << " of a <" << a.tag << "> tag: " << a.value;
  }
  // A relative link is kept as it was given.
  EXPECT_TRUE(HasValue(attributes, "href", "regatta.htm"));

  // Without its link the bare event is plain text in its day cell; the detailed one links to
  // its daily page, as an event without a link of its own does.
  const std::string month = Page("calendar.htm");
  // The bare event is just its name inside a font tag, with no anchor around it.
  EXPECT_NE(month.find("&#149;</font><font face=\"Arial,Helvetica,Geneva,Swiss,SunSans-Regular\" "
                       "color=\"#0000FF\" size=\"1\">Bare</font></TD></TR>"),
            std::string::npos);
  // The detailed event links to its daily page, named by month, day and year.
  EXPECT_NE(month.find("<a href=\"ca03142024.htm\" Title=\"Detailed\">"), std::string::npos);
  // The whole text of each page is searched, not only the attributes.
  for (const char* page : {"ca03132024.htm", "ca03142024.htm", "ca032024s.htm"}) {
    const std::string text = Page(page);
    EXPECT_EQ(text.find("script:"), std::string::npos) << page;
  }
  // The graphic is shown without the script link around it.
  EXPECT_NE(Page("ca03142024.htm").find("ALT=\"\"></TD><td>\r\n\r\n<img src=\"boat.gif\" border=\"0\""),
            std::string::npos);
}

// Names and time zones come from imported files too: they are text on every page, except
// what the user wrapped in <HTML> and </HTML>.
TEST_F(PageAttributesTest, NamesAreTextUnlessWrappedInHtml) {
  // Markup and an ampersand sit in the full name, in the calendar name and in the time zone. Each
  // must come out escaped.
  EventRow& hostile = Add(1, March(13), "<script>alert(1)</script> & Co");
  hostile.CalName = "<img src=x onerror=alert(2)>";
  hostile.UseStartTime = true;
  hostile.StartTime = Time(18, 0);
  hostile.TimeZone = "<b>CET</b>";
  hostile.Description = "Details.";
  // The HTML markers are matched in either case. The wrapped part stays markup and the markers
  // themselves are dropped.
  EventRow& marked = Add(2, March(14), "Fair <HTML><b>bold</b></HTML> day");
  marked.CalName = "<html><i>Fair</i></html> & more";
  marked.UseStartTime = true;
  marked.StartTime = Time(10, 0);
  marked.TimeZone = "<HTML><sup>UTC</sup></HTML>";
  marked.Description = "Details.";
  // A marker with no closing marker leaves the whole name as text, the marker included.
  Add(3, March(15), "<HTML><u>never closed").Description = "Details.";
  Generate();

  struct Expected {
    const char* page;
    std::vector<std::string> has;
  };
  const Expected pages[] = {
      {"calendar.htm",
       {">&lt;img src=x onerror=alert(2)&gt;</font>", "><i>Fair</i> &amp; more</font>"}},
      {"ca032024s.htm",
       {"<B>&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co</B>", " &lt;b&gt;CET&lt;/b&gt;",
        "<B>Fair <b>bold</b> day</B>", " <sup>UTC</sup>", "<B>&lt;HTML&gt;&lt;u&gt;never closed</B>"}},
      {"ca03132024.htm",
       {"<B>&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co</B>", " &lt;b&gt;CET&lt;/b&gt;"}},
      {"ca03142024.htm", {"<B>Fair <b>bold</b> day</B>", " <sup>UTC</sup>"}},
      {"ca03152024.htm", {"<B>&lt;HTML&gt;&lt;u&gt;never closed</B>"}},
  };
  for (const Expected& expected : pages) {
    const std::string text = Page(expected.page);
    // Neither raw markup nor a leftover marker may appear on any page.
    for (const char* raw : {"<script", "<img src=x", "<b>CET", "<u>", "<HTML>", "<html>"})
      EXPECT_EQ(text.find(raw), std::string::npos) << expected.page << ": " << raw;
    for (const std::string& fragment : expected.has)
      EXPECT_NE(text.find(fragment), std::string::npos) << expected.page << ": " << fragment;
  }
}

// An <HTML> that no </HTML> follows keeps nothing raw in a description or a location either;
// closed blocks stay the owner's markup, also where the scrolling page cuts into one.
TEST_F(PageAttributesTest, AnUnclosedHtmlMarkerLeavesTheWholeTextText) {
  // The scrolling page cuts a description to its first 20 raw characters, markers counted, then
  // adds "...". "Slides <HTML><script" is escaped whole because no </HTML> follows it.
  // "<HTML><b>Annual dinn" keeps its markup once the marker is dropped.
  prefs_.EventCharactersDisplay = 20;
  EventRow& open = Add(1, March(13), "Talk");
  open.Description = "Slides <HTML><script>alert(1)</script>";
  open.Location = "<html><img src=x onerror=alert(2)>";
  EventRow& closed = Add(2, March(14), "Dinner");
  closed.Description = "<HTML><b>Annual dinner</b></HTML> with a band.";
  Generate();

  const std::string description = "Slides &lt;HTML&gt;&lt;script&gt;alert(1)&lt;/script&gt;";
  const std::string location = "&lt;html&gt;&lt;img src=x onerror=alert(2)&gt;";
  struct Expected {
    const char* page;
    std::vector<std::string> has;
  };
  const Expected pages[] = {
      {"ca03132024.htm", {description, location}},
      {"ca03142024.htm", {"<b>Annual dinner</b>\r\nwith a band."}},
      {"ca032024s.htm", {"Slides &lt;HTML&gt;&lt;script...", location, "<b>Annual dinn..."}},
  };
  for (const Expected& expected : pages) {
    const std::string text = Page(expected.page);
    for (const char* raw : {"<script", "<img src=x", "<HTML>", "<html>"})
      EXPECT_EQ(text.find(raw), std::string::npos) << expected.page << ": " << raw;
    for (const std::string& fragment : expected.has)
      EXPECT_NE(text.find(fragment), std::string::npos) << expected.page << ": " << fragment;
  }
}

// The calendar's own texts (title, contact, labels, month and weekday names) are page text as
// names are, between tags and in <TITLE>; what the owner wraps in <HTML> stays markup.
TEST_F(PageAttributesTest, TheCalendarsTextsAreTextUnlessWrappedInHtml) {
  prefs_.ReturnUrl = "http://club.example/";
  prefs_.AdminEmail = "pat@club.example";
  prefs_.MonthlyJump = prefs_.DailyJump = prefs_.DailyPrevNext = true;
  prefs_.EventCharactersDisplay = 5;
  prefs_.DisplayedEvents = 1;
  // Each text is set to "<x-" plus its name, then the name again. Once escaped, each can be found
  // separately, as checked below.
  const std::pair<std::string*, const char*> texts[] = {
      {&prefs_.AdminName, "admin"},       {&prefs_.MoreInfoText, "info"},
      {&prefs_.PrevMonthText, "prev"},    {&prefs_.NextMonthText, "next"},
      {&prefs_.CalendarText, "calendar"}, {&prefs_.JumpToTodayText, "jump"},
      {&prefs_.ScrollingText, "list"},    {&prefs_.GotoTopText, "top"},
      {&prefs_.TimeText, "time"},         {&prefs_.LocationText, "place"},
      {&prefs_.MoreDetails, "details"},   {&prefs_.AdditionalEvents, "more"},
      {&prefs_.MonthLong[3], "march"},    {&prefs_.MonthShort[3], "mar"},
      {&prefs_.WeekdayText[4], "wed"},
  };
  for (const auto& [text, name] : texts) *text = std::string("<x-") + name + ">" + name;
  prefs_.Title = "<script>alert('title')</script> & Club";
  prefs_.ExitText = "<HTML><b>Exit</b></HTML> & leave";
  // Two events on each of 6, 13 and 20 March against DisplayedEvents of 1, so the
  // additional-events text is used.
  for (const int day : {6, 13, 20}) {
    EventRow& e = Add(day, March(day), "Row");
    e.UseStartTime = true;
    e.StartTime = Time(18, 0);
    e.Location = "Lake";
    e.Description = "A long description.";
    Add(day + 100, March(day), "Race").Description = "Heats.";
  }
  Generate();

  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(home_.path() / "html")) {
    if (entry.path().extension() != ".htm") continue;
    const std::string page = ReadFile(entry.path());
    // A raw "<x-" would mean one of the calendar's texts went onto a page unescaped.
    for (const char* raw : {"<x-", "<script", "<HTML>"})
      EXPECT_EQ(page.find(raw), std::string::npos) << entry.path().filename() << ": " << raw;
    all += page;
  }
  for (const auto& [text, name] : texts) {
    const std::string shown = std::string("&lt;x-") + name + "&gt;" + name;
    EXPECT_NE(all.find(shown), std::string::npos) << shown;
  }
  // The month page's title joins the title with the long month name and the year. The daily title
  // uses the short name with the day.
  EXPECT_NE(Page("calendar.htm")
                .find("<TITLE>&lt;script&gt;alert('title')&lt;/script&gt; &amp; Club: "
                      "&lt;x-march&gt;march 2024</TITLE>"),
            std::string::npos);
  EXPECT_NE(Page("ca03132024.htm").find("<TITLE>&lt;script&gt;alert('title')&lt;/script&gt; "
                                        "&amp; Club: &lt;x-mar&gt;mar 13, 2024</TITLE>"),
            std::string::npos);
  EXPECT_NE(all.find("<B>&lt;script&gt;alert('title')&lt;/script&gt; &amp; Club</B>"),
            std::string::npos);
  // The wrapped part of the exit text stays markup. Its ampersand is escaped inside the return
  // link.
  EXPECT_NE(all.find("><b>Exit</b> &amp; leave</a>"), std::string::npos);
}

}  // namespace
}  // namespace qc::test
