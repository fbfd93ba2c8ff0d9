// Event texts formatted for pages once per run: a recurring event's description and
// location stand on the pages of every one of its days.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "generator/event_text.h"

namespace qc {

class FormattedTexts {
 public:
  // Formatting pumps host when one is given.
  explicit FormattedTexts(Host* host = nullptr) : host_(host) {}

  // FormatEventText(text, options), from memory when this text was formatted before with
  // the same options. The reference stays valid as long as this object does.
  const std::string& Get(std::string_view text, const LinkOptions& options);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  Host* host_;
  // One map per combination of the two options.
  std::array<std::unordered_map<std::string, std::string, Hash, std::equal_to<>>, 4> formatted_;
};

}  // namespace qc
