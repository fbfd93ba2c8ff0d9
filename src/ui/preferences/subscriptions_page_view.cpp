/*
 * Builds the Subscriptions tab's widgets and ties them to the SubscriptionsPage logic it owns.
 * Each button, name edit or check in the table calls one logic command and then Show, which
 * refills every table row and the status line from logic_->rows() and logic_->status(). Show sets
 * showing_ while it fills cells, so the itemChanged handler ignores the changes Show itself causes
 * instead of treating them as renames or toggles. The selected row, read through CurrentRow,
 * decides what Fetch Now and Remove act on and whether they are enabled.
 */
#include "ui/preferences/subscriptions_page_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/common/qt_controls.h"
#include "ui/preferences/qt_prefs_controls.h"
#include "ui/preferences/subscriptions_page.h"

namespace qc {
namespace {

// Column order of the table; kColumns is the count (5) used to create it.
enum Column { kShown, kName, kAddress, kEvents, kLastFetch, kColumns };

// Cells are read-only unless asked otherwise; Show makes only the name cell editable.
QTableWidgetItem* Item(const std::string& text, bool editable = false) {
  auto* item = new QTableWidgetItem(Q(text));
  if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

SubscriptionsPageView::SubscriptionsPageView(Context& context, QWidget* parent)
    : QWidget(parent), logic_(std::make_unique<SubscriptionsPage>(context)) {
  setObjectName("SubscriptionsPage");
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      "Events of iCalendar feeds (a league's fixtures, the holidays, a shared calendar) appear "
      "on every page and in the month view, read-only. Each generation fetches the shown feeds "
      "first. Changes on this page take effect at once.",
      this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName("SubscriptionList");
  // Labels follow the order of Column.
  table_->setHorizontalHeaderLabels({"Shown", "Name", "Address", "Events", "Last fetch"});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  // Long addresses and results wrap onto a second line with room around them.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionResizeMode(kShown, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(kName, QHeaderView::Interactive);
  header->setSectionResizeMode(kAddress, QHeaderView::Interactive);
  header->setSectionResizeMode(kEvents, QHeaderView::ResizeToContents);
  header->setStretchLastSection(true);
  // Starting widths for the two columns the user can resize; Last fetch stretches over what is
  // left.
  table_->setColumnWidth(kName, 130);
  table_->setColumnWidth(kAddress, 210);
  layout->addWidget(table_, 1);

  auto* rowButtons = new QHBoxLayout;
  auto* fetch = Button(this, "FetchNow", "&Fetch Now");
  auto* remove = Button(this, "RemoveSubscription", "&Remove");
  rowButtons->addWidget(fetch);
  rowButtons->addWidget(remove);
  rowButtons->addStretch();
  layout->addLayout(rowButtons);
  status_ = new QLabel(this);
  status_->setObjectName("SubscriptionStatus");
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(status_);

  auto* adding = new QFormLayout;
  address_ = Edit(this, "SubscriptionAddress", "", 1000);
  address_->setPlaceholderText("https://, http:// or webcal:// address of an .ics feed");
  name_ = Edit(this, "SubscriptionName", "", 100);
  name_->setPlaceholderText("optional; the feed's host when empty");
  auto* add = Button(this, "AddSubscription", "&Subscribe");
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(name_, 1);
  nameRow->addWidget(add);
  adding->addRow("Feed address:", address_);
  adding->addRow("Name:", nameRow);
  layout->addLayout(adding);

  // The edits are cleared only after a successful Add, so a refused address stays for correction.
  // Show runs either way to display the new status.
  connect(add, &QPushButton::clicked, this, [this] {
    if (logic_->Add(S(address_->text()), S(name_->text()))) {
      address_->clear();
      name_->clear();
    }
    Show();
  });
  // The row is read before the fetch because Show refills the table; the row is selected again
  // afterwards. The disabled button and wait cursor cover the fetch, which is a direct call that
  // returns when it is over.
  connect(fetch, &QPushButton::clicked, this, [this, fetch] {
    if (CurrentRow() < 0) return;
    const int row = CurrentRow();
    status_->setText("Fetching...");
    fetch->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    logic_->FetchNow(static_cast<std::size_t>(row));
    QApplication::restoreOverrideCursor();
    Show();
    table_->selectRow(row);
    // Enabled again only when a row is still selected and no fetch is running.
    fetch->setEnabled(CurrentRow() >= 0 && logic_->CanFetchNow());
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    if (CurrentRow() >= 0) logic_->Remove(static_cast<std::size_t>(CurrentRow()));
    Show();
  });
  // Edits in the Name column become renames, and check-box clicks in Shown become show or hide.
  // The row is selected again after Show refills the table.
  connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (showing_) return;
    const auto row = static_cast<std::size_t>(item->row());
    if (item->column() == kName) logic_->Rename(row, S(item->text()));
    if (item->column() == kShown) logic_->SetShown(row, item->checkState() == Qt::Checked);
    Show();
    table_->selectRow(static_cast<int>(row));
  });
  // Fetch Now and Remove need a selected row; Fetch Now also waits out a running fetch.
  const auto enable = [this, fetch, remove] {
    fetch->setEnabled(CurrentRow() >= 0 && logic_->CanFetchNow());
    remove->setEnabled(CurrentRow() >= 0);
  };
  connect(table_, &QTableWidget::itemSelectionChanged, this, enable);
  Show();
  // No row is selected yet, so both row buttons start disabled.
  enable();
}

SubscriptionsPageView::~SubscriptionsPageView() = default;

// With single-row selection, any selected item gives the row; -1 when nothing is selected.
int SubscriptionsPageView::CurrentRow() const {
  const QList<QTableWidgetItem*> selected = table_->selectedItems();
  return selected.isEmpty() ? -1 : selected.front()->row();
}

// setRowCount grows or shrinks the table to the logic's row count, and every cell of every row is
// set again.
void SubscriptionsPageView::Show() {
  showing_ = true;
  const auto& rows = logic_->rows();
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const SubscriptionsPage::Row& row = rows[static_cast<std::size_t>(r)];
    auto* shown = Item("");
    // The Shown cell is only a check box: checkable, with no text to edit.
    shown->setFlags((shown->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    shown->setCheckState(row.shown ? Qt::Checked : Qt::Unchecked);
    table_->setItem(r, kShown, shown);
    table_->setItem(r, kName, Item(row.name, true));
    table_->setItem(r, kAddress, Item(row.address));
    table_->setItem(r, kEvents, Item(std::to_string(row.events)));
    auto* fetched = Item(row.lastFetch);
    // The tooltip repeats the last-fetch text, which can be wider than its column.
    fetched->setToolTip(Q(row.lastFetch));
    table_->setItem(r, kLastFetch, fetched);
  }
  status_->setText(Q(logic_->status()));
  showing_ = false;
}

}  // namespace qc
