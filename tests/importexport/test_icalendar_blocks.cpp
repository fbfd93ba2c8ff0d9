// Cutting an iCalendar text at its events, as files from other programs write them.
#include <gtest/gtest.h>

#include "importexport/icalendar_blocks.h"

namespace qc {
namespace {

TEST(ICalendarBlocks, EachEventIsCutWithItsUidAndItsCalendarKeepsTheRest) {
  // The text holds the following: junk before the first calendar, which belongs to none; a
  // lowercase begin/end; a UID whose parameter holds a quoted colon, so the value is what follows
  // the colon outside the quotes; a nested VALARM whose own UID is not the event's; and a UID
  // folded over two lines, read as "two". It then has a second calendar with LF line ends, an
  // event with no UID, and an event and calendar never closed.
  const std::string text =
      "junk before\r\n"
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
      "BEGIN:VTIMEZONE\r\nTZID:Z\r\nEND:VTIMEZONE\r\n"
      "begin:vevent\r\nUID;X-P=\"a:b\":one\r\nBEGIN:VALARM\r\nUID:alarm\r\nEND:VALARM\r\nend:vevent\r\n"
      "BEGIN:VEVENT\r\nSUMMARY:x\r\nUID:tw\r\n o\r\nEND:VEVENT\r\n"
      "END:VCALENDAR\r\n"
      "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:no uid\nEND:VEVENT\nBEGIN:VEVENT\nUID:open\n";
  const ICalendarBlocks blocks = SplitICalendar(text);
  ASSERT_EQ(blocks.calendars.size(), 2u);
  // Each calendar keeps everything except its events, and the junk before it is not included.
  EXPECT_EQ(blocks.calendars[0],
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:Z\r\nEND:VTIMEZONE\r\nEND:VCALENDAR\r\n");
  // The unclosed second calendar is given an END:VCALENDAR line.
  EXPECT_EQ(blocks.calendars[1], "BEGIN:VCALENDAR\n\r\nEND:VCALENDAR\r\n");
  struct Expected {
    std::size_t calendar;
    std::string uid;
    std::string first, last;  // the block's first and last lines
  };
  const Expected expected[] = {
      {0, "one", "begin:vevent", "end:vevent"},
      {0, "two", "BEGIN:VEVENT", "END:VEVENT"},
      {1, "", "BEGIN:VEVENT", "END:VEVENT"},
      {1, "open", "BEGIN:VEVENT", "UID:open"},
  };
  ASSERT_EQ(blocks.events.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& e = blocks.events[i];
    std::string text(e.text);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    EXPECT_EQ(e.calendar, expected[i].calendar) << i;
    EXPECT_EQ(e.uid, expected[i].uid) << i;
    EXPECT_TRUE(text.starts_with(expected[i].first)) << text;
    EXPECT_TRUE(text.ends_with(expected[i].last)) << text;
  }
}

}  // namespace
}  // namespace qc
