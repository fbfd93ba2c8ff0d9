/*
 * Writes and removes the files a run places beside its pages. WriteSiteFile compares the whole
 * existing file with the new content and writes only on a difference. It calls
 * run.BeforeReplacingFile first and turns a failed write into RunError. RemoveSiteFile deletes
 * quietly when the file is gone and logs other failures.
 */
#include "generator/site_files.h"

#include <filesystem>
#include <system_error>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "generator/generation_run.h"

namespace qc {

namespace {
// The code every RunError thrown here carries.
constexpr int kFileAccessError = 75;
}

bool WriteSiteFile(GenerationRun& run, const std::string& name, std::string_view content,
                   std::string_view what, bool logUnchanged) {
  const std::string path = run.outputFolder + name;
  const std::optional<std::string> existing = ReadWholeFile(path);
  // When ReadWholeFile gives nothing, the file counts as changed and is written as a new one.
  if (existing && *existing == content) {
    if (logUnchanged) run.log.ReportActivity(name + " is up-to-date.", LogKind::Progress);
    return false;
  }
  run.log.ReportActivity("Updating " + std::string(what) + " " + name + ".", LogKind::Progress);
  // This is called only on the path that actually writes, never for an unchanged file.
  run.BeforeReplacingFile();
  // A new file has no old one to keep whole while it is written.
  if (std::string error; !WriteFileContent(path, content, !existing, &error))
    throw RunError(kFileAccessError, "Unable to write the " + std::string(what) + " " + path + ": " + error);
  return true;
}

void RemoveSiteFile(GenerationRun& run, const std::string& name, std::string_view what) {
  std::error_code error;
  // remove answers false with no error when the file was not there, so an absent file logs
  // nothing.
  if (std::filesystem::remove(run.outputFolder + name, error)) {
    run.log.ReportActivity("Deleting " + std::string(what) + " " + name + ".");
  } else if (error) {
    run.log.ReportActivity("Unable to delete the " + std::string(what) + " " + name + ": " +
                           error.message());
  }
}

}  // namespace qc
