#include "generator/icalendar_feed.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "generator/file_inputs.h"
#include "generator/generation_run.h"
#include "generator/html_text.h"
#include "generator/icalendar_writer.h"
#include "project/calendar_feed.h"
#include "project/event_store.h"
#include "project/kept_digest.h"
#include "project/schema.h"

namespace qc {
namespace {

constexpr int kFileAccessError = 75;
constexpr const char* kFeedEventsDigestTable = "Calendar Feed Events Digest";

// The DTSTAMP a feed file was written with, so that unchanged events give the same text.
std::string StampIn(std::string_view feed) {
  constexpr std::string_view key = "\nDTSTAMP:";
  const std::size_t at = feed.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + key.size();
  const std::size_t end = feed.find_first_of("\r\n", from);
  if (end == std::string_view::npos) return {};
  return std::string(feed.substr(from, end - from));
}

// The stamp of the feed file at path, found in its first events.
std::string StampOfFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  std::string head(64 * 1024, '\0');
  head.resize(std::fread(head.data(), 1, head.size(), file));
  std::fclose(file);
  return StampIn(head);
}

// Compares what it is given, piece by piece, with a file's bytes.
class FileComparer {
 public:
  explicit FileComparer(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
  ~FileComparer() {
    if (file_) std::fclose(file_);
  }
  FileComparer(const FileComparer&) = delete;
  FileComparer& operator=(const FileComparer&) = delete;

  void operator()(std::string_view piece) {
    while (same_ && !piece.empty()) {
      char block[65536];
      const std::size_t want = std::min(piece.size(), sizeof block);
      same_ = file_ && std::fread(block, 1, want, file_) == want &&
              piece.compare(0, want, std::string_view(block, want)) == 0;
      piece.remove_prefix(want);
    }
  }
  bool Opened() const { return file_ != nullptr; }
  // Whether the file held exactly what was given.
  bool Same() { return same_ && file_ && std::fgetc(file_) == EOF; }

 private:
  std::FILE* file_;
  bool same_ = true;
};

// The public events of the project one at a time, in Event ID order: a large calendar's
// feed is written without holding its events.
void ForEachPublicEvent(Database& db, const std::function<void(const EventRow&)>& visit) {
  Statement query = db.Prepare("SELECT * FROM " + QuoteName(kEventsTable) +
                               " ORDER BY \"Event ID\"");
  const EventColumns columns(query);
  while (query.Step()) {
    const EventRow event = ReadEventRow(query, columns);
    if (!event.Private) visit(event);  // private events stay in the project only
  }
}

// The digest of the feed's events. Reading every event of a large calendar takes a good
// part of a run, so the digest is kept in the project until the events or their exceptions
// are written.
std::string FeedEventsDigest(Database& db, const ExceptionsByEvent& exceptions) {
  const KeptDigest kept(kFeedEventsDigestTable, {kEventsTable, kExceptionsTable});
  if (std::optional<std::string> digest = kept.Read(db)) return *digest;
  ICalendarEventsDigest digest;
  ForEachPublicEvent(db, [&](const EventRow& event) { digest.Add(event, exceptions); });
  const std::string text = digest.Text();
  try {
    kept.Store(db, text);
  } catch (const DatabaseError&) {
    // Not kept (a project that cannot be written): the next run reads the events again.
  }
  return text;
}

void StreamFeed(Database& db, const ExceptionsByEvent& exceptions, const ICalendarOptions& options,
                const ICalendarWriter::Sink& sink) {
  ICalendarWriter writer(options, sink);
  ForEachPublicEvent(db, [&](const EventRow& event) {
    std::span<const RecurrenceException> own;
    if (const auto it = exceptions.find(event.EventId); it != exceptions.end()) own = it->second;
    writer.Add(event, own);
  });
  writer.Finish();
}

}  // namespace

std::string SubscribeLink(const std::string& address) {
  if (address.empty()) return {};
  return "<P ALIGN=\"CENTER\"><A HREF=\"" + HtmlEscape(address) +
         "\" TYPE=\"text/calendar\">Subscribe</A></P>";
}

ICalendarText StampedICalendar(const GenerationRun& run, const std::string& path,
                               std::span<const EventRow> events,
                               const ExceptionsByEvent& exceptions, ICalendarOptions options) {
  if (const std::optional<std::string> existing = ReadWholeFile(path)) {
    options.stamp = StampIn(*existing);
    if (!options.stamp.empty()) {
      ICalendarText same = WriteICalendar(events, exceptions, options);
      if (same.text == *existing) return same;
    }
  }
  options.stamp = UtcStampOf(run.clock.Now());
  return WriteICalendar(events, exceptions, options);
}

void WriteCalendarFeed(GenerationRun& run) {
  const ExceptionsByEvent exceptions = ReadAllExceptions(run.db);
  ICalendarOptions options;
  options.calendarName = run.prefs.Title;
  options.uidToken = CalendarUidToken(run.db);
  options.fallbackFirst = run.windowStart;
  options.fallbackLast = run.windowEnd;

  const std::string& name = run.feedFileName;
  const std::string path = run.outputFolder + name;
  const std::string fingerprint = ICalendarFingerprint(options, FeedEventsDigest(run.db, exceptions));
  run.RecordFile(name, fingerprint);
  const auto upToDate = [&] {
    run.log.ReportActivity("Calendar feed " + name + " is up-to-date.", LogKind::Progress);
  };
  if (run.FileMatchesRecord(name, fingerprint)) return upToDate();
  // Events that did not change keep the stamp they were written with.
  if (FileComparer comparer(path); comparer.Opened()) {
    options.stamp = StampOfFile(path);
    if (options.stamp.empty()) options.stamp = UtcStampOf(run.clock.Now());  // no event in it
    StreamFeed(run.db, exceptions, options, std::ref(comparer));
    if (comparer.Same()) return upToDate();
  }
  run.log.ReportActivity("Updating calendar feed " + name + ".", LogKind::Progress);
  run.BeforeReplacingFile();
  options.stamp = UtcStampOf(run.clock.Now());
  const auto write = [&](std::FILE* file) {
    bool written = true;
    StreamFeed(run.db, exceptions, options, [&](std::string_view piece) {
      written = written && std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
    });
    return written;
  };
  if (std::string error; !ReplaceFileContent(path, write, &error))
    throw RunError(kFileAccessError, "Unable to write the calendar feed " + path + ": " + error);
}

}  // namespace qc
