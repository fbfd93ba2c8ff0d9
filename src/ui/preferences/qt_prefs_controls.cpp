#include "ui/preferences/qt_prefs_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QValidator>
#include <QLineEdit>

#include "ui/common/qt_controls.h"
#include "ui/preferences/calendar_prefs_view.h"

namespace qc {

QLineEdit* Edit(QWidget* parent, const char* name, const std::string& text, int maxLength) {
  auto* edit = new QLineEdit(Q(text), parent);
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  return edit;
}

namespace {

// Takes what is or can begin a whole number of its range, so a number too large or a sign the
// range has no use for never enters the box (QIntValidator lets as many digits as the
// largest value has through, "999" for at most 120).
class RangeValidator : public QValidator {
 public:
  RangeValidator(NumberRange range, QObject* parent) : QValidator(parent), range_(range) {}

  State validate(QString& input, int&) const override {
    if (input.isEmpty()) return Intermediate;
    if (input == "-") return range_.min < 0 ? Intermediate : Invalid;
    bool isNumber = false;
    const qlonglong value = input.toLongLong(&isNumber);
    if (!isNumber || input.startsWith('+') || input.contains(' ')) return Invalid;
    if (range_.Holds(static_cast<double>(value))) return Acceptable;
    // A value under the least can still grow into the range by more digits; one over the
    // largest, or a negative under the least, cannot.
    return value >= 0 && value < range_.min ? Intermediate : Invalid;
  }

 private:
  NumberRange range_;
};

}  // namespace

QLineEdit* NumberEdit(QWidget* parent, const char* name, const std::string& text, NumberRange range) {
  QLineEdit* edit = Edit(parent, name, text, range.Width());
  edit->setValidator(new RangeValidator(range, edit));
  return edit;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text, bool checked) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setChecked(checked);
  return box;
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& items, int index) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems(items);
  combo->setCurrentIndex(index);
  return combo;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

QDialogButtonBox* OkCancel(QDialog* dialog, const char* helpTopic, const char* cancelText) {
  auto* box = new QDialogButtonBox(dialog);
  box->addButton(QDialogButtonBox::Ok)->setObjectName("Command1");
  auto* cancel = box->addButton(cancelText, QDialogButtonBox::RejectRole);
  cancel->setObjectName("Command2");
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  if (helpTopic) {
    QPushButton* help = box->addButton("Help", QDialogButtonBox::HelpRole);
    help->setObjectName("SSCommand13");
    QObject::connect(help, &QPushButton::clicked, dialog, [dialog, helpTopic] {
      if (auto* prefs = qobject_cast<CalendarPrefsView*>(dialog->parentWidget()))
        prefs->OpenHelp(helpTopic);
    });
  }
  return box;
}

void FocusControl(QWidget* control, bool select) {
  if (!control) return;
  control->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(control); edit && select) edit->selectAll();
}

void FocusNamed(QWidget* window, const std::string& name, bool select) {
  FocusControl(window->findChild<QWidget*>(Q(name)), select);
}

void Swatch::SetColour(std::int32_t colour) {
  setStyleSheet(QString("background-color: %1; border: 1px solid #444;")
                    .arg(ToQColor(colour).name()));
}

}  // namespace qc
