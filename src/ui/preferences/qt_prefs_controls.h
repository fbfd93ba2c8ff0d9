// The pieces the preference windows build their controls from: named input controls, the
// OK/Cancel/Help row, focusing a control by name, and the colour sample.
#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "project/preference_range.h"
#include "ui/common/qt_controls.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QWidget;

namespace qc {

QLineEdit* Edit(QWidget* parent, const char* name, const std::string& text, int maxLength);
// A box for a whole number of range: as long as the range's widest value, and taking only
// what can begin or be one of its values (OK still judges what is left in it).
QLineEdit* NumberEdit(QWidget* parent, const char* name, const std::string& text, NumberRange range);
QCheckBox* Check(QWidget* parent, const char* name, const char* text, bool checked);
QComboBox* List(QWidget* parent, const char* name, const QStringList& items, int index);
QPushButton* Button(QWidget* parent, const char* name, const char* text);

// OK and Cancel at the bottom right of a window, and Help when it has a help topic (the
// calendar preferences window it was opened from shows the page).
QDialogButtonBox* OkCancel(QDialog* dialog, const char* helpTopic = nullptr,
                           const char* cancelText = "&Cancel");

// Focuses control (when there is one), selecting its text when asked.
void FocusControl(QWidget* control, bool select = true);
// Focuses the named child of window, selecting its text when asked.
void FocusNamed(QWidget* window, const std::string& name, bool select = true);

// A colour sample that opens the colour chooser when clicked.
class Swatch : public QPushButton {
 public:
  Swatch(QWidget* parent, const char* name) : QPushButton(parent) {
    setObjectName(name);
    setFixedSize(36, 20);
  }
  void SetColour(std::int32_t colour);
};

}  // namespace qc
