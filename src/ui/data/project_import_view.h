// The window of Import From Another Project: the source's path, its events to choose from,
// Select All, Import and Cancel. It shows a ProjectImportWindow and forwards to it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace qc {

class EventGrid;
class ProjectImportWindow;

class ProjectImportView : public QDialog {
  Q_OBJECT

 public:
  ProjectImportView(ProjectImportWindow& window, QWidget* parent = nullptr);

  bool imported() const { return imported_; }

  EventGrid* table() const { return table_; }
  QPushButton* selectAllButton() const { return selectAll_; }
  QPushButton* importButton() const { return import_; }
  QPushButton* cancelButton() const { return cancel_; }

 public slots:
  void reject() override;

 private:
  void SelectionChanged();

  ProjectImportWindow& window_;
  EventGrid* table_;
  QPushButton* selectAll_;
  QPushButton* import_;
  QPushButton* cancel_;
  bool imported_ = false;
};

}  // namespace qc
