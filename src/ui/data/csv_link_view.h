// The link window of the comma-delimited import: the file's unlinked columns beside the
// unlinked event fields, the buttons that link and unlink them, the links made, and Import
// and Cancel. It shows a CsvLinkWindow and forwards every click to it.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace qc {

class Context;
class CsvLinkWindow;

class CsvLinkView : public QDialog {
  Q_OBJECT

 public:
  CsvLinkView(CsvLinkWindow& window, Context& context, QWidget* parent = nullptr);

  bool imported() const { return imported_; }

  QListWidget* columnList() const { return columns_; }
  QListWidget* fieldList() const { return fields_; }
  QListWidget* linkList() const { return links_; }
  QPushButton* linkButton() const { return link_; }
  QPushButton* unlinkButton() const { return unlink_; }
  QPushButton* importButton() const { return import_; }
  QPushButton* cancelButton() const { return cancel_; }

 public slots:
  // Escape closes the window only while Cancel may.
  void reject() override;

 private:
  void Refresh();
  void Import();

  CsvLinkWindow& window_;
  Context& context_;
  QListWidget* columns_;
  QListWidget* fields_;
  QListWidget* links_;
  QPushButton* link_;
  QPushButton* unlink_;
  QPushButton* import_;
  QPushButton* cancel_;
  bool refreshing_ = false;
  bool imported_ = false;
};

}  // namespace qc
