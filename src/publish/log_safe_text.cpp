/*
 * Makes server text fit for the log by turning each control byte into '?' and cutting overlong
 * text with "...".
 */
#include "publish/log_safe_text.h"

namespace qc {

std::string LogSafeText(std::string_view text, std::size_t maxLength) {
  std::string shown;
  for (char c : text.substr(0, maxLength)) {
    shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  }
  if (text.size() > maxLength) shown += "...";
  return shown;
}

}  // namespace qc
