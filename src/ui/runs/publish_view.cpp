/*
 * Publishing dialog that redraws itself from a shared PublishWindowState. The run fills that
 * state, and Refresh copies it into two bars, two labels and the activity list. Refresh is called
 * before each host pump and once more after the session. RunOnShowView calls RunWork once the
 * dialog is shown; RunWork runs the session callback in place and then marks the window finished.
 * Cancel writes straight to the shared RunFlags.
 */
#include "ui/runs/publish_view.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/run_flags.h"
#include "publish/publish_progress.h"
#include "ui/common/qt_window_placement.h"

namespace qc {

void ShowBar(QProgressBar* bar, const ProgressBar& state) {
  bar->setValue(state.percent);
  // The text colour counts where the text stands over the filled part.
  QPalette palette = bar->palette();
  const QColor text = state.whiteText ? QColor(Qt::white) : QColor(Qt::black);
  // The palette is set only when the colour changes, so a pump that leaves the colour as it was
  // does not restyle the bar.
  if (palette.color(QPalette::HighlightedText) != text) {
    palette.setColor(QPalette::HighlightedText, text);
    bar->setPalette(palette);
  }
}

PublishView::PublishView(PublishWindowState& state, RunFlags& flags,
                             std::function<void()> activate, QWidget* parent)
    : RunOnShowView(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      flags_(flags),
      activate_(std::move(activate)),
      total_(new QLabel(this)),
      overall_(new QProgressBar(this)),
      current_(new QLabel(this)),
      perFile_(new QProgressBar(this)),
      list_(new QListWidget(this)),
      cancel_(new QPushButton(tr("&Cancel"), this)) {
  setModal(true);
  // Both bars start with black Text; ShowBar later changes only the HighlightedText colour.
  for (QProgressBar* bar : {overall_, perFile_}) {
    bar->setRange(0, 100);
    bar->setAlignment(Qt::AlignCenter);
    bar->setFormat("%p%");
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Text, Qt::black);
    bar->setPalette(palette);
  }
  // Plain text keeps activity labels from being read as rich text.
  for (QLabel* label : {total_, current_}) label->setTextFormat(Qt::PlainText);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setUniformItemSizes(true);
  list_->setMinimumSize(600, 200);
  cancel_->setAutoDefault(false);
  connect(cancel_, &QPushButton::clicked, this, [this] { flags_.CancelRequested = true; });

  auto* frame = new QGroupBox(this);
  auto* inside = new QVBoxLayout(frame);
  inside->addWidget(total_);
  inside->addWidget(overall_);
  inside->addSpacing(4);
  inside->addWidget(current_);
  inside->addWidget(perFile_);
  inside->addSpacing(4);
  auto* details = new QLabel(tr("Transfer Activity Details: "), frame);
  details->setBuddy(list_);
  inside->addWidget(details);
  inside->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  Refresh();
  CentreOnScreen(this);
}

void PublishView::Refresh() {
  setWindowTitle(QString::fromStdString(state_.caption));
  // A fresh window shows the labels' captions before the run fills them.
  total_->setText(QString::fromStdString(
      state_.echo.totalLabel.empty() ? std::string("Total Activity: ") : state_.echo.totalLabel));
  current_->setText(QString::fromStdString(state_.echo.currentLabel.empty()
                                               ? std::string("Current Activity: ")
                                               : state_.echo.currentLabel));
  ShowBar(overall_, state_.overall);
  ShowBar(perFile_, state_.perFile);
  // The list is rebuilt only when the entries differ from the last copy shown. A pump with no new
  // activity then costs one deque comparison instead of clearing and refilling every row.
  if (shown_ != state_.echo.entries) {
    // Updates stay off during the clear and refill, so the list repaints once.
    list_->setUpdatesEnabled(false);
    list_->clear();
    for (const std::string& entry : state_.echo.entries)
      list_->addItem(QString::fromStdString(entry));
    list_->setUpdatesEnabled(true);
    shown_ = state_.echo.entries;
  }
  // A negative index, or one past the end, leaves the current row as it is. For example, selected
  // 5 with 3 entries changes nothing.
  const int selected = static_cast<int>(state_.echo.selected);
  if (selected >= 0 && selected < list_->count() && list_->currentRow() != selected) {
    list_->setCurrentRow(selected);
    list_->scrollToItem(list_->item(selected));
  }
}

bool PublishView::RunWork() {
  if (activate_) activate_();
  // finished_ is set only after activate returns, so WorkDone stays false for the whole session.
  // The final Refresh shows the state the session left.
  finished_ = true;
  Refresh();
  return true;
}

}  // namespace qc
