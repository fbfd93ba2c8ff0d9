// The controls of a window built from its binding tables (control_bindings.h), kept so that
// they can all be read back into the window's logic at once.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <utility>
#include <vector>

#include "project/preference_fields.h"
#include "ui/preferences/control_bindings.h"
#include "ui/preferences/qt_prefs_controls.h"

namespace qc {

template <typename Window>
class BoundControls {
 public:
  explicit BoundControls(Window& window) : window_(window) {}

  QLineEdit* Box(QWidget* owner, const BoxBinding<Window>& b) {
    QLineEdit* box = b.field ? NumberEdit(owner, b.name, window_.*b.value,
                                          PreferenceRange(b.table, b.field).value())
                             : Edit(owner, b.name, window_.*b.value, b.maxLength);
    boxes_.emplace_back(&b, box);
    return box;
  }
  QCheckBox* CheckBox(QWidget* owner, const CheckBinding<Window>& b, const QString& text) {
    QCheckBox* box = Check(owner, b.name, "", window_.*b.value);
    box->setText(text);
    checks_.emplace_back(&b, box);
    return box;
  }
  // entries: the list's texts when the window fills them in, else the binding's.
  QComboBox* ListBox(QWidget* owner, const ListBinding<Window>& b, QStringList entries = {}) {
    if (entries.isEmpty()) entries = {b.entries[0], b.entries[1]};
    QComboBox* list = List(owner, b.name, entries, b.Shown(window_));
    lists_.emplace_back(&b, list);
    return list;
  }

  // The box that shows value (one of the window's own), or null.
  QLineEdit* BoxShowing(const std::string* value) const {
    for (const auto& [b, box] : boxes_)
      if (&(window_.*b->value) == value) return box;
    return nullptr;
  }

  // Copies every control into the window's values.
  void ReadBack() const {
    for (const auto& [b, box] : boxes_) window_.*b->value = S(box->text());
    for (const auto& [b, box] : checks_) window_.*b->value = box->isChecked();
    for (const auto& [b, list] : lists_) b->Take(window_, list->currentIndex());
  }

 private:
  Window& window_;
  std::vector<std::pair<const BoxBinding<Window>*, QLineEdit*>> boxes_;
  std::vector<std::pair<const CheckBinding<Window>*, QCheckBox*>> checks_;
  std::vector<std::pair<const ListBinding<Window>*, QComboBox*>> lists_;
};

}  // namespace qc
