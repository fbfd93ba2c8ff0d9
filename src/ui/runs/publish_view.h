// The publishing window: the publish run's state (publish/publish_progress.h) drawn as two
// labelled bars and the activity list, with a Cancel button. The run pumps the host
// between its steps; each pump redraws the window from the state.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "ui/common/run_on_show_view.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace qc {

struct PublishWindowState;
struct ProgressBar;
struct RunFlags;

class PublishView : public RunOnShowView {
  Q_OBJECT

 public:
  // activate runs on the window's first activation (the session); the window closes
  // when it returns.
  PublishView(PublishWindowState& state, RunFlags& flags, std::function<void()> activate,
                QWidget* parent = nullptr);

  // Shows the state as it is now.
  void Refresh();

  QProgressBar* overallBar() const { return overall_; }
  QProgressBar* fileBar() const { return perFile_; }
  QListWidget* activityList() const { return list_; }
  QLabel* totalLabel() const { return total_; }
  QLabel* currentLabel() const { return current_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  bool RunWork() override;
  bool WorkDone() const override { return finished_; }

 private:
  PublishWindowState& state_;
  RunFlags& flags_;
  std::function<void()> activate_;
  QLabel* total_;
  QProgressBar* overall_;
  QLabel* current_;
  QProgressBar* perFile_;
  QListWidget* list_;
  QPushButton* cancel_;
  std::deque<std::string> shown_;  // the entries the list holds
  bool finished_ = false;
};

// Draws a bar's percentage and text colour.
void ShowBar(QProgressBar* bar, const ProgressBar& state);

}  // namespace qc
