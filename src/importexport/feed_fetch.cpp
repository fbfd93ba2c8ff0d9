/*
 * Runs every feed request of a refresh at once on one libcurl multi handle, from the calling
 * thread. FetchFeeds makes one Transfer per request, and Setup configures its easy handle with
 * conditional headers, limits and callbacks. Begin adds the handle to the multi with whatever is
 * left of that feed's time. The loop drives the transfers and hands each finished one to Finish,
 * which turns the status into an answer or calls Redirect, and Redirect restarts the same handle
 * through Begin. A transfer is over once its answer is set; the loop ends when all are over, on
 * cancel, or at the shared end time.
 */
#include "importexport/feed_fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "core/text.h"

namespace qc {
namespace {

using Clock = std::chrono::steady_clock;

struct EasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// One feed's fetch, from its first address through the redirects it follows.
struct Transfer {
  // Points at the caller's FeedLimits, which must outlive the fetch; the callbacks read mostBytes
  // through it.
  const FeedLimits* limits = nullptr;
  std::unique_ptr<CURL, EasyDeleter> curl;
  // Owned for the whole transfer, since the easy handle keeps using the list for every request of
  // a redirect chain.
  std::unique_ptr<curl_slist, ListDeleter> headers;
  std::string url;  // of the current request
  // Counted over the whole chain and compared with mostRedirects in Redirect.
  long redirects = 0;
  Clock::time_point deadline;  // of this feed, redirects included
  // Of the current request:
  std::string body;
  FeedValidators validators;
  bool tooLarge = false;
  // libcurl writes its error text here through CURLOPT_ERRORBUFFER; Begin clears it before each
  // request.
  char detail[CURL_ERROR_SIZE] = {};
  // True only while the easy handle is in the multi, so that Stop removes it just once.
  bool running = false;
  // Set at most once per chain; the loop treats a set answer as a finished transfer.
  std::optional<FeedAnswer> answer;  // once it is over
};

// Write callback. With an 8 MiB limit and 10 bytes under it already held, a 16-byte piece sets
// tooLarge and returns 0; libcurl takes that as a write error and ends the transfer, and Describe
// then reports the size.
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

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::string line(data, size * count);
  // Each status line starts the validators afresh, so only the last response's ETag and
  // Last-Modified remain.
  if (line.starts_with("HTTP/")) t.validators = {};
  const auto colon = line.find(':');
  if (colon != std::string::npos) {
    const std::string name = ToLower(Trim(line.substr(0, colon)));
    const std::string value = Trim(line.substr(colon + 1));
    // Names are compared in lower case; a header given twice keeps its last value.
    if (name == "etag") t.validators.etag = value;
    else if (name == "last-modified") t.validators.lastModified = value;
  }
  // Returning the full size tells libcurl the header was taken; any other value aborts the
  // transfer.
  return size * count;
}

FeedAnswer Failure(std::string why) {
  FeedAnswer answer;
  answer.failure = std::move(why);
  return answer;
}

std::string TimedOut(const FeedLimits& limits) {
  return "no complete answer within " + std::to_string(limits.totalSeconds) + " seconds";
}

std::string Describe(CURLcode code, const Transfer& t) {
  const FeedLimits& limits = *t.limits;
  // tooLarge covers the write callback's abort, and CURLE_FILESIZE_EXCEEDED covers a size libcurl
  // knew beforehand. The integer division turns 8 MiB into "8 MB".
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return "the feed is larger than " + std::to_string(limits.mostBytes / (1024 * 1024)) + " MB";
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return TimedOut(limits);
    case CURLE_PEER_FAILED_VERIFICATION:
      return std::string("the server's certificate was not accepted (") + t.detail + ")";
    default: break;
  }
  // libcurl's own detailed text is preferred; otherwise the generic text for the code is used.
  return std::string("no answer (") + (*t.detail ? t.detail : curl_easy_strerror(code)) + ")";
}

