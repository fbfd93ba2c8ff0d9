/*
 * A Qt dialog over a CsvLinkWindow. Every selection change and button click goes to the window,
 * and Refresh then copies the window's lists, selections and enabled states back into the widgets.
 * The refreshing_ guard keeps the list rebuild from feeding row changes back into the window.
 * Import runs the window's import, sets imported_ and accepts, and reject does nothing while
 * Cancel is disabled.
 */
#include "ui/data/csv_link_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/data/csv_import_window.h"

namespace qc {
namespace {

// The list's current row is set to the window's selection, which is -1 for an empty list, leaving
// nothing selected.
void Fill(QListWidget* list, const std::vector<std::string>& entries, int selected) {
  list->clear();
  for (const std::string& entry : entries) list->addItem(QString::fromStdString(entry));
  list->setCurrentRow(selected);
}

}  // namespace

// CustomizeWindowHint with only WindowTitleHint keeps the title bar but drops the window's close
// button.
CsvLinkView::CsvLinkView(CsvLinkWindow& window, Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      window_(window),
      context_(context),
      columns_(new QListWidget(this)),
      fields_(new QListWidget(this)),
      links_(new QListWidget(this)),
      link_(new QPushButton(tr("Link Fields"), this)),
      unlink_(new QPushButton(tr("Unlink Fields"), this)),
      import_(new QPushButton(tr("Import"), this)),
      cancel_(new QPushButton(tr("Cancel"), this)) {
  setModal(true);
  setWindowTitle(QString::fromUtf8(kLinkWindowCaption));
  columns_->setObjectName("List1");
  fields_->setObjectName("List2");
  links_->setObjectName("List3");
  link_->setObjectName("SSCommand1");
  unlink_->setObjectName("SSCommand2");
  import_->setObjectName("Command1");
  cancel_->setObjectName("Command2");
  for (QListWidget* list : {columns_, fields_}) list->setFixedSize(190, 170);
  links_->setFixedHeight(120);

  // While Refresh rebuilds the lists, their row-change signals are ignored, so clearing a list
  // cannot overwrite the window's selection with -1.
  connect(columns_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!refreshing_) window_.SelectColumn(row);
  });
  connect(fields_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!refreshing_) window_.SelectField(row);
  });
  connect(links_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!refreshing_) window_.SelectLink(row);
  });
  // Link and Unlink reselect the first entries in the window, so the view must refresh to match.
  connect(link_, &QPushButton::clicked, this, [this] {
    window_.Link();
    Refresh();
  });
  connect(unlink_, &QPushButton::clicked, this, [this] {
    window_.Unlink();
    Refresh();
  });
  connect(import_, &QPushButton::clicked, this, [this] { Import(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(link_);
  middle->addWidget(unlink_);
  middle->addStretch();
  auto* lists = new QGridLayout;
  auto* columnsLabel = new QLabel(tr("Import Data Fields (1st Record Displayed)"), this);
  columnsLabel->setObjectName("Label2");
  auto* fieldsLabel = new QLabel(tr("Quillion Event Fields"), this);
  fieldsLabel->setObjectName("Label1");
  lists->addWidget(columnsLabel, 0, 0);
  lists->addWidget(fieldsLabel, 0, 2);
  lists->addWidget(columns_, 1, 0);
  lists->addLayout(middle, 1, 1);
  lists->addWidget(fields_, 1, 2);
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(import_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addWidget(separator);
  layout->addWidget(links_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  Refresh();
}

// After the lists are filled, the buttons take their states from the window; Import, for example,
// stays disabled until every link is complete.
void CsvLinkView::Refresh() {
  refreshing_ = true;
  Fill(columns_, window_.columns(), window_.selectedColumn());
  Fill(fields_, window_.fields(), window_.selectedField());
  Fill(links_, window_.links(), window_.selectedLink());
  refreshing_ = false;
  link_->setEnabled(window_.canLink());
  unlink_->setEnabled(window_.canUnlink());
  import_->setEnabled(window_.canImport());
}

void CsvLinkView::Import() {
  // Both buttons are disabled first, so Escape cannot close the dialog during the import, since
  // reject checks cancel_.
  import_->setEnabled(false);
  cancel_->setEnabled(false);
  // No busy cursor: the engine ends with its message box, which must show the normal one.
  window_.Import(context_);
  // imported_ becomes true whatever the engine's result, because the return value of Import is not
  // read.
  imported_ = true;
  accept();
}

// Escape routes through here and closes the dialog only while Cancel is enabled, which is never
// during an import.
void CsvLinkView::reject() {
  if (cancel_->isEnabled()) QDialog::reject();
}

}  // namespace qc
