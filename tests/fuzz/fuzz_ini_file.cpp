// The INI reader and writer on any file content and any names the program could use:
// nothing crashes, every byte read is kept, a value just written reads back as written,
// and no other value moves.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "core/ini_file.h"
#include "core/text.h"
#include "core/utf8_text.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string TrimBlanksAndTabs(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A name without the characters that would change what its line means.
std::string Name(FuzzedDataProvider& input, std::string_view forbidden) {
  std::string name = input.ConsumeRandomLengthString(32);
  std::erase_if(name, [&](char c) { return forbidden.find(c) != std::string_view::npos; });
  return TrimBlanksAndTabs(name);
}

// What reading gives back for a written value.
std::string ReadBack(std::string value) {
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  return std::string(qc::Utf8Prefix(TrimBlanksAndTabs(value), qc::kMaxIniValueLength));
}

bool SameEntry(const std::pair<std::string, std::string>& a,
               const std::pair<std::string, std::string>& b) {
  return qc::EqualsNoCase(a.first, b.first) && qc::EqualsNoCase(a.second, b.second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = Name(input, "\r\n]");
  const std::string key = Name(input, "\r\n=[]");
  const std::string value = input.ConsumeRandomLengthString(400);
  const std::string content = input.ConsumeRemainingBytesAsString();

  qc::IniDocument doc = qc::IniDocument::Parse(content);
  const std::string text = doc.Serialize();
  Require(text.compare(0, content.size(), content) == 0 && text.size() <= content.size() + 2);
  Require(qc::IniDocument::Parse(text).Serialize() == text);

  const std::pair<std::string, std::string> written{section, key};
  const std::pair<std::string, std::string> probes[] = {
      written, {section, "LoggingLevel"}, {"General Info", key}, {"General Info", "LoggingLevel"}};
  std::optional<std::string> before[std::size(probes)];
  for (std::size_t i = 0; i < std::size(probes); ++i) {
    before[i] = doc.Get(probes[i].first, probes[i].second);
    Require(!before[i] || qc::Utf8Length(*before[i]) <= qc::kMaxIniValueLength);
  }

  doc.Set(section, key, value);
  Require(doc.Get(section, key) == ReadBack(value));
  const qc::IniDocument reread = qc::IniDocument::Parse(doc.Serialize());
  for (std::size_t i = 0; i < std::size(probes); ++i) {
    const auto expected = SameEntry(probes[i], written) ? ReadBack(value) : before[i];
    Require(reread.Get(probes[i].first, probes[i].second) == expected);
  }
  return 0;
}
