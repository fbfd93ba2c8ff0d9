// The address of a subscribed iCalendar feed: what is fetched, and what may be shown of it.
#pragma once

#include <optional>
#include <string>

namespace qc {

struct FeedAddress {
  std::string fetched;  // http:// or https:// (webcal:// is fetched as https://)
  // Host and path only: a login or a token in the query never reaches a log or a message.
  std::string shown;
};

// The feed at address (http, https or webcal with a host), or nothing with why set to a
// sentence part saying what is wrong ("it is not an http, https or webcal address").
std::optional<FeedAddress> ParseFeedAddress(const std::string& address, std::string* why = nullptr);

}  // namespace qc
