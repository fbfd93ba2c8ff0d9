// The tables of a project file, for the current data-format version and for every older
// one (90, 91, 100, 101, 102), so files of each version can be made and upgraded.
// Names keep their blanks and letter case; SQL refers to them quoted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qc {

inline constexpr const char* kEventsTable = "events";
inline constexpr const char* kExceptionsTable = "Event Recur Exceptions";
inline constexpr const char* kEventsTempTable = "EventsTemp";
inline constexpr const char* kPrefGeneralTable = "pref general";
inline constexpr const char* kPrefTemplateTable = "pref template";
inline constexpr const char* kPrefTextTable = "pref text";
inline constexpr const char* kPrefHtmlTable = "pref html";
inline constexpr const char* kPrefFtpTable = "pref ftp";
// The site's outreach switches and public address; a table of its own so that files
// made before it open in any build (project/web_preferences.h).
inline constexpr const char* kPrefWebTable = "pref web";
// How much each subscribed feed may bring in (project/subscription_budget.h); a table of
// its own for the same reason.
inline constexpr const char* kPrefSubscriptionsTable = "pref subscriptions";
// The calendar's subscribed iCalendar feeds (from version 103), the events of each feed's
// last good copy (the fields of `events` plus `Subscription ID`) and their exception dates.
inline constexpr const char* kSubscriptionsTable = "subscriptions";
inline constexpr const char* kSubscribedEventsTable = "subscribed events";
inline constexpr const char* kSubscribedExceptionsTable = "subscribed exceptions";

// The marker in `html file` of a project that has never been opened.
inline constexpr const char* kInitializeMarker = "<-- initialize -->";

enum class FieldType {
  Text,
  Memo,
  YesNo,    // -1 true, 0 false
  Integer,  // also the -1/0 flags
  Long,
  Byte,
  Date,     // whole OLE days, or fractions of a day for times
  Colour,   // red + 256 * green + 65536 * blue
};

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Text;
  std::optional<std::string> defaultSql;  // a constant SQL expression
};

// A field; a Yes/No field without a default holds 0 in a fresh row.
FieldDef Field(std::string name, FieldType type,
               std::optional<std::string> defaultSql = std::nullopt);

struct TableDef {
  std::string name;
  std::vector<FieldDef> fields;
  // The first field is a key numbered by the engine and never reused.
  bool autoKey = false;
  // The first field is a key the writer gives.
  bool givenKey = false;
};

// The data-format versions this program knows, oldest first; the last is kVersionNumber.
const std::vector<int>& KnownSchemaVersions();
// The text stored in `Version` for a version: "90", "091", "100", "101", "102", "103".
std::string VersionText(int version);

// Every table of a version (one of KnownSchemaVersions()).
std::vector<TableDef> ProjectSchema(int version);
// The three subscription tables, made by the step to version 103.
std::vector<TableDef> SubscriptionTables();
// Their indexes (events by subscription, exceptions by event); harmless when present.
std::vector<std::string> CreateSubscriptionIndexSql();
// The one-row preference tables, in their load order; the last two, `pref web` and
// `pref subscriptions`, are not part of ProjectSchema (older files lack them until they
// are opened).
const std::vector<std::string>& PreferenceTables();

// The SQL column type of a field: TEXT, INTEGER or DATE (numeric: whole days stay integers).
std::string SqlType(FieldType type);
std::string CreateTableSql(const TableDef& table);
// Indexes of every version (events and the work table are searched by date, exceptions
// by event); each statement is harmless when the index exists.
std::vector<std::string> CreateIndexSql();

}  // namespace qc