bool Setup(Transfer& t, const FeedRequest& request, const FeedLimits& limits,
           Clock::time_point start) {
  t.limits = &limits;
  t.url = request.url;
  // Measured from the start of the whole fetch, so every request of the chain shares one budget.
  t.deadline = start + std::chrono::seconds(limits.totalSeconds);
  t.curl.reset(curl_easy_init());
  if (!t.curl) return false;
  CURL* c = t.curl.get();
  const auto addHeader = [&](const std::string& header) {
    // The list is handed to curl_slist_append, which returns its head, and that head is owned
    // again.
    t.headers.reset(curl_slist_append(t.headers.release(), header.c_str()));
  };
  // Sent only when an earlier good answer supplied the value.
  if (!request.validators.etag.empty()) addHeader("If-None-Match: " + request.validators.etag);
  if (!request.validators.lastModified.empty())
    addHeader("If-Modified-Since: " + request.validators.lastModified);

  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, one at a time, so that each target can be judged.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
  // Lets libcurl refuse early when it knows the size beforehand; OnBody still guards bodies of
  // unknown size.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.mostBytes));
  // An empty text accepts every encoding libcurl supports and has it decode the body, so mostBytes
  // counts decoded bytes.
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  // Keeps libcurl's timeouts from using signals, which would disturb other threads of the process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Quillion Creator");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, limits.caFile.c_str());
  if (t.headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, t.headers.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t.detail);
  return true;
}

// Starts a request for t.url within what is left of the feed's time.
void Begin(CURLM* multi, Transfer& t) {
  // Each request gets only what remains: with 60 seconds and a redirect answered after 45, the
  // next request gets 15000 ms.
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - Clock::now()).count();
  if (left <= 0) {
    t.answer = Failure(TimedOut(*t.limits));
    return;
  }
  // The same Transfer serves every request of a redirect chain, so the previous request's results
  // are cleared here.
  t.body.clear();
  t.validators = {};
  t.tooLarge = false;
  t.detail[0] = '\0';
  curl_easy_setopt(t.curl.get(), CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(t.curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(left));
  if (curl_multi_add_handle(multi, t.curl.get()) != CURLM_OK) {
    t.answer = Failure("the transfer could not be started");
    return;
  }
  t.running = true;
}

void Stop(CURLM* multi, Transfer& t) {
  // Removing the handle lets Begin add it again for a redirect.
  if (t.running) curl_multi_remove_handle(multi, t.curl.get());
  t.running = false;
}

bool IsHttps(const std::string& url) { return ToLower(url).starts_with("https://"); }

// Follows a redirect answered with status, or says why not.
void Redirect(CURLM* multi, Transfer& t, long status) {
  char* location = nullptr;
  // libcurl gives the Location resolved against the current URL even though it follows nothing
  // itself.
  curl_easy_getinfo(t.curl.get(), CURLINFO_REDIRECT_URL, &location);
  if (!location) {
    t.answer = Failure("the server redirected it (" + std::to_string(status) +
                       ") without a new address");
    return;
  }
  const std::string target = location;
  const std::string lower = ToLower(target);
  // Counted before the check: with mostRedirects 5, the sixth redirect fails.
  if (++t.redirects > t.limits->mostRedirects) {
    t.answer = Failure("it was redirected more than " + std::to_string(t.limits->mostRedirects) +
                       " times");
  } else if (!lower.starts_with("http://") && !lower.starts_with("https://")) {
    t.answer = Failure("it was redirected to an address that is not http or https");
  } else if (IsHttps(t.url) && !IsHttps(target)) {
    t.answer = Failure("it was redirected from https to http");
  } else {
    t.url = target;
    Begin(multi, t);
  }
}

