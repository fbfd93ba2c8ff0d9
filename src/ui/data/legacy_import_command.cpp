/*
 * Runs the Tidewell import command: asks the host for an existing .CAL file, starting in the
 * application folder, and hands the trimmed path to ImportLegacyFile.
 */
#include "ui/data/legacy_import_command.h"

#include "core/host.h"
#include "core/text.h"
#include "importexport/legacy_import.h"
#include "project/context.h"

namespace qc {

bool ImportFromTidewell(Context& ctx) {
  FileChoice choice;
  choice.mode = FileChoice::Mode::Open;
  choice.filter = kLegacyFilter;
  choice.initialFolder = ctx.app.AppFolder;
  choice.mustExist = true;
  const std::optional<std::string> path = ctx.host().ChooseFile(choice);
  if (!path) return false;
  const std::string trimmed = Trim(*path);
  if (trimmed.empty()) return false;
  const LegacyImportResult result = ImportLegacyFile(ctx, trimmed);
  // The run counts as finished only when the result is neither refused nor stopped.
  return !result.refused && !result.stopped;
}

}  // namespace qc
