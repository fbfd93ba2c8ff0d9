// File > Import > "Events From Comma Delimited File...": the file choice with its checks,
// and the link window that pairs the file's columns with the nine event fields before the
// engine imports the records.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "importexport/csv_import.h"

namespace qc {

class Context;

inline constexpr const char* kCsvImportFilter =
    "Importable Files (*.txt;*.csv)|*.txt;*.csv|Text (*.txt)|*.txt|Comma Separated (*.csv)|*.csv";
inline constexpr const char* kLinkWindowCaption = " Calendar Event Import";
inline constexpr const char* kLinkSeparator = "   <->   ";

// The link window: the unlinked columns (in file order), the unlinked event fields (in the
// link table's order) and the links made, each list with its selected entry (-1 when it is
// empty). After every change the first entry of each list is selected again.
class CsvLinkWindow {
 public:
  explicit CsvLinkWindow(CsvSource source);

  const std::vector<std::string>& columns() const { return columns_; }  // List1
  const std::vector<std::string>& fields() const { return fields_; }    // List2
  const std::vector<std::string>& links() const { return linkTexts_; }  // List3
  int selectedColumn() const { return selectedColumn_; }
  int selectedField() const { return selectedField_; }
  int selectedLink() const { return selectedLink_; }
  const ImportLinks& importLinks() const { return links_; }

  bool canLink() const { return !columns_.empty() && !fields_.empty(); }
  bool canUnlink() const { return !linkTexts_.empty(); }
  bool canImport() const { return LinksComplete(links_); }

  // Out-of-range choices are ignored.
  void SelectColumn(int index);
  void SelectField(int index);
  void SelectLink(int index);

  // Links the selected column to the selected field; unlinks the selected link.
  void Link();
  void Unlink();

  // Imports every record with the links made (the engine shows the closing message).
  // Nothing happens while the links are incomplete.
  CsvImportResult Import(Context& context) const;

 private:
  void Fill();

  CsvSource source_;
  ImportLinks links_{};
  std::vector<std::string> columns_, fields_, linkTexts_;
  std::vector<std::size_t> linkRows_;  // the ImportLinks row of each entry of linkTexts_
  int selectedColumn_ = -1, selectedField_ = -1, selectedLink_ = -1;
};

// Shows the link window modally and returns when it has closed; answers whether it
// imported.
using ShowCsvLinkWindow = std::function<bool(CsvLinkWindow&)>;

// The menu command: asks for a file until one has records (a wrong extension or a file
// without records asks again; an unreadable file ends it), then shows the link window.
// Answers whether an import ran (the month on display must be drawn again).
bool ImportCommaDelimited(Context& context, const ShowCsvLinkWindow& show);

}  // namespace qc
