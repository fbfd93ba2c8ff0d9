// The Subscriptions tab of the calendar preferences window over its logic class
// (subscriptions_page.h).
#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace qc {

class Context;
class SubscriptionsPage;

class SubscriptionsPageView : public QWidget {
 public:
  explicit SubscriptionsPageView(Context& context, QWidget* parent = nullptr);
  ~SubscriptionsPageView() override;
  SubscriptionsPage& logic() { return *logic_; }

 private:
  void Show();
  int CurrentRow() const;

  std::unique_ptr<SubscriptionsPage> logic_;
  QTableWidget* table_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* status_ = nullptr;
  bool showing_ = false;
};

}  // namespace qc
