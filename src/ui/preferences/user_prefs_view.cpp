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
  auto* level = List(logging, "Combo1", {"Errors Only", "Terse", "Verbose"}, 0);
  level->setCurrentText(Q(logic.loggingLevel));
  lLayout->addWidget(new QLabel("Level of logging activity:", logging), 0, 0);
  lLayout->addWidget(level, 0, 1, 1, 2);
  auto* prune = Check(logging, "Check1", "Delete old log files", logic.pruneCheck);
  lLayout->addWidget(prune, 1, 0, 1, 3);
  auto* keep = new QLabel("Keep only the last", logging);
  auto* days = Edit(logging, "Text4", logic.daysText, 3);
  days->setMaximumWidth(40);
  auto* daysLabel = new QLabel("days of log files.", logging);
  lLayout->addWidget(keep, 2, 0);
  lLayout->addWidget(days, 2, 1);
  lLayout->addWidget(daysLabel, 2, 2);
  layout->addWidget(logging);
  auto* general = new QGroupBox("General Options", &window);
  auto* gLayout = new QVBoxLayout(general);
  auto* tips = Check(general, "Check2", "Display tool tip (pop-up) help.", logic.toolTipsCheck);
  auto* icon = Check(general, "SSCheck1", "Show the Quillion Creator logo on generated calendar pages.",
                     logic.calIconCheck);
  auto* bar = Check(general, "SSCheck2", "Transparent main form top Tool Bar", logic.transparentToolBar);
  auto* status = Check(general, "SSCheck3", "Transparent main form bottom Status Bar",
                       logic.transparentStatusBar);
  auto* tile = Check(general, "SSCheck4",
                     "Display monthly calendar background (graphic && color) on main form.",
                     logic.tileMainForm);
  for (QWidget* w : std::initializer_list<QWidget*>{tips, icon, bar, status, tile}) gLayout->addWidget(w);
  layout->addWidget(general);
  auto* box = new QDialogButtonBox(&window);
  box->addButton(QDialogButtonBox::Ok)->setObjectName("Command1");
  box->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName("Command2");
  QObject::connect(box, &QDialogButtonBox::rejected, &window, &QDialog::reject);
  layout->addWidget(box);
  const auto enable = [=] {
    for (QWidget* w : std::initializer_list<QWidget*>{keep, days, daysLabel}) w->setEnabled(prune->isChecked());
  };
  enable();
  QObject::connect(prune, &QCheckBox::toggled, &window, enable);
  UserPrefsWindow::OkOutcome outcome;
  QObject::connect(box, &QDialogButtonBox::accepted, &window, [&] {
    logic.loggingLevel = S(level->currentText());
    logic.pruneCheck = prune->isChecked();
    logic.daysText = S(days->text());
    logic.toolTipsCheck = tips->isChecked();
    logic.calIconCheck = icon->isChecked();
    logic.transparentToolBar = bar->isChecked();
    logic.transparentStatusBar = status->isChecked();
    logic.tileMainForm = tile->isChecked();
    outcome = logic.Ok(context);
    if (outcome.closed) {
      window.accept();
    } else {
      days->setFocus();
      days->selectAll();
    }
  });
  const bool ok = window.exec() == QDialog::Accepted;
  repaint = ok && outcome.repaintBackground;
  return ok;
}

}  // namespace qc
