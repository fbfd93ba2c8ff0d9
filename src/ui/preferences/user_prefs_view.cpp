/*
 * Builds the User Preferences dialog from a UserPrefsWindow and runs it. Controls are filled from
 * the logic's fields and copied back into them when OK is pressed, and Ok decides whether the
 * dialog closes. A refused days value keeps the dialog open with the days box selected.
 */
#include "ui/preferences/user_prefs_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <vector>

#include "project/context.h"
#include "ui/preferences/qt_prefs_controls.h"
#include "ui/preferences/user_prefs_window.h"

namespace qc {

bool RunUserPrefsWindow(Context& context, QWidget* parent, bool& repaint) {
  UserPrefsWindow logic(context);
  QDialog window(parent);
  window.setObjectName("frmOptions");
  window.setWindowTitle(logic.caption());
  auto* layout = new QVBoxLayout(&window);
  auto* logging = new QGroupBox("Logging Options", &window);
  auto* lLayout = new QGridLayout(logging);
  // The list's entries match kLevels, so setting the current text from loggingLevel picks its
  // entry.
  auto* level = List(logging, "Combo1", {"Errors Only", "Terse", "Verbose"}, 0);
  level->setCurrentText(Q(logic.loggingLevel));
  lLayout->addWidget(new QLabel("Level of logging activity:", logging), 0, 0);
  lLayout->addWidget(level, 0, 1, 1, 2);
  // Check boxes follow the UserPrefsChecks order. The first, Delete old log files, goes in Logging
  // Options and the rest go under General Options.
  std::vector<QCheckBox*> checks;
  for (const UserPrefsCheck& check : UserPrefsChecks())
    checks.push_back(Check(&window, check.name, check.text, logic.*check.value));
  QCheckBox* prune = checks.front();
  lLayout->addWidget(prune, 1, 0, 1, 3);
  auto* keep = new QLabel("Keep only the last", logging);
  auto* days = Edit(logging, kDaysBoxName, logic.daysText, kDaysBoxLength);
  days->setMaximumWidth(40);
  auto* daysLabel = new QLabel("days of log files.", logging);
  lLayout->addWidget(keep, 2, 0);
  lLayout->addWidget(days, 2, 1);
  lLayout->addWidget(daysLabel, 2, 2);
  layout->addWidget(logging);
  auto* general = new QGroupBox("General Options", &window);
  auto* gLayout = new QVBoxLayout(general);
  for (std::size_t c = 1; c < checks.size(); ++c) gLayout->addWidget(checks[c]);
  layout->addWidget(general);
  // Only rejected is connected to the window directly. accepted is handled below, so OK can be
  // refused.
  auto* box = new QDialogButtonBox(&window);
  box->addButton(QDialogButtonBox::Ok)->setObjectName("Command1");
  box->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName("Command2");
  QObject::connect(box, &QDialogButtonBox::rejected, &window, &QDialog::reject);
  layout->addWidget(box);
  // Keeps pruneCheck in step with the box so daysEnabled can switch the days row on or off. It
  // runs once for the starting state and again on every toggle.
  const auto enable = [&logic, prune, keep, days, daysLabel] {
    logic.pruneCheck = prune->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{keep, days, daysLabel}) w->setEnabled(logic.daysEnabled());
  };
  enable();
  QObject::connect(prune, &QCheckBox::toggled, &window, enable);
  UserPrefsWindow::OkOutcome outcome;
  // Copies every control into the logic before Ok checks them. checks[c] pairs with
  // UserPrefsChecks()[c] because both were built from the same list.
  QObject::connect(box, &QDialogButtonBox::accepted, &window, [&] {
    logic.loggingLevel = S(level->currentText());
    logic.daysText = S(days->text());
    for (std::size_t c = 0; c < checks.size(); ++c)
      logic.*UserPrefsChecks()[c].value = checks[c]->isChecked();
    outcome = logic.Ok(context);
    if (outcome.closed) {
      window.accept();
    } else {
      days->setFocus();
      days->selectAll();
    }
  });
  const bool ok = window.exec() == QDialog::Accepted;
  // outcome keeps its defaults unless OK succeeded, so repaint is false after Cancel.
  repaint = ok && outcome.repaintBackground;
  return ok;
}

}  // namespace qc
