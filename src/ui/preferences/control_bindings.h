// How a window's input control is bound to the value its logic keeps: the control's name,
// the member it shows and, for a box, its length; for a two-entry list, its entries and
// which of them means true. A window lists its controls once in such tables; the widget
// builds each control from its row and reads them all back through the same rows.
#pragma once

#include <array>
#include <string>

namespace qc {

template <typename Window>
struct BoxBinding {
  const char* name;
  std::string Window::*value;
  int maxLength;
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

}  // namespace qc
