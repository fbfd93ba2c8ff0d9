// The address of a subscribed iCalendar feed: what is fetched and compared, and what may be
// shown of it.
#pragma once

#include <optional>
#include <string>

namespace qc {

struct FeedAddress {
  // http:// or https:// (webcal:// is fetched as https://), one text for every spelling of
  // the feed: scheme and host in lower case, numeric hosts in their canonical form, no dot
  // segments, no default port, no empty query and no fragment. User information and a
  // non-empty query are kept: they may be what the server needs.
  std::string fetched;
  // scheme://host[:port]/path: a login or a token in the query never reaches a log or a
  // message.
  std::string shown;
  std::string host;  // as in shown
};

// The feed at address (http, https or webcal with a host), or nothing with why set to a
// sentence part saying what is wrong ("it is not an http, https or webcal address").
std::optional<FeedAddress> ParseFeedAddress(const std::string& address, std::string* why = nullptr);

// What messages and lists show of address: its shown form, or "an unusable address".
std::string ShownFeedAddress(const std::string& address);

}  // namespace qc
