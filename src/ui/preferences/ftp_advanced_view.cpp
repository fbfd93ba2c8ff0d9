/*
 * Builds the Qt dialog for the advanced publishing settings on top of an FtpAdvancedWindow, which
 * holds every control's value as text or a flag. Each control is made from its ftp_controls row
 * through BoundControls, which fills it from the logic object and copies all of them back into it
 * on OK. Two signals keep the logic current while the dialog is open: the file-choice list
 * rewrites the delete box's caption, and the update box turns the criteria and offset controls on
 * or off. The caller's FtpPreferences changes only when accept() gets past the logic's range
 * checks.
 */
#include "ui/preferences/ftp_advanced_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "core/paths.h"
#include "project/context.h"
#include "ui/common/qt_controls.h"
#include "ui/preferences/ftp_prefs.h"
#include "ui/preferences/qt_bound_controls.h"

namespace qc {
namespace {

// A modal dialog that edits values, the caller's settings, by reference; closing it any way other
// than a successful OK leaves them untouched.
class FtpAdvancedView : public QDialog {
 public:
  // logic_ is built from values before bound_ needs it, so every control created below opens
  // showing the stored settings.
  FtpAdvancedView(QWidget* parent, Context& context, FtpPreferences& values)
      : QDialog(parent), context_(context), values_(values), logic_(values) {
    setObjectName("PrefFTP");
    setWindowTitle(logic_.caption());
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Remote Publishing Advanced Settings", this);
    auto* grid = new QGridLayout(frame);
    retry_ = bound_.Box(frame, ftp_controls::kRetry);
    wait_ = bound_.Box(frame, ftp_controls::kRetryWait);
    timeout_ = bound_.Box(frame, ftp_controls::kTimeout);
    port_ = bound_.Box(frame, ftp_controls::kPort);
    for (QLineEdit* e : {retry_, wait_, timeout_, port_}) e->setMaximumWidth(50);
    auto* retryRow = new QHBoxLayout;
    retryRow->addWidget(new QLabel("Retry to connect ", frame));
    retryRow->addWidget(retry_);
    retryRow->addWidget(new QLabel("times and wait", frame));
    retryRow->addWidget(wait_);
    retryRow->addWidget(new QLabel("seconds between retry attempts", frame));
    retryRow->addStretch();
    grid->addLayout(retryRow, 0, 0, 1, 2);
    auto* timeoutRow = new QHBoxLayout;
    timeoutRow->addWidget(new QLabel("Timeout in", frame));
    timeoutRow->addWidget(timeout_);
    timeoutRow->addWidget(new QLabel("seconds", frame));
    timeoutRow->addStretch();
    timeoutRow->addWidget(new QLabel("Remote server port:", frame));
    timeoutRow->addWidget(port_);
    grid->addLayout(timeoutRow, 1, 0, 1, 2);
    passive_ = bound_.CheckBox(frame, ftp_controls::kPassive, "Use Passive Transfer Mode");
    grid->addWidget(passive_, 2, 0);
    layout->addWidget(frame);
    auto* updating = new QGroupBox(" Updating Options ", this);
    auto* up = new QVBoxLayout(updating);
    files_ = bound_.ListBox(updating, ftp_controls::kFiles);
    // The caption comes from the file choice just loaded; the list's signal keeps it in step after
    // that.
    delete_ = bound_.CheckBox(updating, ftp_controls::kDelete, logic_.deleteCaption());
    update_ = bound_.CheckBox(updating, ftp_controls::kUpdate, "Update remote files only if local version has changed");
    criteria_ = bound_.ListBox(updating, ftp_controls::kCriteria);
    offset_ = bound_.Box(updating, ftp_controls::kOffset);
    offset_->setMaximumWidth(40);
    direction_ = bound_.ListBox(updating, ftp_controls::kDirection);
    up->addWidget(files_);
    up->addWidget(delete_);
    up->addWidget(update_);
    up->addWidget(criteria_);
    auto* offsetRow = new QHBoxLayout;
    // The three labels are kept as members so Enable can grey them out together with the offset
    // controls they describe.
    labels_[0] = new QLabel("Remote timezone is ", updating);
    labels_[1] = new QLabel("hours", updating);
    labels_[2] = new QLabel("than my system.", updating);
    offsetRow->addWidget(labels_[0]);
    offsetRow->addWidget(offset_);
    offsetRow->addWidget(labels_[1]);
    offsetRow->addWidget(direction_);
    offsetRow->addWidget(labels_[2]);
    offsetRow->addStretch();
    up->addLayout(offsetRow);
    layout->addWidget(updating);
    auto* security = new QGroupBox(" Server Checks and Key File ", this);
    auto* sGrid = new QGridLayout(security);
    skip_ = bound_.CheckBox(security, ftp_controls::kSkipVerification, FtpAdvancedWindow::kSkipCaption);
    keyFile_ = bound_.Box(security, ftp_controls::kKeyFile);
    auto* browse = Button(security, "KeyBrowseButton", "&Browse...");
    sGrid->addWidget(skip_, 0, 0, 1, 3);
    sGrid->addWidget(new QLabel(FtpAdvancedWindow::kKeyFileCaption, security), 1, 0);
    sGrid->addWidget(keyFile_, 1, 1);
    sGrid->addWidget(browse, 1, 2);
    sGrid->setColumnStretch(1, 1);
    layout->addWidget(security);
    // The box's text is copied into the logic first, so that a path typed but not yet read back
    // decides the starting folder. Writing the text back afterwards shows the chosen file, or the
    // unchanged text if the choice was cancelled.
    connect(browse, &QPushButton::clicked, this, [this] {
      logic_.keyFileText = S(keyFile_->text());
      logic_.BrowseKeyFile(context_.host(), S(QDir::homePath()));
      keyFile_->setText(Q(logic_.keyFileText));
    });
    auto* buttons = OkCancel(this, "6000");
    buttons->button(QDialogButtonBox::Ok)->setText("&OK");
    layout->addWidget(buttons);
    // Called once after building, so the criteria controls start enabled or disabled according to
    // the stored update setting.
    Enable();
    // Index 1 is the calendar-files entry, because kFiles makes entry 1 mean true. The caption
    // changes at once, without waiting for OK.
    connect(files_, &QComboBox::currentIndexChanged, this, [this](int index) {
      logic_.calendarFilesOnly = index == 1;
      delete_->setText(logic_.deleteCaption());
    });
    // The flag is written straight into the logic because Enable reads logic_, not the check box.
    connect(update_, &QCheckBox::toggled, this, [this](bool on) {
      logic_.updateCheck = on;
      Enable();
    });
  }
  // ReadBack must run before Ok, since Ok checks and stores only what the logic object holds. When
  // a number is refused, Ok has already shown its message; focus goes to the box showing that
  // value, and the dialog stays open.
  void accept() override {
    bound_.ReadBack();
    const DialogOutcome outcome = logic_.Ok(context_.host(), values_);
    if (!outcome.closed) return FocusControl(bound_.BoxShowing(outcome.refused));
    QDialog::accept();
  }

 private:
  // The criteria list, offset box, direction list and their labels all follow criteriaEnabled,
  // which is true while the update box is ticked.
  void Enable() {
    for (QWidget* w : std::initializer_list<QWidget*>{criteria_, offset_, direction_, labels_[0],
                                                      labels_[1], labels_[2]})
      w->setEnabled(logic_.criteriaEnabled());
  }
  Context& context_;
  FtpPreferences& values_;
  FtpAdvancedWindow logic_;
  // Declared after logic_ because members are built in declaration order, and bound_ is built on
  // logic_.
  BoundControls<FtpAdvancedWindow> bound_{logic_};
  QLineEdit *retry_, *wait_, *timeout_, *port_, *offset_, *keyFile_;
  QCheckBox *passive_, *delete_, *update_, *skip_;
  QComboBox *files_, *criteria_, *direction_;
  QLabel* labels_[3]{};
};

}  // namespace

// exec() blocks until the dialog closes.
void RunFtpAdvancedView(QWidget* parent, Context& context, FtpPreferences& settings) {
  FtpAdvancedView(parent, context, settings).exec();
}

}  // namespace qc
