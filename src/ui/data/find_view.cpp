/*
 * A Qt dialog over a FindWindow. The text box, range check box and two date boxes feed the
 * window's criteria. Search asks the window to search and redraws the result grid, and the grid's
 * selection flows back through Select to enable Delete and Open. Opening goes through the
 * displayMonth and openEvent callbacks, and a delete that went ahead calls redisplay before the
 * rows are drawn again. Button states are read back from the window's can* answers after each
 * change.
 */
#include "ui/data/find_view.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "project/context.h"
#include "ui/data/find_window.h"
#include "ui/common/qt_controls.h"
#include "ui/data/qt_event_grid.h"

namespace qc {
namespace {

// An invalid date becomes no date, so the window receives an empty value rather than a bad one.
std::optional<OleDay> DayOf(const QDate& date) {
  if (!date.isValid()) return std::nullopt;
  return FromQDate(date);
}

}  // namespace

FindView::FindView(FindWindow& window, Context& context,
                   std::function<void(int, int)> displayMonth, std::function<void()> redisplay,
                   FindWindow::EventOpener openEvent, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      window_(window),
      context_(context),
      displayMonth_(std::move(displayMonth)),
      redisplay_(std::move(redisplay)),
      openEvent_(std::move(openEvent)),
      text_(new QLineEdit(this)),
      range_(new QCheckBox(tr("Confine Search Range From:"), this)),
      start_(new QDateEdit(this)),
      to_(new QLabel(tr("To:"), this)),
      end_(new QDateEdit(this)),
      search_(new QPushButton(tr("Search Now"), this)),
      table_(new EventGrid({tr("Event Date"), tr("Short Name"), tr("Full Name")}, this)),
      delete_(new QPushButton(tr("Delete"), this)),
      open_(new QPushButton(tr("Open"), this)),
      done_(new QPushButton(tr("&Done"), this)) {
  setModal(true);
  setWindowTitle(QString::fromUtf8(kFindCaption));
  text_->setObjectName("Text1");
  range_->setObjectName("SSCheck1");
  start_->setObjectName("TDBDate1_0");
  end_->setObjectName("TDBDate1_1");
  search_->setObjectName("SSCommand1");
  table_->setObjectName("VSFlexGrid1");
  delete_->setObjectName("SSCommand2");
  open_->setObjectName("SSCommand3");
  done_->setObjectName("Command2");

  text_->setMaxLength(kFindTextLimit);
  for (QDateEdit* box : {start_, end_}) {
    ApplyShortDateFormat(box, context_.UserSettings.ShortDateFormat);
    box->setCalendarPopup(true);
  }
  // A date box is preset only when the window already holds that date; otherwise it keeps the
  // QDateEdit default.
  if (window_.startDate()) start_->setDate(ToQDate(*window_.startDate()));
  if (window_.endDate()) end_->setDate(ToQDate(*window_.endDate()));
  auto* allHint = new QLabel(QString::fromUtf8(kFindAllHint), this);
  QPalette blue = allHint->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  allHint->setPalette(blue);
  table_->setFixedSize(560, 260);
  search_->setDefault(true);

  auto* criteria = new QGroupBox(tr("Search Criteria"), this);
  criteria->setObjectName("SSFrame1");
  auto* dates = new QHBoxLayout;
  dates->addWidget(range_);
  dates->addWidget(start_);
  dates->addWidget(to_);
  dates->addWidget(end_);
  dates->addStretch();
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(allHint);
  searchRow->addStretch();
  searchRow->addWidget(search_);
  auto* criteriaLayout = new QVBoxLayout(criteria);
  criteriaLayout->addWidget(new QLabel(QString::fromUtf8(kFindHint), criteria));
  criteriaLayout->addWidget(text_);
  criteriaLayout->addLayout(dates);
  criteriaLayout->addLayout(searchRow);
  auto* results = new QGroupBox(tr(" Search Results "), this);
  results->setObjectName("Frame1");
  auto* resultsLayout = new QVBoxLayout(results);
  resultsLayout->addWidget(table_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(delete_);
  buttons->addWidget(open_);
  buttons->addWidget(done_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(criteria);
  layout->addWidget(results);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Every edit updates the search text and re-checks whether Search may be pressed.
  connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) {
    window_.SetText(text.toStdString());
    search_->setEnabled(window_.canSearch());
  });
  connect(range_, &QCheckBox::toggled, this, [this] { ApplyRange(); });
  connect(start_, &QDateEdit::dateChanged, this,
          [this](const QDate& date) { window_.SetStartDate(DayOf(date)); });
  connect(end_, &QDateEdit::dateChanged, this,
          [this](const QDate& date) { window_.SetEndDate(DayOf(date)); });
  connect(search_, &QPushButton::clicked, this, [this] { Search(); });
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { SelectionChanged(); });
  // A double-click opens only when the window has rows chosen.
  connect(table_, &QTableView::doubleClicked, this, [this] {
    if (!window_.selection().empty()) Open();
  });
  connect(open_, &QPushButton::clicked, this, [this] { Open(); });
  connect(delete_, &QPushButton::clicked, this, [this] { Delete(); });
  connect(done_, &QPushButton::clicked, this, &QDialog::accept);

  search_->setEnabled(window_.canSearch());
  delete_->setEnabled(window_.canDelete());
  open_->setEnabled(window_.canOpen());
  // Calling ApplyRange last pushes the check box's starting state into the window and sets the
  // date controls to match.
  ApplyRange();
}

// The date controls follow the window's rangeOn, not the box, so they always match the range the
// window holds.
void FindView::ApplyRange() {
  window_.SetRangeOn(range_->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{start_, to_, end_}) w->setEnabled(window_.rangeOn());
}

// Search returns which date control, if any, should be highlighted, and the rows are redrawn in
// every case.
void FindView::Search() {
  switch (window_.Search()) {
    case FindWindow::Focus::StartDate: HighlightControl(start_, context_.log); break;
    case FindWindow::Focus::EndDate: HighlightControl(end_, context_.log); break;
    case FindWindow::Focus::None: break;
  }
  ShowRows();
}

void FindView::ShowRows() {
  std::vector<EventGridRow> rows;
  for (const FindWindow::Row& row : window_.rows())
    rows.push_back({row.event.eventId, row.date, row.event.calName, row.event.fullName});
  // The window's selection is copied before SetRows, so the chosen rows can be selected again once
  // the grid is rebuilt.
  const std::vector<int> kept = window_.selection();
  table_->SetRows(rows);
  // Keeps what the window still has chosen (after a delete, the rows answered No).
  for (const int row : kept)
    table_->selectionModel()->select(table_->model()->index(row, 1),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // A final sync passes the grid's actual selection to the window and updates Delete and Open to
  // match.
  SelectionChanged();
}

void FindView::SelectionChanged() {
  window_.Select(table_->ChosenRows());
  delete_->setEnabled(window_.canDelete());
  open_->setEnabled(window_.canOpen());
}

// Both callbacks are passed in, and the window decides whether to move the month display or open
// an event.
void FindView::Open() { window_.Open(displayMonth_, openEvent_); }

// The dialog is disabled during the delete, so no clicks arrive while the window asks its
// questions. The main view and the rows are redrawn only when the delete went ahead.
void FindView::Delete() {
  setEnabled(false);
  const bool wentAhead = window_.Delete();
  if (wentAhead) {
    if (redisplay_) redisplay_();
    ShowRows();
  }
  setEnabled(true);
}

}  // namespace qc
