/*
 * Qt dialog that names a new template and drives the NewTemplateWindow logic. Each edit of the
 * name box goes to SetText, which decides whether OK is enabled. OK calls Ok, which creates the
 * template through the preferences window. The dialog stays open when creation fails so the name
 * can be changed.
 */
#include "ui/preferences/template_view.h"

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

#include "project/context.h"
#include "ui/preferences/calendar_prefs_window.h"
#include "ui/preferences/qt_prefs_controls.h"
#include "ui/preferences/template_window.h"

namespace qc {
namespace {

class NewTemplateView : public QDialog {
 public:
  NewTemplateView(QWidget* parent, Context& context, CalendarPrefsWindow& prefs)
      : QDialog(parent), context_(context), prefs_(prefs) {
    setObjectName("frmGenTemplate");
    setWindowTitle(logic_.caption());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(logic_.prompt(), this));
    name_ = Edit(this, "Text1", "", 25);
    layout->addWidget(name_);
    auto* buttons = OkCancel(this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setEnabled(false);
    ok_->setDefault(true);  // Enter in the name box is OK
    layout->addWidget(buttons);
    // textEdited fires only for the user's edits. When SetText drops a blank-only text, the box is
    // emptied to match: three spaces clear the box and leave OK disabled.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
      logic_.SetText(S(text));
      if (logic_.text.empty() && !text.isEmpty()) name_->clear();
      ok_->setEnabled(logic_.okEnabled());
    });
    resize(380, sizeHint().height());
  }
  // Checks the enabled state again before creating. A failed creation keeps the window open with
  // the name selected for another try.
  void accept() override {
    if (!logic_.okEnabled()) return;
    if (!logic_.Ok(context_, prefs_)) {
      name_->setFocus();
      name_->selectAll();
      return;
    }
    QDialog::accept();
  }

 private:
  Context& context_;
  CalendarPrefsWindow& prefs_;
  NewTemplateWindow logic_;
  QLineEdit* name_;
  QPushButton* ok_;
};

}  // namespace

// Runs modally; the dialog lives on the stack and is destroyed when exec returns.
void RunNewTemplateView(QWidget* parent, Context& context, CalendarPrefsWindow& prefs) {
  NewTemplateView(parent, context, prefs).exec();
}

}  // namespace qc