void Finish(CURLM* multi, Transfer& t, CURLcode code) {
  // Stopped before Redirect, because Begin adds this same handle to the multi again.
  Stop(multi, t);
  if (code != CURLE_OK) {
    t.answer = Failure(Describe(code, t));
    return;
  }
  long status = 0;
  curl_easy_getinfo(t.curl.get(), CURLINFO_RESPONSE_CODE, &status);
  FeedAnswer answer;
  // 304 answers the conditional headers; the answer carries no body and no validators.
  if (status == 304) {
    answer.kind = FeedAnswer::Kind::NotModified;
  } else if (status == 200) {
    answer.kind = FeedAnswer::Kind::Fresh;
    answer.body = std::move(t.body);
    answer.validators = std::move(t.validators);
  } else if (status >= 300 && status < 400) {
    Redirect(multi, t, status);
    return;
  } else {
    answer.failure = "the server answered " + std::to_string(status);
  }
  t.answer = std::move(answer);
}

// Maps a finished easy handle back to its Transfer by pointer.
Transfer* Of(std::vector<Transfer>& transfers, CURL* curl) {
  for (Transfer& t : transfers)
    if (t.curl.get() == curl) return &t;
  return nullptr;
}

}  // namespace

std::vector<FeedAnswer> FetchFeeds(const std::vector<FeedRequest>& requests, const FeedLimits& limits,
                                   const std::function<bool()>& keepGoing) {
  std::vector<FeedAnswer> answers(requests.size());
  if (requests.empty()) return answers;
  // A function-local static, so the global initialisation runs once per process; its result is not
  // used.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
  std::unique_ptr<CURLM, MultiDeleter> owner(curl_multi_init());
  if (!owner) {
    for (FeedAnswer& a : answers) a = Failure("the transfer could not be started");
    return answers;
  }
  CURLM* multi = owner.get();
  const Clock::time_point start = Clock::now();
  // This end bounds all the feeds together, apart from each feed's own deadline.
  const Clock::time_point end = start + std::chrono::seconds(limits.allFeedsSeconds);

  std::vector<Transfer> transfers(requests.size());  // never resized: callbacks hold them
  for (std::size_t i = 0; i < requests.size(); ++i) {
    // Begin may itself set a timed-out answer; a failed Setup never reaches the multi.
    if (Setup(transfers[i], requests[i], limits, start)) Begin(multi, transfers[i]);
    else transfers[i].answer = Failure("the transfer could not be started");
  }

  // Only transfers without an answer are stopped and failed, so finished ones keep their results.
  const auto endUnfinished = [&](const std::string& why) {
    for (Transfer& t : transfers) {
      if (t.answer) continue;
      Stop(multi, t);
      t.answer = Failure(why);
    }
  };
  while (true) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    // Drains every completion queued so far; a redirect in Finish adds the handle again, and the
    // next curl_multi_perform drives it.
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      if (Transfer* t = Of(transfers, message->easy_handle)) Finish(multi, *t, message->data.result);
    }
    if (std::all_of(transfers.begin(), transfers.end(), [](const Transfer& t) { return t.answer; }))
      break;
    if (keepGoing && !keepGoing()) {
      endUnfinished("the fetch was cancelled");
      break;
    }
    const Clock::time_point now = Clock::now();
    if (now >= end) {
      endUnfinished("the refresh ran out of time (" + std::to_string(limits.allFeedsSeconds) +
                    " seconds for all the feeds)");
      break;
    }
    // Waits at most 100 ms, so keepGoing is asked about ten times a second, and never beyond end;
    // the added 1 ms makes the loop wake past end rather than just before it.
    const auto wait = std::min<std::chrono::milliseconds>(
        std::chrono::milliseconds(100),
        std::chrono::duration_cast<std::chrono::milliseconds>(end - now) + std::chrono::milliseconds(1));
    curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
  }
  // Every answer is set here, since the loop ends only when all are set or after endUnfinished has
  // set the rest.
  for (std::size_t i = 0; i < transfers.size(); ++i) answers[i] = std::move(*transfers[i].answer);
  return answers;
}

}  // namespace qc
