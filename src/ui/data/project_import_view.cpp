/*
 * Qt dialog for choosing which events of another project to import. It fills an EventGrid from the
 * rows of a ProjectImportWindow, forwards every selection change to the window through Select, and
 * takes the button states back from it. Import runs the window's Import and closes the dialog with
 * imported() true. While that runs Cancel is disabled, and reject then refuses to close the
 * dialog, so Escape or the close button cannot end it mid-import.
 */
#include "ui/data/project_import_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/data/project_import_window.h"
#include "ui/data/qt_event_grid.h"

namespace qc {

ProjectImportView::ProjectImportView(ProjectImportWindow& window, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      window_(window),
      table_(new EventGrid({tr("Event Date"), tr("Calendar Name"), tr("Full Name")}, this)),
      selectAll_(new QPushButton(tr("Select All"), this)),
      import_(new QPushButton(tr("Import"), this)),
      cancel_(new QPushButton(tr("&Cancel"), this)) {
  setModal(true);
  setWindowTitle(QString::fromUtf8(kProjectImportCaption));
  table_->setObjectName("VSFlexGrid1");
  selectAll_->setObjectName("SSCommand2");
  import_->setObjectName("SSCommand3");
  cancel_->setObjectName("Command2");
  auto* pathLabel = new QLabel(QString::fromStdString(window_.path()), this);
  pathLabel->setObjectName("PathToFile");
  QFont bold = pathLabel->font();
  bold.setBold(true);
  pathLabel->setFont(bold);
  auto* count = new QLabel(QString::fromStdString(window_.countText()), this);
  count->setObjectName("Label2");

  std::vector<EventGridRow> rows;
  for (const ProjectImportWindow::Row& row : window_.rows())
    rows.push_back({row.eventId, row.date, row.calName, row.fullName});
  table_->SetRows(rows);
  table_->setFixedSize(560, 300);

  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { SelectionChanged(); });
  // Select All acts on the grid only; the grid's selectionChanged signal then brings the window up
  // to date.
  connect(selectAll_, &QPushButton::clicked, table_, &QTableView::selectAll);
  connect(import_, &QPushButton::clicked, this, [this] {
    // The buttons are disabled before Import so that reject, which checks Cancel, ignores attempts
    // to close while it runs.
    selectAll_->setEnabled(false);
    import_->setEnabled(false);
    cancel_->setEnabled(false);
    window_.Import();
    // imported_ is set once Import returns, whatever it returned.
    imported_ = true;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(count);
  buttons->addStretch();
  buttons->addWidget(selectAll_);
  buttons->addWidget(import_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Select Events To Import From:"), this));
  layout->addWidget(pathLabel);
  layout->addWidget(table_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Sets the starting button states; with no row chosen, Import starts disabled.
  SelectionChanged();
}

void ProjectImportView::SelectionChanged() {
  window_.Select(table_->ChosenRows());
  selectAll_->setEnabled(window_.canSelectAll());
  import_->setEnabled(window_.canImport());
}

void ProjectImportView::reject() {
  // Escape and the window's close button also arrive here; they are ignored while Cancel is
  // disabled.
  if (cancel_->isEnabled()) QDialog::reject();
}

}  // namespace qc
