// A user's text (plain text with optional raw HTML between <HTML> and </HTML>) as plain
// text for places that show no markup: structured data, feeds, calendar links.
#pragma once

#include <string>
#include <string_view>

#include "project/event_row.h"

namespace qc {

// Tags inside <HTML>..</HTML> blocks are removed and their character references decoded;
// text outside the blocks is kept as typed (it is text there, "<draft>" included). An
// <HTML> without a later </HTML> keeps the whole text as typed, tags included. Runs of
// white space, line breaks included, become one blank; the result is trimmed.
std::string PlainText(std::string_view text);

// The event's full name as plain text, or its short name when it has no full name.
std::string PlainEventName(const EventRow& event);

}  // namespace qc
