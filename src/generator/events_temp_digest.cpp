/*
 * Computes a digest of the EventsTemp table's rows and keeps it in a table of its own, guarded by
 * triggers that delete it after any insert, update or delete on EventsTemp. A caller reads the
 * kept digest with KeptEventsTempDigest. To rewrite the table, the caller calls
 * BeginEventsTempRewrite, rewrites the rows, feeds each row through RowValues::Of and AddRow, and
 * then stores Text() with EndEventsTempRewrite. A digest found later therefore means the table has
 * not been written since that digest was stored.
 */
#include "generator/events_temp_digest.h"

#include <bit>
#include <cstdio>

#include "project/schema.h"

namespace qc {
namespace {

constexpr const char* kDigestTable = "EventsTemp Digest";
// Any change of the digest's make must change this, so an older digest is never taken.
constexpr std::string_view kDigestKind = "EventsTemp digest 2";

struct Trigger {
  const char* name;
  const char* event;
};
constexpr Trigger kTriggers[] = {{"EventsTemp Digest on insert", "INSERT"},
                                 {"EventsTemp Digest on update", "UPDATE"},
                                 {"EventsTemp Digest on delete", "DELETE"}};

// FNV-1a over bytes, from state.
std::uint64_t Feed(std::uint64_t state, std::string_view bytes) {
  for (const char c : bytes) {
    state ^= static_cast<unsigned char>(c);
    state *= 0x100000001b3ULL;
  }
  return state;
}

// Feeds the eight bytes of value lowest first, so the result does not depend on the machine's byte
// order.
std::uint64_t Feed(std::uint64_t state, std::uint64_t value) {
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return Feed(state, std::string_view(bytes, 8));
}

// A text with its length first, so that neighbouring texts cannot trade characters.
std::uint64_t FeedText(std::uint64_t state, std::string_view text) {
  return Feed(Feed(state, text.size()), text);
}

// Spreads every bit of value over the result (the finaliser of splitmix64).
std::uint64_t Mixed(std::uint64_t value) {
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

constexpr std::uint64_t kBasis = 0xcbf29ce484222325ULL;

}  // namespace

EventsTempDigest::EventsTempDigest(const std::vector<std::string>& sharedFields)
    : lanes_{FeedText(kBasis, kDigestKind), FeedText(Mixed(kBasis), kDigestKind)} {
  for (std::uint64_t& lane : lanes_) {
    for (const std::string& field : sharedFields) lane = FeedText(lane, field);
  }
}

EventsTempDigest::RowValues::RowValues(const Statement& query,
                                       const std::vector<std::string>& sharedFields) {
  // Column indexes are looked up once per query. A field the query lacks gives a negative index,
  // which is hashed below as a null.
  for (const std::string& field : sharedFields) columns_.push_back(query.FindColumn(field));
}

std::uint64_t EventsTempDigest::RowValues::Of(const Statement& query) const {
  std::uint64_t state = kBasis;
  for (const int column : columns_) {
    const Statement::ValueKind kind = column < 0 ? Statement::ValueKind::Null : query.KindOf(column);
    // The kind is fed first, so a null, the integer 0 and the text "0" feed different bytes.
    state = Feed(state, static_cast<std::uint64_t>(kind));
    // A number by its bits (whole numbers apart from reals by their kind), anything else
    // by its bytes.
    if (kind == Statement::ValueKind::Integer) {
      state = Feed(state, static_cast<std::uint64_t>(query.Int(column)));
    } else if (kind == Statement::ValueKind::Real) {
      state = Feed(state, std::bit_cast<std::uint64_t>(query.Real(column)));
    } else if (kind != Statement::ValueKind::Null) {
      state = FeedText(state, query.TextView(column));
    }
  }
  // The row's state is mixed before AddRow feeds it into both lanes.
  return Mixed(state);
}

void EventsTempDigest::AddRow(std::int64_t eventId, std::optional<OleDay> day,
                              std::uint64_t values) {
  for (std::uint64_t& lane : lanes_) {
    lane = Feed(lane, static_cast<std::uint64_t>(eventId));
    // The flag tells an absent day apart from day 0, since both feed 0 as the day value.
    lane = Feed(lane, day ? std::uint64_t{1} : std::uint64_t{0});
    lane = Feed(lane, static_cast<std::uint64_t>(static_cast<std::int64_t>(day.value_or(0))));
    lane = Feed(lane, values);
  }
}

std::string EventsTempDigest::Text() const {
  char text[40];
  // Each lane is mixed once more and printed as 16 hex digits.
  std::snprintf(text, sizeof text, "%016llx%016llx",
                static_cast<unsigned long long>(Mixed(lanes_[0])),
                static_cast<unsigned long long>(Mixed(lanes_[1])));
  return text;
}

std::optional<std::string> KeptEventsTempDigest(Database& db) {
  // Without every trigger in place the table may have been written unseen.
  Statement present = db.Prepare(
      "SELECT count(*) FROM sqlite_master WHERE (type = 'table' AND name = ?1) OR "
      "(type = 'trigger' AND tbl_name = ?2 COLLATE NOCASE AND name IN (?3, ?4, ?5))");
  present.Bind(1, kDigestTable).Bind(2, kEventsTempTable);
  for (int i = 0; i < 3; ++i) present.Bind(3 + i, kTriggers[i].name);
  // Four rows are required: the digest table and all three triggers. A trigger with another name,
  // or on another table, does not count.
  if (!present.Step() || present.Int(0) != 4) return std::nullopt;
  Statement kept = db.Prepare("SELECT \"Digest\" FROM " + QuoteName(kDigestTable));
  if (!kept.Step() || kept.IsNull(0)) return std::nullopt;
  std::string digest = kept.Text(0);
  // A second row means the table holds more than what EndEventsTempRewrite stored, so no digest is
  // returned.
  if (kept.Step()) return std::nullopt;  // one digest only
  return digest;
}

void BeginEventsTempRewrite(Database& db) {
  for (const Trigger& trigger : kTriggers) {
    // The triggers are dropped first so the rewrite's own writes fire none of them. The digest is
    // then cleared, so a rewrite that stops halfway leaves no digest to be read.
    db.Exec("DROP TRIGGER IF EXISTS " + QuoteName(trigger.name));
  }
  db.Exec("CREATE TABLE IF NOT EXISTS " + QuoteName(kDigestTable) + " (\"Digest\" TEXT)");
  db.Exec("DELETE FROM " + QuoteName(kDigestTable));
}

void EndEventsTempRewrite(Database& db, std::string_view digest) {
  for (const Trigger& trigger : kTriggers) {
    // Each trigger empties the digest table after any write to EventsTemp.
    db.Exec("CREATE TRIGGER " + QuoteName(trigger.name) + " AFTER " + trigger.event + " ON " +
            QuoteName(kEventsTempTable) + " BEGIN DELETE FROM " + QuoteName(kDigestTable) +
            "; END");
  }
  // Inserted after the triggers exist; writing to the digest table fires none of them, because
  // they watch only EventsTemp.
  db.Prepare("INSERT INTO " + QuoteName(kDigestTable) + " (\"Digest\") VALUES (?1)")
      .Bind(1, digest)
      .Run();
}

}  // namespace qc
