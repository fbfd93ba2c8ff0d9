#include "importexport/feed_address.h"

#include <curl/curl.h>

#include <memory>

#include "core/text.h"

namespace qc {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
  void operator()(char* text) const { curl_free(text); }
};
using Part = std::unique_ptr<char, TextDeleter>;

Part GetPart(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return nullptr;
  return Part(text);
}

}  // namespace

std::optional<FeedAddress> ParseFeedAddress(const std::string& address, std::string* why) {
  const auto refuse = [&](const char* reason) -> std::optional<FeedAddress> {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::string text = Trim(address);
  const std::string lower = ToLower(text);
  if (lower.starts_with("webcal://")) text = "https://" + text.substr(9);
  else if (!lower.starts_with("http://") && !lower.starts_with("https://"))
    return refuse("it is not an http, https or webcal address");

  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
    return refuse("it is not a valid web address");
  const Part host = GetPart(url.get(), CURLUPART_HOST);
  if (!host || !*host) return refuse("it names no host");
  const Part path = GetPart(url.get(), CURLUPART_PATH);
  const Part whole = GetPart(url.get(), CURLUPART_URL);
  if (!whole) return refuse("it is not a valid web address");
  return FeedAddress{whole.get(), std::string(host.get()) + (path ? path.get() : "/")};
}

}  // namespace qc
