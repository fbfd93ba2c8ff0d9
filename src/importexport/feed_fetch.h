// Fetching subscribed iCalendar feeds over HTTP(S) with libcurl, all of a refresh at once:
// conditional requests, each bounded in time, size and redirects, all of them together
// bounded in time, with the servers' certificates checked.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qc {

struct FeedLimits {
  long connectSeconds = 15;
  long totalSeconds = 60;                   // one feed's whole answer, redirects included
  std::size_t mostBytes = 8 * 1024 * 1024;  // of the feed as read (after decompression)
  long mostRedirects = 5;
  long allFeedsSeconds = 60;  // every feed of one FetchFeeds together
  std::string caFile;  // certificates to trust instead of the system's; empty: the system's
};

// What the server said of the last good copy, sent back as If-None-Match and
// If-Modified-Since.
struct FeedValidators {
  std::string etag;
  std::string lastModified;
};

struct FeedRequest {
  std::string url;  // http or https
  FeedValidators validators;
};

struct FeedAnswer {
  enum class Kind { Fresh, NotModified, Failed } kind = Kind::Failed;
  std::string body;              // Fresh: the feed
  FeedValidators validators;     // Fresh: of this answer
  std::string failure;           // Failed: why, a sentence part ("the server answered 404")
};

// Gets every request at the same time on the calling thread; one answer per request, in
// their order. Redirects go to http and https only, never from https to http. A feed not
// answered within limits.allFeedsSeconds fails ("the refresh ran out of time ..."). keepGoing
// is asked about ten times a second while transfers run; false ends the unfinished ones as
// failures ("the fetch was cancelled").
std::vector<FeedAnswer> FetchFeeds(const std::vector<FeedRequest>& requests, const FeedLimits& limits,
                                   const std::function<bool()>& keepGoing = {});

}  // namespace qc
