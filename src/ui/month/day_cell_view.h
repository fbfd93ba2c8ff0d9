// One day cell of the month view: a small list whose row 0 is the day row and each
// further row one event line, with the event id and detail text in hidden columns.
#pragma once

#include <QTableWidget>
#include <functional>
#include <string>

#include "ui/month/month_operations.h"

class QLineEdit;

namespace qc {

struct DayCell;

// What a cell asks of the month's event commands: the press (its response is applied by
// the cell), and the double click, pop-up menu and drag and drop that may follow.
struct CellHandlers {
  std::function<PressResponse(const CellPress&)> press;
  std::function<void()> popupMenu;
  std::function<void()> doubleClick;
  std::function<std::string()> dragText;
  std::function<void(bool shift, bool ctrl)> dragOver;
  std::function<void()> dragLeave;
  std::function<void(const std::string& text)> drop;
  std::function<void()> dragEnded;
};

// What an in-place rename asks of the month's commands.
struct RenameHooks {
  std::function<RenameCheck(const std::string&)> check;  // Enter: may say why it stays open
  std::function<bool(const std::string&)> valid;         // leaving: silently
  std::function<void(const std::string&)> accept;
  std::function<void()> cancel;
};

// How a rename ends: Enter keeps editing while the text is refused, leaving the box (a
// click elsewhere, another month) accepts a valid text and cancels any other, Escape cancels.
enum class RenameEnd { Enter, Leave, Escape };

// Columns of a cell's rows.
inline constexpr int kNameColumn = 0;
inline constexpr int kEventIdColumn = 1;
inline constexpr int kDetailColumn = 2;

class DayCellView : public QTableWidget {
  Q_OBJECT

 public:
  // toolTipOf answers the tool tip over a row (empty: none).
  DayCellView(std::function<std::string(int row)> toolTipOf, QWidget* parent = nullptr);

  // Shows a cell of the model: rows, colours, fonts and row heights (twips; 0 keeps the
  // cell's own).
  void Show(const DayCell& cell, const std::string& fontName, int dayRowHeight,
            int eventRowHeight);

  // The cell's number (0..41) and the event commands it reports to.
  void SetHandlers(int cell, CellHandlers handlers);
  // Edits the text of an event line in place until EndRename.
  void StartRename(int row, const std::string& text, RenameHooks hooks);
  void EndRename(RenameEnd how);
  bool Renaming() const { return renameBox_ != nullptr; }

 protected:
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QFont CellFont(const std::string& fontName, bool bold, bool underline) const;
  std::function<std::string(int row)> toolTipOf_;
  int cell_ = 0;
  CellHandlers handlers_;
  QLineEdit* renameBox_ = nullptr;
  RenameHooks rename_;
};

}  // namespace qc
