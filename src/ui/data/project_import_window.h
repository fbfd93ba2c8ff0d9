// File > Import > "Events From Another Quillion Database...": the file choice with its
// checks, and the window that lists the other project's events for choosing which to copy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "importexport/project_import.h"

namespace qc {

class Context;

inline constexpr const char* kProjectImportFilter = "Quillion Database Files (*.qlf)|*.qlf";
inline constexpr const char* kProjectImportCaption = " Import Events";

// The selection window: the source's events as rows (date in the user's short form, short
// name, full name), the rows chosen, and the buttons' states.
class ProjectImportWindow {
 public:
  struct Row {
    std::int32_t eventId = 0;
    std::string date;
    std::string calName;
    std::string fullName;
  };

  // Lists the events of the project at path. A failure to read it is shown and logged, and
  // leaves the list empty.
  ProjectImportWindow(Context& context, std::string path);

  const std::string& path() const { return path_; }
  const std::vector<Row>& rows() const { return rows_; }
  std::string countText() const;  // "12 events listed"
  // Select All is enabled whenever the list is shown; Import needs a chosen row.
  bool canSelectAll() const { return true; }
  bool canImport() const { return !selection_.empty(); }

  // The chosen rows in the order they were chosen; indexes out of range are dropped.
  void Select(const std::vector<int>& rows);
  void SelectAll();
  const std::vector<int>& selection() const { return selection_; }

  // Copies the chosen events (the engine shows the closing message). Nothing happens
  // while no row is chosen.
  ProjectImportResult Import();

 private:
  Context& context_;
  std::string path_;
  std::vector<Row> rows_;
  std::vector<int> selection_;
};

// Shows the selection window modally and returns when it has closed; answers whether it
// imported.
using ShowProjectImportWindow = std::function<bool(ProjectImportWindow&)>;

// The menu command: asks for a project file until one passes the checks (a file that
// cannot be read ends it), then shows the selection window. Answers whether an import ran.
bool ImportFromAnotherProject(Context& context, const ShowProjectImportWindow& show);

}  // namespace qc
