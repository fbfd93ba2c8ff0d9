#include "importexport/outside_text.h"

#include "core/text.h"

namespace qc {
namespace {

constexpr std::string_view kMarkers[] = {"<html>", "</html>"};

}  // namespace

bool NeutraliseMarkers(std::string& text) {
  if (text.find('<') == std::string::npos) return false;
  // Kept text never holds a marker: one can only end at the character just added, and
  // taking it out goes back to text that held none. So a single pass also takes out the
  // markers that removals join, where removing until none is left would take a pass each.
  std::string kept;
  kept.reserve(text.size());
  bool removed = false;
  for (const char c : text) {
    kept += c;
    if (c != '>') continue;
    for (const std::string_view marker : kMarkers) {
      if (kept.size() >= marker.size() &&
          EqualsNoCase(std::string_view(kept).substr(kept.size() - marker.size()), marker)) {
        kept.resize(kept.size() - marker.size());
        removed = true;
        break;
      }
    }
  }
  if (removed) text = std::move(kept);
  return removed;
}

bool NeutraliseMarkers(EventRow& event) {
  bool removed = false;
  for (std::string* text : {&event.FullName, &event.CalName, &event.Description, &event.URL,
                            &event.Location, &event.TimeZone, &event.GraphicURL, &event.GraphicText})
    removed = NeutraliseMarkers(*text) || removed;
  return removed;
}

bool NeutraliseMarkers(CsvRecord& record) {
  bool removed = false;
  for (CsvValue& value : record.values)
    if (value) removed = NeutraliseMarkers(*value) || removed;
  return removed;
}

}  // namespace qc
