// How a window's input control is bound to the value its logic keeps: the control's name,
// the member it shows and, for a box, its length or the stored number whose range bounds
// it; for a two-entry list, its entries and which of them means true. A window lists its
// controls once in such tables; the widget builds each control from its row and reads them
// all back through the same rows.
#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "core/host.h"
#include "project/preference_rules.h"

namespace qc {

template <typename Window>
struct BoxBinding {
  const char* name;
  std::string Window::*value;
  int maxLength;  // a text's; a number's box is as long as its range needs
  // A number's box: the stored field (project/preference_fields.h) whose range it keeps.
  const char* table = nullptr;
  const char* field = nullptr;
};

template <typename Window>
struct CheckBinding {
  const char* name;
  bool Window::*value;
};

template <typename Window>
struct ListBinding {
  const char* name;
  bool Window::*value;
  std::array<const char*, 2> entries;  // empty when the window fills them in
  int trueEntry;

  int Shown(const Window& window) const { return window.*value ? trueEntry : 1 - trueEntry; }
  void Take(Window& window, int entry) const { window.*value = entry == trueEntry; }
};

// How a window's OK ended: closed, or kept open on a value it refused (the window puts
// the focus in the control that shows that value).
struct DialogOutcome {
  bool closed = true;
  const std::string* refused = nullptr;  // one of the window's own values; null when closed
};

// The first of the number boxes whose value lies outside its field's range, its message
// shown through host; nullptr when every one is within.
template <typename Window>
const std::string* FirstOutOfRange(Host& host, const Window& window,
                                   std::initializer_list<const BoxBinding<Window>*> boxes) {
  for (const BoxBinding<Window>* box : boxes) {
    const std::string& value = window.*box->value;
    const PreferenceLookup typed = [&value](const PreferenceName&) { return value; };
    const PreferenceRule* rule = RangeRuleOf({box->table, box->field});
    if (!rule || !rule->fails(typed)) continue;
    host.Message(rule->message(typed), rule->title, Icon::Warning);
    return &value;
  }
  return nullptr;
}

}  // namespace qc
