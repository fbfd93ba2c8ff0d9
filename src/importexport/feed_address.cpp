#include "importexport/feed_address.h"

#include <curl/curl.h>

#include <memory>

#include "core/text.h"

namespace qc {
namespace {

// Frees a handle made by curl_url() when its owning unique_ptr goes.
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
// Texts handed out by curl_url_get must be released with curl_free.
struct TextDeleter {
  void operator()(char* text) const { curl_free(text); }
};
using Part = std::unique_ptr<char, TextDeleter>;

// One component as an owned text, or null when curl reports it absent or fails, as for a port the
// address does not name.
Part GetPart(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return nullptr;
  return Part(text);
}

}  // namespace

std::optional<FeedAddress> ParseFeedAddress(const std::string& address, std::string* why) {
  // Fills why only when the caller passed somewhere to put it, and yields the empty result.
  const auto refuse = [&](const char* reason) -> std::optional<FeedAddress> {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::string text = Trim(address);
  const std::string lower = ToLower(text);
  if (lower.starts_with("webcal://")) text = "https://" + text.substr(9);
  else if (!lower.starts_with("http://") && !lower.starts_with("https://"))
    return refuse("it is not an http, https or webcal address");

  // libcurl's parser already removes dot segments and writes numeric hosts (0x7f000001,
  // 2130706433, 0177.0.0.1, 127.1, a long IPv6 form) canonically; the rest is done here.
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
    return refuse("it is not a valid web address");
  const Part scheme = GetPart(url.get(), CURLUPART_SCHEME);
  const Part host = GetPart(url.get(), CURLUPART_HOST);
  // An empty host text counts as no host.
  if (!scheme || !host || !*host) return refuse("it names no host");
  FeedAddress result;
  result.host = ToLower(host.get());
  const Part zone = GetPart(url.get(), CURLUPART_ZONEID);  // setting the host drops it
  // Written back lowered so that fetched carries the lower-case host too, not only result.host.
  curl_url_set(url.get(), CURLUPART_HOST, result.host.c_str(), 0);
  if (zone) curl_url_set(url.get(), CURLUPART_ZONEID, zone.get(), 0);

  const std::string protocol = ToLower(scheme.get());
  if (const Part port = GetPart(url.get(), CURLUPART_PORT);
      port && std::string(port.get()) == (protocol == "https" ? "443" : "80"))
    curl_url_set(url.get(), CURLUPART_PORT, nullptr, 0);
  curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0);
  // A query that is present but empty, as in "feed.ics?", is removed; a non-empty one stays in
  // fetched.
  if (const Part query = GetPart(url.get(), CURLUPART_QUERY); query && !*query)
    curl_url_set(url.get(), CURLUPART_QUERY, nullptr, 0);

  const Part whole = GetPart(url.get(), CURLUPART_URL);
  const Part path = GetPart(url.get(), CURLUPART_PATH);
  const Part port = GetPart(url.get(), CURLUPART_PORT);
  // The whole URL is read only after every edit above, so fetched reflects all of them.
  if (!whole) return refuse("it is not a valid web address");
  result.fetched = whole.get();
  // User information and the query are left out of shown; a missing path is shown as "/".
  result.shown = protocol + "://" + result.host + (port ? std::string(":") + port.get() : "") +
                 (path ? path.get() : "/");
  return result;
}

// The reason for a failure is not asked for here, so every failure reads the same.
std::string ShownFeedAddress(const std::string& address) {
  const auto parsed = ParseFeedAddress(address);
  return parsed ? parsed->shown : "an unusable address";
}

}  // namespace qc
