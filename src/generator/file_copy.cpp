/*
 * Compares two files by existence, then size, then bytes. A graphic is copied to its lower-cased
 * target name only when that comparison fails, written through ReplaceFileContent, and each
 * outcome is reported to the activity log.
 */
#include "generator/file_copy.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/activity_log.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/file_io.h"

namespace qc {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCompareBlock = 512;

// Nothing when either file cannot be read to its end.
std::optional<bool> SameBytes(const std::string& a, const std::string& b) {
  std::ifstream inA(a, std::ios::binary);
  std::ifstream inB(b, std::ios::binary);
  if (!inA || !inB) return std::nullopt;
  char blockA[kCompareBlock];
  char blockB[kCompareBlock];
  // Both streams read 512-byte blocks. A short final read sets only eof and fail, so the next pass
  // reads zero bytes from both and answers true, while bad() marks a real read error.
  for (;;) {
    inA.read(blockA, kCompareBlock);
    inB.read(blockB, kCompareBlock);
    const auto gotA = inA.gcount();
    const auto gotB = inB.gcount();
    if (inA.bad() || inB.bad()) return std::nullopt;
    if (gotA != gotB) return false;  // changed while we read
    if (gotA == 0) return true;
    if (!std::equal(blockA, blockA + gotA, blockB)) return false;
  }
}

// The path with its file-name part in lower case, the folder part as given.
std::string LowerFileName(const std::string& path) {
  // A path with no separator is lowered whole.
  const auto last = path.rfind(Separator());
  if (last == std::string::npos) return ToLower(path);
  return path.substr(0, last + 1) + ToLower(path.substr(last + 1));
}

}  // namespace

bool FilesIdentical(std::string_view a, std::string_view b, ActivityLog& log) {
  const std::string pathA = Trim(a);
  const std::string pathB = Trim(b);
  if (!CheckPath(false, pathA) || !CheckPath(false, pathB)) return false;
  // CheckPath ignores letter case; a name that differs only in case is another file here.
  std::error_code existsA, existsB;
  if (!fs::exists(pathA, existsA) || !fs::exists(pathB, existsB)) return false;
  std::optional<bool> same;
  try {
    std::error_code ecA, ecB;
    const auto sizeA = fs::file_size(pathA, ecA);
    const auto sizeB = fs::file_size(pathB, ecB);
    if (!ecA && !ecB) {
      // Files of different lengths answer false without being read, and two empty files are never
      // counted identical, so an empty target is always rewritten.
      if (sizeA != sizeB || sizeA == 0) return false;
      same = SameBytes(pathA, pathB);
    }
  } catch (const std::exception&) {
  }
  // same stays empty when a size could not be taken, an exception was thrown, or SameBytes could
  // not read both files; only these cases are logged.
  if (!same) {
    log.ReportActivity("Error byte comparing files " + std::string(a) + " to " + std::string(b));
    return false;
  }
  return *same;
}

bool CopyIfChanged(std::string_view source, std::string_view target, ActivityLog& log) {
  const std::string from = Trim(source);
  const std::string to = Trim(target);
  const std::string failure = "Unable to copy graphic " + std::string(source) + " to " +
                              std::string(target) + ". ";
  if (!CheckPath(false, from)) {
    log.ReportActivity(failure + "The source file does not exist.");
    return false;
  }
  const std::string folder = GetDirectoryPart(to);
  if (!folder.empty() && !CheckPath(true, AddBackslash(folder))) {
    log.ReportActivity(failure + "Unable create the destination directory.");
    return false;
  }
  // The comparison uses the lower-cased name because that is the file the copy is written to.
  const std::string lowered = LowerFileName(to);
  if (FilesIdentical(from, lowered, log)) {
    log.ReportActivity("Graphic file " + GetFileNamePart(to) + " is up-to-date.", LogKind::Progress);
    return true;
  }
  log.ReportActivity("Updating graphic file " + GetFileNamePart(from), LogKind::Progress);
  const auto content = ReadWholeFile(from);
  // An unreadable source and a failed replacement give the same log line.
  if (!content || !ReplaceFileContent(lowered, *content)) {
    log.ReportActivity("Error copying " + GetFileNamePart(from) + ". Please ensure file exists.");
    return false;
  }
  return true;
}

}  // namespace qc
