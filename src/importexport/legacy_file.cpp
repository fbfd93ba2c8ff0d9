/*
 * Reads the fixed-size records of the earlier product's files and turns their bytes into numbers,
 * texts, events and settings; nothing here writes. Every reader goes through Bytes, which copies a
 * window of a record into a zero-filled string, so a field that lies past the end of the data
 * reads as zeros, and every text passes through CleanLegacyText. LegacyFile holds the whole file
 * and Version inspects record 1. The import then hands single records to ReadVersion1Event or
 * ReadVersion2Event, and the whole file to ReadVersion2Settings for the header.
 */
#include "importexport/legacy_file.h"

#include <cmath>
#include <cstring>

#include "core/text.h"
#include "importexport/windows1252.h"

namespace qc {
namespace {

// Table names that tag each LegacySetting; StoreSettings groups settings by this text and writes
// one UPDATE per table.
constexpr const char* kGeneral = "pref general";
constexpr const char* kHtml = "pref html";
constexpr const char* kFtp = "pref ftp";
constexpr const char* kTemplate = "pref template";
constexpr const char* kText = "pref text";

// Always returns exactly width bytes: the part of record from offset that exists, then NULs.
// Example: a 10-byte record read at offset 8 with width 4 gives its last two bytes and two NULs;
// at offset 12 it gives four NULs. NULs vanish in CleanLegacyText and count as zero bytes in the
// number readers.
std::string Bytes(std::string_view record, std::size_t offset, std::size_t width) {
  std::string out(width, '\0');
  if (offset < record.size())
    std::memcpy(out.data(), record.data() + offset, std::min(width, record.size() - offset));
  return out;
}

// -1 is the file's mark for no time, and the comparison is exact, so only -1.0 counts as none; a
// NaN passes this test, which is why ReadTimes also checks that the value is finite.
bool TimeUsed(double value) { return value != -1.0; }

}  // namespace

// NULs go first, so padding that mixes blanks and NULs ends up as plain trailing blanks, which
// Trim then removes; only after that are the bytes converted from Windows-1252. Example: "Abc \0
// \0" becomes "Abc".
std::string CleanLegacyText(std::string_view bytes) {
  std::string text(bytes);
  std::erase(text, '\0');
  return Windows1252ToUtf8(Trim(text));
}

std::size_t LegacyFile::RecordCount() const {
  // Adding half a record before dividing rounds to the nearest whole record. A 1785-byte file
  // counts 0 records and a 1786-byte file counts 1, while 19646 bytes (5.5 records) gives (19646 +
  // 1786) / 3572 = 6.
  return (bytes_.size() + kLegacyRecordSize / 2) / kLegacyRecordSize;
}

std::string LegacyFile::Record(std::size_t number) const {
  // Numbers count from 1, so record 1 starts at byte 0 and record 6 at 5 × 3572 = 17860. A last
  // record cut short, or one lying past the data, comes back padded with NULs to the full 3572
  // bytes.
  return Bytes(bytes_, (number - 1) * kLegacyRecordSize, kLegacyRecordSize);
}

LegacyVersion LegacyFile::Version() const {
  // Fewer than 1786 bytes round to no record at all, and such a file counts as not legacy.
  if (RecordCount() < 1) return LegacyVersion::NotLegacy;
  // Only the first 20 bytes are taken as the marker, cleaned and lowercased, so "VERSION2" padded
  // with blanks counts as Version2. A marker that starts with "version" but has neither 1 nor 2
  // next gives Unknown.
  const std::string marker = ToLower(CleanLegacyText(Bytes(bytes_, 0, 20)));
  if (!marker.starts_with("version")) return LegacyVersion::NotLegacy;
  if (marker.starts_with("version2")) return LegacyVersion::Version2;
  if (marker.starts_with("version1")) return LegacyVersion::Version1;
  return LegacyVersion::Unknown;
}

// Little-endian, low byte first: bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF give -1, the value the
// settings use for true.
std::int16_t LegacyInt16(std::string_view record, std::size_t offset) {
  const std::string b = Bytes(record, offset, 2);
  return static_cast<std::int16_t>(static_cast<unsigned char>(b[0]) |
                                   (static_cast<unsigned char>(b[1]) << 8));
}

std::int32_t LegacyInt32(std::string_view record, std::size_t offset) {
  const std::string b = Bytes(record, offset, 4);
  std::uint32_t v = 0;
  // The loop shifts in byte 3 first and byte 0 last, so byte 0 ends up lowest: bytes 01 00 00 00
  // give 1, and FF FF FF FF give -1.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(v);
}

double LegacyDouble(std::string_view record, std::size_t offset) {
  const std::string b = Bytes(record, offset, 8);
  std::uint64_t v = 0;
  // The same low-byte-first assembly over eight bytes. The 64 bits are then copied into the double
  // as its bit pattern, so eight zero bytes (a field past the end) give 0.0.
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
  double d = 0;
  std::memcpy(&d, &v, sizeof d);
  return d;
}

// A field holding only NULs or blanks gives an empty string, which callers read as not set (see
// UseGraphic and the skipped events in the import).
std::string LegacyText(std::string_view record, std::size_t offset, std::size_t width) {
  return CleanLegacyText(Bytes(record, offset, width));
}

namespace {

// A time of day from the file: -1 means none. A value that is no number at all (NaN,
// infinite) cannot be stored and counts as none.
void ReadTimes(std::string_view r, EventRow& e) {
  // Start and end times are eight bytes each, at offsets 56 and 64, in both record versions.
  const double start = LegacyDouble(r, 56);
  const double end = LegacyDouble(r, 64);
  auto valid = [](double t) { return std::isfinite(t); };
  // A time counts as used only when it is not -1 and is finite. An unused time is stored as 0, so
  // no NaN or infinity reaches the row.
  e.UseStartTime = TimeUsed(start) && valid(start);
  e.StartTime = e.UseStartTime ? start : 0;
  e.UseEndTime = TimeUsed(end) && valid(end);
  e.EndTime = e.UseEndTime ? end : 0;
}

}  // namespace

// Version 1 records give only the date, the names, the times, the description and the name colour.
// The names are narrow: a 40-byte full name and a 12-byte calendar name. The rest is set here: the
// text colour is the default passed in, there is no graphic and no recurrence, and Changed is set.
EventRow ReadVersion1Event(std::string_view r, std::int32_t defaultTextColor) {
  EventRow e;
  e.WhenDate = LegacyInt32(r, 0);
  e.FullName = LegacyText(r, 4, 40);
  e.CalName = LegacyText(r, 44, 12);
  ReadTimes(r, e);
  e.Description = LegacyText(r, 72, 1000);
  e.EventNameColor = LegacyInt32(r, 2151);
  e.EventTextColor = defaultTextColor;
  e.Graphic.clear();
  e.UseGraphic = false;
  e.RecurValue = 0;
  e.Changed = true;
  return e;
}

EventRow ReadVersion2Event(std::string_view r) {
  EventRow e;
  e.WhenDate = LegacyInt32(r, 0);
  ReadTimes(r, e);
  // The four byte ranges (1000 + 577 + 400 + 523 = 2500 bytes) are joined before cleaning. NULs
  // inside each range go, but blanks at the seams stay and only the two ends of the whole text are
  // trimmed, so "abc " followed by "def" reads "abc def".
  e.Description = CleanLegacyText(Bytes(r, 72, 1000) + Bytes(r, 1074, 577) + Bytes(r, 1751, 400) +
                                  Bytes(r, 2792, 523));
  e.Location = LegacyText(r, 1651, 100);
  e.EventNameColor = LegacyInt32(r, 2151);
  e.UseDefaultEventNameColor = LegacyInt16(r, 2157) != 0;
  e.EventTextColor = LegacyInt32(r, 2159);
  e.UseDefaultEventTextColor = LegacyInt16(r, 2163) != 0;
  e.Graphic = LegacyText(r, 2165, 256);
  // The graphic counts as used exactly when its cleaned file text is non-empty; no flag is read
  // from the record for this.
  e.UseGraphic = !e.Graphic.empty();
  e.GraphicAlignment = LegacyInt16(r, 2421);
  e.GraphicURL = LegacyText(r, 2423, 100);
  e.GraphicText = LegacyText(r, 2523, 100);
  e.TimeZone = LegacyText(r, 2623, 20);
  e.GraphicOnScroll = LegacyInt16(r, 2643) != 0;
  // The recurrence fields are copied as the record stores them, with no conversion.
  e.RecurValue = LegacyInt16(r, 2645);
  e.RecurEnd = LegacyInt32(r, 2647);
  e.RecurTimes = LegacyInt16(r, 2651);
  e.Recur0 = LegacyInt16(r, 2653);
  e.Recur1 = LegacyInt16(r, 2655);
  e.Recur2 = LegacyInt16(r, 2657);
  e.RecurDays = LegacyText(r, 2659, 7);
  e.CalName = LegacyText(r, 2666, 24);
  e.FullName = LegacyText(r, 2690, 100);
  // The URL is cleared for version 2 events; no field of the record is read for it.
  e.URL.clear();
  e.Changed = true;
  return e;
}

// Reads header records 1 to 4 only; the import starts version 2 events at record 6. The settings
// come out grouped by table in the order general, html, ftp, template, text, and StoreSettings
// writes the tables in that order. Flags written through flag use -1 for true and 0 for false.
std::vector<LegacySetting> ReadVersion2Settings(const LegacyFile& file) {
  const std::string r1 = file.Record(1), r2 = file.Record(2), r3 = file.Record(3),
                    r4 = file.Record(4);
  std::vector<LegacySetting> s;
  auto num = [&](const char* table, const char* field, std::int64_t v) { s.push_back({table, field, v}); };
  auto text = [&](const char* table, std::string field, std::string v) {
    s.push_back({table, std::move(field), std::move(v)});
  };
  // The stored 16-bit value is widened as it is, so a -1 stays -1.
  auto i16 = [](const std::string& r, std::size_t o) { return static_cast<std::int64_t>(LegacyInt16(r, o)); };
  auto flag = [](bool v) -> std::int64_t { return v ? -1 : 0; };

  // pref general: record 1 and the start-date rule.
  num(kGeneral, "future months", i16(r1, 330));
  num(kGeneral, "past months", i16(r1, 332));
  num(kGeneral, "delete older pages", i16(r1, 334));
  num(kGeneral, "page months to delete", i16(r1, 336));
  num(kGeneral, "delete older data", i16(r1, 338));
  num(kGeneral, "data months to delete", i16(r1, 340));
  text(kGeneral, "html file", LegacyText(r1, 999, 256));
  text(kGeneral, "html prefix", LegacyText(r1, 1255, 20));
  num(kGeneral, "spawn new browser", i16(r1, 1279));
  text(kGeneral, "title", LegacyText(r1, 1281, 100));
  text(kGeneral, "return url", LegacyText(r1, 1481, 256));
  // A stored -1 gives 0, and any other stored value, 0 included, gives -1.
  num(kGeneral, "color today", flag(LegacyInt16(r1, 2391) != -1));
  text(kGeneral, "more info text", LegacyText(r1, 2393, 100));
  text(kGeneral, "admin name", LegacyText(r1, 2493, 100));
  text(kGeneral, "admin email", LegacyText(r1, 2593, 100));
  num(kGeneral, "start with scrolling page", i16(r1, 2693));
  num(kGeneral, "daily jump", i16(r1, 2695));
  num(kGeneral, "monthly jump", i16(r1, 2697));
  const std::string logo = LegacyText(r1, 2724, 256);
  text(kGeneral, "calendar logo", logo);
  // Whether the logo is used is derived from its text being non-empty, not read from the record.
  num(kGeneral, "Calendar Use Logo", flag(!logo.empty()));
  num(kGeneral, "calendar logo alignment", i16(r1, 2980));
  text(kGeneral, "calendar logo URL", LegacyText(r1, 2982, 100));
  text(kGeneral, "calendar logo text", LegacyText(r1, 3082, 100));
  text(kGeneral, "default time zone", LegacyText(r1, 3182, 20));
  num(kGeneral, "displayed events", i16(r1, 3202));
  num(kGeneral, "pop up events", i16(r1, 3204));
  num(kGeneral, "return target", i16(r1, 3212));
  // A stored 0 means start from the current date. Then only the flag (-1) is produced and no
  // "start date" entry, so StoreSettings leaves the table's existing start date as it was.
  const std::int32_t startDate = LegacyInt32(r1, 3206);
  num(kGeneral, "use current start date", flag(startDate == 0));
  if (startDate != 0) num(kGeneral, "start date", startDate);

  // pref html: records 3, 1 and 2.
  text(kHtml, "Header Include", LegacyText(r3, 20, 256));
  text(kHtml, "Footer Include", LegacyText(r3, 276, 256));
  num(kHtml, "Header Include On", i16(r3, 1044));
  num(kHtml, "Footer Include On", i16(r3, 1046));
  num(kHtml, "Scrolling Day Page Width", i16(r1, 1275));
  num(kHtml, "Event Characters Display", i16(r1, 1277));
  num(kHtml, "Calendar View Width", i16(r1, 3210));
  num(kHtml, "Daily Prev Next", i16(r1, 3214));
  num(kHtml, "Scrolling Page Event Graphic", i16(r2, 3404));

  // pref ftp: record 3.
  text(kFtp, "ftp server", LegacyText(r3, 1052, 50));
  text(kFtp, "ftp remote dir", LegacyText(r3, 1102, 250));
  text(kFtp, "ftp login", LegacyText(r3, 1352, 25));
  text(kFtp, "ftp password", LegacyText(r3, 1377, 25));
  num(kFtp, "ftp retry", i16(r3, 1402));
  num(kFtp, "ftp retry wait", i16(r3, 1404));
  num(kFtp, "ftp timeout", i16(r3, 1406));
  num(kFtp, "ftp remote port", i16(r3, 1408));
  num(kFtp, "ftp update when necessary", i16(r3, 1410));
  num(kFtp, "ftp update criteria", i16(r3, 1412));
  num(kFtp, "ftp time offset", i16(r3, 1414));
  // Only a stored 1 turns this on; 0, -1 or any other value gives 0.
  num(kFtp, "ftp cal files only", flag(LegacyInt16(r3, 1416) == 1));
  num(kFtp, "ftp delete old", i16(r3, 1418));

  // pref template: records 2, 4 and 1, then whether month graphics are used.
  const std::pair<int, const char*> slots[] = {
      {1, "Day Back"}, {2, "Month Back"}, {3, "View Next"},  {4, "View Prev"},
      {5, "View Cal"}, {6, "View Scroll"}, {7, "Today"},     {8, "Go Home"},
      {10, "Today X"}, {11, "Month Scroll"}, {13, "Go Top"}};
  // Slot n lies at 20 + 256 × (n - 1) in record 2. Slots 9 and 12 are not listed, so they are not
  // read. Slot 13 sits at 3092 and ends at 3348, where the colours begin.
  for (const auto& [slot, field] : slots)
    text(kTemplate, field, LegacyText(r2, 20 + 256 * static_cast<std::size_t>(slot - 1), 256));
  const std::pair<std::size_t, const char*> colours[] = {
      {3348, "Calendar Title Color"},      {3352, "Date Texts Color"},
      {3356, "Weekend Header Color"},      {3360, "Weekend Header Back Color"},
      {3366, "Weekend Date Color"},        {3370, "Weekend Date Back Color"},
      {3376, "Weekday Header Color"},      {3380, "Weekday Header Back Color"},
      {3386, "Weekday Date Color"},        {3390, "Weekday Date Back Color"},
      {3396, "Def Event Name Color"},      {3400, "Def Event Text Color"}};
  // Colours are four-byte values; the two-byte transparency flags sit in the gaps between them,
  // e.g. 3364 right after the colour at 3360.
  for (const auto& [offset, field] : colours) num(kTemplate, field, LegacyInt32(r2, offset));
  const std::pair<std::size_t, const char*> transparent[] = {
      {3364, "Weekend Header Back Transparent"}, {3374, "Weekend Date Back Transparent"},
      {3384, "Weekday Header Back Transparent"}, {3394, "Weekday Date Back Transparent"}};
  for (const auto& [offset, field] : transparent) num(kTemplate, field, i16(r2, offset));
  bool anyMonthGraphic = false;
  // Record 4 holds twelve 256-byte month graphics from byte 20, so month 12 starts at 2836. A
  // single non-empty month turns on "use monthly graphic".
  for (std::size_t i = 1; i <= 12; ++i) {
    std::string graphic = LegacyText(r4, 20 + 256 * (i - 1), 256);
    anyMonthGraphic = anyMonthGraphic || !graphic.empty();
    text(kTemplate, "Month Graphic " + std::to_string(i), std::move(graphic));
  }
  text(kTemplate, "Prev Month Text", LegacyText(r1, 346, 25));
  text(kTemplate, "Next Month Text", LegacyText(r1, 371, 25));
  text(kTemplate, "Exit Text", LegacyText(r1, 1737, 50));
  text(kTemplate, "Scrolling Text", LegacyText(r1, 1787, 50));
  text(kTemplate, "Calendar Text", LegacyText(r1, 1837, 50));
  text(kTemplate, "Jump To Today Text", LegacyText(r1, 1887, 50));
  text(kTemplate, "Goto Top Text", LegacyText(r1, 2699, 25));
  num(kTemplate, "use monthly graphic", flag(anyMonthGraphic));

  // pref text: record 1.
  for (std::size_t i = 1; i <= 7; ++i)
    text(kText, "weekdaytext" + std::to_string(i), LegacyText(r1, 521 + 20 * (i - 1), 20));
  // The long month names (12 × 25 bytes from 661) follow the seven 20-byte weekday names from 521
  // with no gap (521 + 140 = 661). The short names (12 × 3 bytes from 961) follow the long ones
  // (661 + 300 = 961).
  for (std::size_t i = 1; i <= 12; ++i)
    text(kText, "monthlong" + std::to_string(i), LegacyText(r1, 661 + 25 * (i - 1), 25));
  for (std::size_t i = 1; i <= 12; ++i)
    text(kText, "monthshort" + std::to_string(i), LegacyText(r1, 961 + 3 * (i - 1), 3));
  text(kText, "location", LegacyText(r1, 1381, 25));
  text(kText, "time", LegacyText(r1, 1406, 25));
  text(kText, "additional events", LegacyText(r1, 1431, 30));
  text(kText, "meta description", LegacyText(r1, 1937, 200));
  text(kText, "meta keywords", LegacyText(r1, 2137, 200));
  return s;
}

bool ObsoleteHideTitleFlag(const LegacyFile& file) {
  // The two-byte value at 3216 of record 1; only -1 counts as set.
  return LegacyInt16(file.Record(1), 3216) == -1;
}

}  // namespace qc
