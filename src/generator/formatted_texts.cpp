/*
 * Looks up a text in the map for its pair of options, and formats and stores it only on a miss.
 */
#include "generator/formatted_texts.h"

namespace qc {

const std::string& FormattedTexts::Get(std::string_view text, const LinkOptions& options) {
  // makeLinks adds 2 and spawnNewBrowser adds 1, so both set pick map 3.
  auto& formatted =
      formatted_[(options.makeLinks ? 2u : 0u) + (options.spawnNewBrowser ? 1u : 0u)];
  if (const auto it = formatted.find(text); it != formatted.end()) return it->second;
  return formatted.emplace(std::string(text), FormatEventText(text, options, host_)).first->second;
}

}  // namespace qc
