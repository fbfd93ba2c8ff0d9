#include "core/user_settings.h"

#include <array>
#include <cstdlib>
#include <optional>

#ifndef _WIN32
#include <langinfo.h>
#include <locale.h>
#endif

#include "core/ini_file.h"
#include "core/text.h"

namespace qc {

namespace {

constexpr const char* kIntlSection = "Intl";
constexpr const char* kDefaultShortDate = "m/d/yyyy";

// Reads "General Info" keys with their defaults; a value that does not convert to the
// key's type reads as the default.
class SettingsReader {
 public:
  explicit SettingsReader(const IniDocument& doc) : doc_(doc) {}

  std::string Text(const char* key, std::string_view fallback) const {
    const auto value = doc_.Get(kGeneralInfoSection, key);
    return value ? *value : std::string(fallback);
  }
  bool Boolean(const char* key, bool fallback) const {
    const auto value = doc_.Get(kGeneralInfoSection, key);
    if (!value) return fallback;
    return ParseBoolean(*value).value_or(fallback);
  }
  // 16-bit signed, as the settings file has always held them.
  int Integer(const char* key, int fallback) const {
    const auto value = doc_.Get(kGeneralInfoSection, key);
    if (!value) return fallback;
    const auto number = ParseInteger(*value);
    if (!number || *number < -32768 || *number > 32767) return fallback;
    return static_cast<int>(*number);
  }

 private:
  const IniDocument& doc_;
};

class SettingsWriter {
 public:
  explicit SettingsWriter(IniDocument& doc) : doc_(doc) {}
  void Text(const std::string& key, std::string_view value) {
    doc_.Set(kGeneralInfoSection, key, value);
  }
  void Boolean(const char* key, bool value) { Text(key, value ? "True" : "False"); }
  void Integer(const char* key, int value) { Text(key, std::to_string(value)); }

