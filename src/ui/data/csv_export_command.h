// File > Export > "Events To External Data File...": the save dialog, then the engine's
// export (which shows and logs how it went).
#pragma once

namespace qc {

class Context;

inline constexpr const char* kCsvExportFilter =
    "Comma Delimited File (*.txt;*.csv)|*.txt;*.csv|Text (*.txt)|*.txt|Comma Separated "
    "(*.csv)|*.csv";

// Does nothing when the dialog is cancelled. Answers whether the file was written.
bool ExportCommaDelimited(Context& context);

}  // namespace qc
