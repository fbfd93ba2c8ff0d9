/*
 * Decides whether an export may write a chosen path and keeps the save dialog open until it may.
 * CheckExportTarget runs its checks in an order that never opens a special file: existence, then
 * file type by status alone, then identity with the open project, then extension and a read of the
 * content. ChooseExportFile loops over the host's dialog, adding the extension, showing each
 * refusal and asking before it replaces an existing file.
 */
#include "project/export_target.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/paths.h"
#include "core/text.h"
#include "project/context.h"
#include "project/project_dialogs.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// Enough of a file to tell text from binary data: random bytes hold a NUL or another
// control character within the first few dozen.
constexpr std::size_t kSniffBytes = 65536;

}  // namespace

bool IsPlainTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Reads at most 64 KiB; gcount then shrinks the buffer, so a 10-byte file tests its 10 bytes,
  // and an empty file counts as text.
  std::string head(kSniffBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A short read only sets eof and fail; only bad means the read itself failed.
  if (in.bad()) return false;
  head.resize(static_cast<std::size_t>(in.gcount()));
  return std::none_of(head.begin(), head.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Tab, line feed, carriage return and form feed pass; DEL is refused, and bytes from 0x80 up
    // pass, so UTF-8 text is text.
    return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || byte == 0x7F;
  });
}

std::string NonRegularFileKind(const std::string& path) {
  std::error_code ec;
  // When status fails, the error_code overload reports none, so an unreadable status is treated
  // like a regular file here.
  switch (fs::status(path, ec).type()) {
    case fs::file_type::none:
    case fs::file_type::not_found:
    case fs::file_type::regular: return {};
    case fs::file_type::directory: return "a folder";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::fifo: return "a pipe";
    case fs::file_type::socket: return "a socket";
    default: return "a special file";
  }
}

ExportTargetCheck CheckExportTarget(const std::string& path, const std::string& openProject) {
  ExportTargetCheck check;
  std::error_code ec;
  // A path that is not there, or whose existence cannot be checked, is New.
  if (!fs::exists(path, ec)) return check;
  // Replacing a device would put a file in its place; reading a pipe would wait forever.
  if (const std::string kind = NonRegularFileKind(path); !kind.empty()) {
    check.verdict = ExportTargetCheck::Verdict::Refused;
    check.refusal = "You can not export to " + path + ": it is " + kind + ", not a regular file.";
    check.title = "Can't Overwrite File";
    return check;
  }
  if (SameFile(path, openProject)) {
    check.verdict = ExportTargetCheck::Verdict::Refused;
    check.refusal = "You can not overwrite the currently open file";
    check.title = "Can't Overwrite Open File";
    return check;
  }
  // The extension is lowercased first, so ".QLF" is refused as well.
  if (ToLower(fs::path(path).extension().string()) == ".qlf" || !IsPlainTextFile(path)) {
    check.verdict = ExportTargetCheck::Verdict::Refused;
    check.refusal = "You can not overwrite " + path +
                    ": it is a calendar project file or another file that is not text.";
    check.title = "Can't Overwrite Project File";
    return check;
  }
  check.verdict = ExportTargetCheck::Verdict::Existing;
  return check;
}

std::optional<std::string> ChooseExportFile(Context& ctx, const FileChoice& dialog,
                                            std::string_view extension) {
  Host& host = ctx.host();
  for (;;) {
    std::optional<std::string> file = host.ChooseFile(dialog);
    // A cancelled dialog or an empty name ends the choice with nothing.
    if (!file || file->empty()) return std::nullopt;
    // "report" becomes "report.csv" for extension "csv"; "report.txt" is kept as typed.
    if (fs::path(*file).extension().empty()) *file += "." + std::string(extension);
    const ExportTargetCheck check = CheckExportTarget(*file, ctx.app.ProjectPath);
    switch (check.verdict) {
      case ExportTargetCheck::Verdict::New: return file;
      // After a refusal the loop shows the dialog again.
      case ExportTargetCheck::Verdict::Refused:
        host.Message(check.refusal, check.title, Icon::Warning);
        break;
      case ExportTargetCheck::Verdict::Existing:
        if (host.Ask(*file + " already exists. Do you want to replace it?",
                     "Overwrite existing file?", Buttons::YesNo, Icon::Warning) == Answer::Yes)
          return file;
        // Any answer but Yes shows the dialog again.
        break;
    }
  }
}

std::optional<std::string> ChooseExportBesideProject(Context& ctx, const char* filter,
                                                     std::string_view extension) {
  FileChoice dialog;
  dialog.mode = FileChoice::Mode::Save;
  dialog.filter = filter;
  dialog.initialFolder = GetDirectoryPart(ctx.app.ProjectPath);
  return ChooseExportFile(ctx, dialog, extension);
}

}  // namespace qc
