/*
 * Holds the import's link state, in which links_ maps each event-field row to a file column. After
 * every link or unlink, Fill rebuilds the three display lists and resets their selections.
 * ImportCommaDelimited keeps asking for a file until a source opens, then hands a CsvLinkWindow to
 * the caller's show function.
 */
#include "ui/data/csv_import_window.h"

#include <algorithm>

#include "core/host.h"
#include "core/paths.h"
#include "project/context.h"

namespace qc {
namespace {

// Returns 0 for a non-empty list and -1 for an empty one, the value that means nothing is
// selected.
int FirstOf(const std::vector<std::string>& list) { return list.empty() ? -1 : 0; }

bool Within(int index, const std::vector<std::string>& list) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

CsvLinkWindow::CsvLinkWindow(CsvSource source) : source_(std::move(source)) { Fill(); }

// A field row with an empty link goes into fields_. A linked row instead produces a "field <->
// column" text and records its row in linkRows_, so Unlink can find it. A column is listed only if
// no field links to it, so linking a field to "Date" removes both "Date" and that field from their
// lists.
void CsvLinkWindow::Fill() {
  columns_.clear();
  fields_.clear();
  linkTexts_.clear();
  linkRows_.clear();
  for (std::size_t row = 0; row < links_.size(); ++row) {
    if (links_[row].empty()) {
      fields_.emplace_back(kImportFieldNames[row]);
    } else {
      linkTexts_.push_back(std::string(kImportFieldNames[row]) + kLinkSeparator + links_[row]);
      linkRows_.push_back(row);
    }
  }
  for (const std::string& column : source_.columns)
    if (std::find(links_.begin(), links_.end(), column) == links_.end())
      columns_.push_back(column);
  selectedColumn_ = FirstOf(columns_);
  selectedField_ = FirstOf(fields_);
  selectedLink_ = FirstOf(linkTexts_);
}

void CsvLinkWindow::SelectColumn(int index) {
  if (Within(index, columns_)) selectedColumn_ = index;
}
void CsvLinkWindow::SelectField(int index) {
  if (Within(index, fields_)) selectedField_ = index;
}
void CsvLinkWindow::SelectLink(int index) {
  if (Within(index, linkTexts_)) selectedLink_ = index;
}

void CsvLinkWindow::Link() {
  if (!canLink()) return;
  // The field is looked up again by its name. If ImportFieldIndex finds nothing, no link is made,
  // but the lists are still rebuilt.
  const auto row = ImportFieldIndex(fields_[static_cast<std::size_t>(selectedField_)]);
  if (row) links_[*row] = columns_[static_cast<std::size_t>(selectedColumn_)];
  Fill();
}

void CsvLinkWindow::Unlink() {
  if (!canUnlink()) return;
  // Clearing the link returns both the field and its column to their lists when Fill runs.
  links_[linkRows_[static_cast<std::size_t>(selectedLink_)]].clear();
  Fill();
}

CsvImportResult CsvLinkWindow::Import(Context& context) const {
  // While the links are incomplete, this returns a default-constructed result without calling the
  // engine.
  if (!canImport()) return {};
  return ImportCsvRecords(context, source_, links_);
}

bool ImportCommaDelimited(Context& ctx, const ShowCsvLinkWindow& show) {
  Host& host = ctx.host();
  FileChoice choice;
  choice.mode = FileChoice::Mode::Open;
  choice.filter = kCsvImportFilter;
  choice.initialFolder = GetDirectoryPart(ctx.app.ProjectPath);
  choice.mustExist = true;
  for (;;) {
    const std::optional<std::string> path = host.ChooseFile(choice);
    // A cancelled dialog or an empty path ends the command with no import.
    if (!path || path->empty()) return false;
    CsvSource source;
    const CsvSourceStatus status = OpenCsvSource(*path, source);
    if (status == CsvSourceStatus::Ok) {
      CsvLinkWindow window(std::move(source));
      return show(window);
    }
    host.Message(CsvSourceMessage(status, source), "", Icon::Warning);
    // A wrong file type or a file without records: the person may choose another.
    if (status != CsvSourceStatus::WrongExtension && status != CsvSourceStatus::NoRecords) return false;
  }
}

}  // namespace qc
