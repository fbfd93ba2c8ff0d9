/*
 * Cuts an iCalendar text into each VCALENDAR's own lines and views of its VEVENT blocks, looking
 * only at BEGIN: and END: lines. SplitICalendar walks the text line by line, tracking whether it
 * is inside a calendar and how deeply components are nested. Lines outside events are appended to
 * the current calendar's string. Each top-level event is recorded as a view from its BEGIN line
 * through its matching END line, and UidOf takes its UID.
 */
#include "importexport/icalendar_blocks.h"

#include "core/text.h"

namespace qc {
namespace {

// The line's text without its line end.
std::string_view Content(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// Compares the prefix without regard to case; a text shorter than the prefix never matches.
bool StartsNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// "BEGIN:NAME" or "END:NAME": the name, else empty.
std::string_view Marker(std::string_view line, std::string_view word) {
  line = Content(line);
  // The colon must follow the word at once: "BEGIN:VEVENT" gives "VEVENT", while "BEGIN" alone or
  // "BEGINX:A" gives empty.
  if (!StartsNoCase(line, word) || line.size() <= word.size() || line[word.size()] != ':') return {};
  std::string_view name = line.substr(word.size() + 1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  return name;
}

// The UID of an event's text: its property line (with its folded continuations) at the
// event's own level, the value after the first colon outside quotes.
std::string UidOf(std::string_view block) {
  // The event's own lines are at depth 1, so a UID inside a nested component such as a VALARM
  // (depth 2) is skipped.
  int depth = 0;
  std::size_t pos = 0;
  while (pos < block.size()) {
    const std::size_t end = block.find('\n', pos);
    const std::size_t next = end == std::string_view::npos ? block.size() : end + 1;
    const std::string_view line = block.substr(pos, next - pos);
    pos = next;
    if (!Marker(line, "BEGIN").empty()) {
      ++depth;
      continue;
    }
    if (!Marker(line, "END").empty()) {
      --depth;
      continue;
    }
    const std::string_view content = Content(line);
    // Accepts "UID:value" and "UID;param=...:value", but not a longer name such as "UIDX:".
    if (depth != 1 || !StartsNoCase(content, "UID") || content.size() < 4 ||
        (content[3] != ':' && content[3] != ';'))
      continue;
    std::string unfolded(content);
    // A folded line goes on in lines that start with a space or tab; that one character is dropped
    // and the rest joined.
    while (pos < block.size() && (block[pos] == ' ' || block[pos] == '\t')) {
      const std::size_t e = block.find('\n', pos);
      const std::size_t n = e == std::string_view::npos ? block.size() : e + 1;
      unfolded += Content(block.substr(pos + 1, n - pos - 1));
      pos = n;
    }
    bool quoted = false;
    // Starts after "UID", so in UID;X="a:b":v the quoted colon is passed over and "v" is returned.
    for (std::size_t i = 3; i < unfolded.size(); ++i) {
      if (unfolded[i] == '"') quoted = !quoted;
      if (unfolded[i] == ':' && !quoted) return unfolded.substr(i + 1);
    }
    return {};
  }
  return {};
}

}  // namespace

ICalendarBlocks SplitICalendar(std::string_view text) {
  ICalendarBlocks blocks;
  bool inCalendar = false;
  int depth = 0;               // components open inside the calendar
  std::size_t eventStart = std::string_view::npos;
  auto endEvent = [&](std::size_t end) {
    ICalendarBlocks::Event event;
    // The event belongs to the calendar opened last.
    event.calendar = blocks.calendars.size() - 1;
    event.text = text.substr(eventStart, end - eventStart);
    event.uid = UidOf(event.text);
    blocks.events.push_back(std::move(event));
    eventStart = std::string_view::npos;
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(pos, next - pos);
    const std::string_view begins = Marker(line, "BEGIN");
    const std::string_view ends = Marker(line, "END");
    if (!inCalendar) {
      // Lines before the first BEGIN:VCALENDAR or between calendars belong to no block and are
      // dropped.
      if (EqualsNoCase(begins, "VCALENDAR")) {
        inCalendar = true;
        depth = 0;
        blocks.calendars.emplace_back(line);
      }
    } else if (EqualsNoCase(ends, "VCALENDAR")) {
      // An event still open at END:VCALENDAR ends just before that line.
      if (eventStart != std::string_view::npos) endEvent(pos);
      blocks.calendars.back().append(line);
      inCalendar = false;
    } else if (eventStart != std::string_view::npos) {
      if (!begins.empty()) ++depth;
      // When depth falls to 0, the event ends at next, so its END:VEVENT line is included.
      if (!ends.empty() && --depth == 0) endEvent(next);
    } else if (depth == 0 && EqualsNoCase(begins, "VEVENT")) {
      eventStart = pos;
      depth = 1;
    } else {
      if (!begins.empty()) ++depth;
      // The depth > 0 test keeps a stray END from driving the depth below zero.
      if (!ends.empty() && depth > 0) --depth;
      blocks.calendars.back().append(line);
    }
    pos = next;
  }
  if (eventStart != std::string_view::npos) endEvent(text.size());
  // A calendar never closed is closed here, as libical would read it.
  if (inCalendar) blocks.calendars.back().append("\r\nEND:VCALENDAR\r\n");
  return blocks;
}

}  // namespace qc
