/*
 * Builds the three small modal dialogs of the event commands and the QtEventDialogs object that
 * shows them and turns their results into plain answers. Each dialog gets the same frame from
 * MakeFixedDialog and a default-button pair from ButtonRow. The caller runs exec, then reads the
 * choice, date or check box. Dates travel as day counts from kDayZero.
 */
#include "ui/month/event_small_views.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "project/context.h"
#include "ui/common/qt_controls.h"
#include "ui/event_editor/event_editor.h"
#include "ui/event_editor/event_editor_view.h"

namespace qc {
namespace {

const QDate kDayZero(1899, 12, 30);

// The customise hint with only a title hint leaves a title bar without close, minimise or maximise
// buttons.
void MakeFixedDialog(QDialog* dialog, const char* name, const QString& caption) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(caption);
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog->setModal(true);
}

QHBoxLayout* ButtonRow(QDialog* dialog, const char* okName, const QString& okText,
                       const char* cancelName, const QString& cancelText) {
  auto* ok = new QPushButton(okText);
  ok->setObjectName(okName);
  // The first button is the default, so Enter accepts the dialog.
  ok->setDefault(true);
  auto* cancel = new QPushButton(cancelText);
  cancel->setObjectName(cancelName);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace

DetachView::DetachView(DetachUse use, QWidget* parent) : QDialog(parent) {
  const bool open = use == DetachUse::Open;
  MakeFixedDialog(this, "frmDetach",
                  open ? " Open Recurring Event Series" : " Delete Recurring Event Series");
  auto* label = new QLabel(
      open ? "This event is part of a recurring event series.  You can open the entire series "
             "of recurring events, or detach this occurence for editing singularly. "
           : "This event is part of a recurring event series.  You can delete the entire "
             "series of recurring events, or remove just this occurence.");
  label->setObjectName("Label1");
  label->setWordWrap(true);
  label->setMinimumWidth(360);
  occurrence_ = new QRadioButton(open ? "Open this occurence" : "Remove just this occurence");
  occurrence_->setObjectName("Option1_0");
  auto* series = new QRadioButton(open ? "Open the entire series" : "Delete entire recurring series of events");
  series->setObjectName("Option1_1");
  occurrence_->setChecked(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(occurrence_);
  layout->addWidget(series);
  layout->addLayout(ButtonRow(this, "SSCommand2", "&OK", "SSCommand1", "&Cancel"));
}

DetachChoice DetachView::choice() const {
  // Any close other than OK, Escape included, reports Cancelled.
  if (result() != QDialog::Accepted) return DetachChoice::Cancelled;
  return occurrence_->isChecked() ? DetachChoice::Occurrence : DetachChoice::Series;
}

CopyToView::CopyToView(const std::string& caption, OleDay start,
                           const std::string& shortDateFormat, QWidget* parent)
    : QDialog(parent) {
  MakeFixedDialog(this, "frmCopyTo", QString::fromStdString(caption));
  // The day count is added to kDayZero, so a start of 1 shows the day after it. date() subtracts
  // the same way, so a value comes back unchanged when the user edits nothing.
  date_ = new QDateEdit(kDayZero.addDays(start));
  date_->setObjectName("TDBDate1");
  date_->setCalendarPopup(true);
  date_->setMinimumDate(QDate(100, 1, 1));
  date_->setMaximumDate(QDate(9999, 12, 31));
  ApplyShortDateFormat(date_, shortDateFormat);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(date_);
  layout->addLayout(ButtonRow(this, "Command1", "&OK...", "Command2", "&Cancel"));
  setMinimumWidth(260);
}

OleDay CopyToView::date() const { return static_cast<OleDay>(kDayZero.daysTo(date_->date())); }

NoClickNotifyView::NoClickNotifyView(QWidget* parent) : QDialog(parent) {
  MakeFixedDialog(this, "frmNoClickNotify", " Event Details Missing");
  auto* layout = new QVBoxLayout(this);
  for (const char* text :
       {"The event description, URL, start time, location, and graphic have been left blank for "
        "this event.",
        "This event will be added to your calendar and appear on your calendar HTML pages, but "
        "it will not be a 'clickable' event.",
        "Are you sure you wish to leave all these values blank?"}) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  dontShow_ = new QCheckBox("In the future do not show me this warning");
  dontShow_->setObjectName("SSCheck1");
  layout->addWidget(dontShow_);
  layout->addLayout(ButtonRow(this, "SSCommand2", "&Yes", "SSCommand1", "&No"));
  setMinimumWidth(420);
}

bool NoClickNotifyView::dontShowAgain() const { return dontShow_->isChecked(); }

QWidget* QtEventDialogs::Front() const {
  // A dialog opens over the modal window already showing, or else over the main window.
  QWidget* active = QApplication::activeModalWidget();
  return active ? active : mainWindow_;
}

DetachChoice QtEventDialogs::AskDetach(DetachUse use) {
  DetachView dialog(use, Front());
  Beep();
  dialog.exec();
  return dialog.choice();
}

std::optional<OleDay> QtEventDialogs::PickDate(const std::string& caption, OleDay start) {
  CopyToView dialog(caption, start, context_.UserSettings.ShortDateFormat, Front());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.date();
}

DetailsNoticeAnswer QtEventDialogs::AskDetailsMissing() {
  NoClickNotifyView dialog(Front());
  Beep();
  const bool yes = dialog.exec() == QDialog::Accepted;
  // Don't-show-again counts only with Yes: No with the box ticked gives {false, false}.
  return {yes, yes && dialog.dontShowAgain()};
}

std::optional<std::int32_t> QtEventDialogs::OpenEditor(const EditorRequest& request) {
  // Unlike the other dialogs, the editor is parented to the main window rather than Front(). Its
  // history is set before exec so that what it saves is recorded.
  EventEditorView dialog(context_, *this, &view_, request, mainWindow_);
  dialog.editor().SetHistory(history_);
  dialog.exec();
  // savedEventId is read after exec, however the dialog was closed.
  return dialog.savedEventId();
}

}  // namespace qc
