// The small modal windows the event commands ask through, so the logic can be driven by a
// script in tests and by real dialogs in the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/dates.h"

namespace qc {

// What the editor is told to open.
struct EditorRequest {
  std::int32_t editEventId = -1;  // -1: a new event
  OleDay activeDate = 0;          // a new event's date, or the detached occurrence's
  bool detachOccurrence = false;
  std::int32_t detachSeriesId = -1;
  OleDay detachDate = 0;
};

enum class DetachUse { Open, Delete };
enum class DetachChoice { Occurrence, Series, Cancelled };

struct DetailsNoticeAnswer {
  bool yes = false;
  bool dontShowAgain = false;
};

class EventDialogs {
 public:
  virtual ~EventDialogs() = default;
  // The whole series or one occurrence?
  virtual DetachChoice AskDetach(DetachUse use) = 0;
  // A date for Copy To / Move To, starting at start; nothing when cancelled.
  virtual std::optional<OleDay> PickDate(const std::string& caption, OleDay start) = 0;
  // The notice about an event without any details.
  virtual DetailsNoticeAnswer AskDetailsMissing() = 0;
  // Shows the event editor modally; returns when it has closed, with the id it saved by
  // OK (nothing when it closed otherwise).
  virtual std::optional<std::int32_t> OpenEditor(const EditorRequest& request) = 0;
};

// The captions of the date window.
// Messages without a title of their own carry the program's.
inline constexpr const char* kProgramTitle = "Quillion Creator";

inline constexpr const char* kCopyToCaption = " Copy Event To Date";
inline constexpr const char* kMoveToCaption = " Move Event To Date";

}  // namespace qc
