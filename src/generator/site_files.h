// Writing the files a run puts beside its pages (feeds, calendar files, the site map):
// only when their content changed, so that a rerun writes and publishes nothing.
#pragma once

#include <string>
#include <string_view>

namespace qc {

struct GenerationRun;

// Replaces run.outputFolder + name with content unless it already holds exactly that,
// logging "Updating " + what + " " + name + "." (and, with logUnchanged, name + " is
// up-to-date." otherwise). Answers whether it wrote. Throws RunError when the file can
// not be written.
bool WriteSiteFile(GenerationRun& run, const std::string& name, std::string_view content,
                   std::string_view what, bool logUnchanged = true);

// Deletes run.outputFolder + name when it is there (a file a switch no longer asks for),
// logging "Deleting " + what + " " + name + "."; a failure is logged, not thrown.
void RemoveSiteFile(GenerationRun& run, const std::string& name, std::string_view what);

}  // namespace qc
