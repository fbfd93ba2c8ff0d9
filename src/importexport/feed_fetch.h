// Fetching a subscribed iCalendar feed over HTTP(S) with libcurl: a conditional request,
// bounded in time, size and redirects, with the server's certificate checked.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace qc {

struct FeedLimits {
  long connectSeconds = 15;
  long totalSeconds = 60;                   // the whole answer, redirects included
  std::size_t mostBytes = 8 * 1024 * 1024;  // of the feed as read (after decompression)
  long mostRedirects = 5;
  std::string caFile;  // certificates to trust instead of the system's; empty: the system's
};

// What the server said of the last good copy, sent back as If-None-Match and
// If-Modified-Since.
struct FeedValidators {
  std::string etag;
  std::string lastModified;
};

struct FeedAnswer {
  enum class Kind { Fresh, NotModified, Failed } kind = Kind::Failed;
  std::string body;              // Fresh: the feed
  FeedValidators validators;     // Fresh: of this answer
  std::string failure;           // Failed: why, a sentence part ("the server answered 404")
};

// Gets url (http or https only, also after redirects). keepGoing is asked now and then
// while the transfer runs; false ends it as a failure ("the fetch was cancelled").
FeedAnswer FetchFeed(const std::string& url, const FeedValidators& validators,
                     const FeedLimits& limits, const std::function<bool()>& keepGoing = {});

}  // namespace qc
