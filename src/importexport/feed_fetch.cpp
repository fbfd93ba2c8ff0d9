#include "importexport/feed_fetch.h"

#include <curl/curl.h>

#include <memory>

#include "core/text.h"

namespace qc {
namespace {

struct Transfer {
  const FeedLimits* limits = nullptr;
  const std::function<bool()>* keepGoing = nullptr;
  std::string body;
  FeedValidators validators;
  bool tooLarge = false;
  bool cancelled = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (t.body.size() + bytes > t.limits->mostBytes) {
    t.tooLarge = true;
    return 0;  // ends the transfer
  }
  t.body.append(data, bytes);
  return bytes;
}

// Keeps the validators of the last answer only: a redirect's own headers do not count.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::string line(data, size * count);
  if (line.starts_with("HTTP/")) t.validators = {};
  const auto colon = line.find(':');
  if (colon != std::string::npos) {
    const std::string name = ToLower(Trim(line.substr(0, colon)));
    const std::string value = Trim(line.substr(colon + 1));
    if (name == "etag") t.validators.etag = value;
    else if (name == "last-modified") t.validators.lastModified = value;
  }
  return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  if (*t.keepGoing && !(*t.keepGoing)()) {
    t.cancelled = true;
    return 1;
  }
  return 0;
}

struct EasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

FeedAnswer Failure(std::string why) {
  FeedAnswer answer;
  answer.failure = std::move(why);
  return answer;
}

std::string Describe(CURLcode code, const Transfer& t, const FeedLimits& limits, const char* detail) {
  if (t.cancelled) return "the fetch was cancelled";
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return "the feed is larger than " + std::to_string(limits.mostBytes / (1024 * 1024)) + " MB";
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "no complete answer within " + std::to_string(limits.totalSeconds) + " seconds";
    case CURLE_TOO_MANY_REDIRECTS:
      return "it was redirected more than " + std::to_string(limits.mostRedirects) + " times";
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "it was redirected to an address that is not http or https";
    case CURLE_PEER_FAILED_VERIFICATION:
      return std::string("the server's certificate was not accepted (") + detail + ")";
    default: break;
  }
  return std::string("no answer (") + (*detail ? detail : curl_easy_strerror(code)) + ")";
}

}  // namespace

FeedAnswer FetchFeed(const std::string& url, const FeedValidators& validators,
                     const FeedLimits& limits, const std::function<bool()>& keepGoing) {
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl) return Failure("the transfer could not be started");
  CURL* c = curl.get();
  Transfer t;
  t.limits = &limits;
  t.keepGoing = &keepGoing;
  char detail[CURL_ERROR_SIZE] = {};

  std::unique_ptr<curl_slist, ListDeleter> headers;
  const auto addHeader = [&](const std::string& header) {
    headers.reset(curl_slist_append(headers.release(), header.c_str()));
  };
  if (!validators.etag.empty()) addHeader("If-None-Match: " + validators.etag);
  if (!validators.lastModified.empty()) addHeader("If-Modified-Since: " + validators.lastModified);

  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, limits.mostRedirects);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, limits.totalSeconds);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.mostBytes));
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Quillion Creator");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, limits.caFile.c_str());
  if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);

  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) return Failure(Describe(code, t, limits, detail));
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  FeedAnswer answer;
  if (status == 304) {
    answer.kind = FeedAnswer::Kind::NotModified;
  } else if (status == 200) {
    answer.kind = FeedAnswer::Kind::Fresh;
    answer.body = std::move(t.body);
    answer.validators = std::move(t.validators);
  } else if (status >= 300 && status < 400) {
    answer.failure = "the server redirected it (" + std::to_string(status) + ") without a new address";
  } else {
    answer.failure = "the server answered " + std::to_string(status);
  }
  return answer;
}

}  // namespace qc