 private:
  IniDocument& doc_;
};

std::string CommentLine(std::string_view text) {
  std::string field = " " + std::string(text);
  field.resize(51, ' ');
  return "<!--" + field + "-->";
}

// A strftime date format in the tokens FormatDate and ParseDate know; nothing when the
// format uses fields or separators they cannot read back (month names, era years, ...).
std::optional<std::string> DatePatternFromStrftime(std::string_view format) {
  std::string pattern;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%') {
      if (c != '/' && c != '-' && c != '.' && c != ' ') return std::nullopt;
      pattern.push_back(c);
      continue;
    }
    if (++i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
    if (i >= format.size()) return std::nullopt;
    switch (format[i]) {
      case 'd': pattern += "dd"; break;
      case 'e': pattern += "d"; break;
      case 'm': pattern += "mm"; break;
      case 'y': pattern += "yy"; break;
      case 'Y': pattern += "yyyy"; break;
      case 'D': pattern += "mm/dd/yy"; break;
      case 'F': pattern += "yyyy-mm-dd"; break;
      default: return std::nullopt;
    }
  }
  return pattern;
}

bool IsNonZeroNumber(const std::string& text) {
  const std::string trimmed = TrimSpace(text);
  if (trimmed.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  return end == trimmed.c_str() + trimmed.size() && value != 0.0;
}

struct SystemRegional {
  std::optional<std::string> shortDate;
  std::optional<int> clockHours;
};

// The date and time conventions of the user's LC_TIME locale; nothing for the C locale
// (whose US-style formats are not a choice anybody made) or when none is set.
SystemRegional RegionalFromLocale() {
  SystemRegional result;
#ifndef _WIN32
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  if (!name) return result;
  const std::string lower = ToLower(name);
  if (lower == "c" || lower == "posix" || lower.starts_with("c.")) return result;
  const locale_t locale = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return result;
  result.shortDate = ShortDatePatternFromLocaleFormat(nl_langinfo_l(D_FMT, locale));
  result.clockHours = ClockHoursFromLocaleFormat(nl_langinfo_l(T_FMT, locale));
  freelocale(locale);
#endif
  return result;
}

}  // namespace

std::optional<std::string> ShortDatePatternFromLocaleFormat(std::string_view format) {
  auto pattern = DatePatternFromStrftime(format);
  if (!pattern) return std::nullopt;
  const bool complete = pattern->find('d') != std::string::npos &&
                        pattern->find('m') != std::string::npos &&
                        pattern->find('y') != std::string::npos;
  if (!complete) return std::nullopt;
  return pattern;
}

std::optional<int> ClockHoursFromLocaleFormat(std::string_view format) {
  if (format.find("%p") != std::string_view::npos || format.find("%I") != std::string_view::npos ||
      format.find("%r") != std::string_view::npos)
    return 12;
  if (format.find("%H") != std::string_view::npos || format.find("%k") != std::string_view::npos ||
      format.find("%R") != std::string_view::npos || format.find("%T") != std::string_view::npos)
    return 24;
  return std::nullopt;
}

namespace {

// A date as the settings file keeps it: in the user's short-date form when that reads back
// as the same day, else as yyyy-mm-dd, which reading always takes. Some forms cannot hold
// every date: a two-digit year outside 1930..2029, fields run together ("dd.yMM.y"), an
// ISO-like order that reading would take for ISO ("yyyy-dd-mm").
std::string StoredDate(OleDay day, const std::string& pattern) {
  std::string shortDate = FormatDate(day, pattern);
  if (ParseDate(shortDate, pattern) == day) return shortDate;
  return FormatIsoDate(day);
}

void ReadRegionalValues(const IniDocument& doc, UserSettings& settings) {
  const auto system = RegionalFromLocale();
  const auto shortDate = doc.Get(kIntlSection, "sShortDate");
  if (shortDate && !shortDate->empty()) settings.ShortDateFormat = ToLower(*shortDate);
  else settings.ShortDateFormat = system.shortDate.value_or(kDefaultShortDate);
  if (const auto clock = doc.Get(kIntlSection, "iTime")) {
    settings.ClockHours = IsNonZeroNumber(*clock) ? 24 : 12;
  } else {
    settings.ClockHours = system.clockHours.value_or(12);
  }
}

}  // namespace

void ReadRegionalSettings(const std::string& settingsFile, UserSettings& settings) {
  ReadRegionalValues(IniDocument::Load(settingsFile).value_or(IniDocument{}), settings);
}

UserSettings GetUserSettings(const std::string& settingsFile, OleDay today) {
  const auto doc = IniDocument::Load(settingsFile).value_or(IniDocument{});
  const SettingsReader read(doc);
  UserSettings s;
  // The regional values first: DisplayDate is written in the user's short-date format.
  ReadRegionalValues(doc, s);

  s.ShowCalIcon = read.Boolean("ShowCalIcon", true);
  s.UseJavaScriptNavigation = read.Boolean("UseJavaScriptNavigation", true);
  s.ShowToolTips = read.Boolean("ShowToolTips", true);
  s.LoggingLevel = read.Text("LoggingLevel", "Verbose");
  s.AutoPruneLog = read.Boolean("AutoPruneLog", true);
  s.AutoPruneLogDays = read.Integer("AutoPruneLogDays", 7);
  s.LastOpenFile = ScrambleText(false, read.Text("IntHDeviceCode", ""));
  s.FormTop = read.Integer("FormTop", 0);
  s.FormLeft = read.Integer("FormLeft", 0);
  s.FormHeight = read.Integer("FormHeight", kInitialFormHeight);
  s.FormWidth = read.Integer("FormWidth", kInitialFormWidth);
  s.FormMaximized = read.Boolean("FormMaximized", false);
  s.FormMinimized = read.Boolean("FormMinimized", false);
  const auto shown = ParseDate(read.Text("DisplayDate", ""), s.ShortDateFormat);
  s.DisplayDate = FirstOfMonth(shown.value_or(today));
  s.DisplayMonthGraphicWarning = read.Boolean("DisplayMonthGraphicWarning", true);
  for (int i = 0; i < kRecentCount; ++i) {
    const std::string number = std::to_string(i + 1);
    s.RecentLocations[i] = read.Text(("RecentLocations" + number).c_str(), "");
    s.RecentTimeZones[i] = read.Text(("RecentTimeZone" + number).c_str(), "");
  }
  s.EventDetailsWarning = read.Boolean("EventDetailsWarning", true);
  s.TransparentButtonBar = read.Boolean("TransparentButtonBar", true);
  s.TransparentStatusBar = read.Boolean("TransparentStatusBar", true);
  s.TileMainForm = read.Boolean("TileMainForm", true);

  s.PageHeader = BuildPageHeader(SplitDay(today).year);
  return s;
}

bool SaveUserSettings(const std::string& settingsFile, const UserSettings& s, bool startMinimized) {
  auto doc = IniDocument::Load(settingsFile);
  if (!doc) return false;  // unreadable: rewriting it would lose what it holds
  SettingsWriter write(*doc);
  write.Boolean("ShowCalIcon", s.ShowCalIcon);
  write.Boolean("UseJavaScriptNavigation", s.UseJavaScriptNavigation);
  write.Boolean("DontShowSplash", false);
  write.Boolean("ShowToolTips", s.ShowToolTips);
  write.Text("LoggingLevel", s.LoggingLevel);
  write.Boolean("AutoPruneLog", s.AutoPruneLog);
  write.Integer("AutoPruneLogDays", s.AutoPruneLogDays);
  write.Text("LastOpenFile", s.LastOpenFile);
  write.Text("IntHDeviceCode", ScrambleText(true, s.LastOpenFile));
  // A minimized auto-run keeps the placement the user left.
  if (!startMinimized) {
    write.Integer("FormTop", s.FormTop);
    write.Integer("FormLeft", s.FormLeft);
    write.Integer("FormHeight", s.FormHeight);
    write.Integer("FormWidth", s.FormWidth);
    write.Boolean("FormMaximized", s.FormMaximized);
    write.Boolean("FormMinimized", s.FormMinimized);
  }
  write.Text("DisplayDate", StoredDate(FirstOfMonth(s.DisplayDate), s.ShortDateFormat));
  write.Boolean("DisplayMonthGraphicWarning", s.DisplayMonthGraphicWarning);
  for (int i = 0; i < kRecentCount; ++i) {
    const std::string number = std::to_string(i + 1);
    write.Text("RecentLocations" + number, s.RecentLocations[i]);
    write.Text("RecentTimeZone" + number, s.RecentTimeZones[i]);
  }
  write.Boolean("EventDetailsWarning", s.EventDetailsWarning);
  write.Boolean("TransparentButtonBar", s.TransparentButtonBar);
  write.Boolean("TransparentStatusBar", s.TransparentStatusBar);
  write.Boolean("TileMainForm", s.TileMainForm);
  return doc->Save(settingsFile);
}

namespace {

// Shift of each position: positions 2 to 9 have their own, 1 and 10 on share kRestShift.
// All shifts are at most 11, so the bytes of well-formed UTF-8 (at most 0xF4) never wrap
// and a scrambled path holds no line end, NUL or leading blank that would upset the INI
// file. Other bytes wrap modulo 256, so reading still undoes writing for every byte.
constexpr int kRestShift = 7;
constexpr std::array<int, 8> kPositionShifts = {3, 9, 5, 11, 2, 8, 4, 10};

int ShiftAt(std::size_t index) {
  return index >= 1 && index <= 8 ? kPositionShifts[index - 1] : kRestShift;
}

}  // namespace

std::string ScrambleText(bool writing, std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int shift = writing ? ShiftAt(i) : 256 - ShiftAt(i);
    out[i] = static_cast<char>((static_cast<unsigned char>(out[i]) + shift) % 256);
  }
  return out;
}

std::string BuildPageHeader(int year) {
  const std::string stars = "<!-- " + std::string(49, '*') + " -->";
  const std::string lines[] = {
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
      stars,
      CommentLine("HTML Calendar Generated by"),
      CommentLine("Orvane Quillion Creator"),
      CommentLine("Web Calendaring Software"),
      CommentLine(""),
      CommentLine(kMakerAddress),
      CommentLine(""),
      CommentLine("Copyright (c) " + std::to_string(year) + " Orvane Software."),
      CommentLine("All rights reserved."),
      stars,
  };
  std::string header;
  for (const std::string& line : lines) header += line + "\r\n";
  for (int i = 0; i < 9; ++i) header += "\r\n";
  return header;
}

std::string ShortDate(OleDay day, const UserSettings& settings) {
  return FormatDate(day, settings.ShortDateFormat);
}

}  // namespace qc
