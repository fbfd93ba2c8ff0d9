#include "publish/remote_sync.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/dates.h"
#include "core/file_io.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"
#include "generator/output_record.h"
#include "publish/activity_echo.h"
#include "publish/ftp_error_codes.h"
#include "publish/ftp_error_text.h"
#include "publish/local_files.h"
#include "publish/log_safe_text.h"
#include "publish/publish_progress.h"
#include "publish/remote_file_list.h"
#include "publish/remote_path.h"
#include "publish/sync_rules.h"

namespace qc {

namespace {

constexpr const char* kChangingTo = "Changing remote directory to: ";
constexpr const char* kNotUsedReason = "Reason: file is not used in this calendar";
constexpr const char* kProjectFileReason =
    "Reason: a calendar project, its backup or its lock is never published";

// One synchronisation attempt; each step answers false once the item has failed.
class FolderSync {
 public:
  explicit FolderSync(PublishSession& session)
      : s_(session), item_(session.item()), ftp_(session.client) {}

  void Run() {
    s_.echo.totalActivityText = "Transfer in progress.";
    if (!FindLoginDirectory()) return;
    s_.log.ReportActivity("Processing " + ToLower(item_.localFolder));
    if (!ChangeTo(s_.loginDirectory) || !ReachRemoteFolder()) return;
    if (s_.flags.CancelRequested) return;

    const LocalFolderListing local = ListLocalFiles(item_.localFolder);
    if (!local.ok) {
      HandleOtherFailure(s_, local.error, kFtpCannotOpenLocal);
      return;
    }
    // An empty folder is one empty entry: nothing is sent and every remote file is stale.
    localFiles_ = local.files.empty() ? std::vector<std::string>{""} : local.files;
    for (const std::string& path : localFiles_) localNames_.insert(ToLower(GetFileNamePart(path)));
    if (item_.deleteStale) KeepWhatTheLastGenerationMade();

    if (!remoteMissing_ && !ListRemoteFolder()) return;
    ClearFullFileBar(s_.window);
    if (!SendLocalFiles()) return;
    if (item_.deleteStale && !remote_.empty() && !DeleteStaleFiles()) return;
    s_.host.Pump();
  }

 private:
  bool Fail(const std::string& detail) {
    HandleSyncFailure(s_, detail);
    return false;
  }

  bool FindLoginDirectory() {
    s_.failureDetail = "Unable to determine login directory using PWD";
    ftp_.ClearLastError();
    if (!ftp_.QueryWorkingDirectory() || ftp_.LastError() != 0 ||
        TrimSpace(ftp_.CurrentDirectory()).empty())
      return Fail(
          "Unable to determine login directory using PWD. The server does not support the PWD "
          "command unable to continue");
    s_.failureDetail.clear();
    s_.loginDirectory = TrimSpace(ftp_.CurrentDirectory());
    s_.remoteRoot = s_.loginDirectory.substr(0, 1);
    return true;
  }

  bool ChangeTo(const std::string& directory) {
    s_.log.ReportActivity(kChangingTo + directory);
    ftp_.ClearLastError();
    if (!ftp_.ChangeDirectory(directory)) return Fail("Can not change to directory " + directory);
    return true;
  }

  bool ReachRemoteFolder() {
    const std::string& folder = item_.remoteFolder;
    if (!folder.empty() && (folder.front() == '/' || folder.front() == '\\') &&
        !ChangeTo(s_.remoteRoot))
      return false;
    std::size_t start = 0;
    while (start < folder.size()) {
      std::size_t end = folder.find('\\', start);
      if (end == std::string::npos) end = folder.size();
      const std::string component = folder.substr(start, end - start);
      start = end + 1;
      if (Trim(component).empty()) continue;
      if (s_.flags.CancelRequested) return false;
      s_.log.ReportActivity(kChangingTo + component);
      ftp_.ClearLastError();
      if (ftp_.ChangeDirectory(component)) continue;
      // Going on from the parent would publish into, and delete from, the wrong folder.
      if (ftp_.LastError() != kFtpCannotAccessRemote)
        return Fail("Can not change to directory " + component);
      ftp_.ClearLastError();
      if (s_.dryRun) {
        // Nothing below a missing folder exists yet: every file would be new there.
        s_.log.ReportActivity("Directory does not exist, would be created: " + component);
        remoteMissing_ = true;
        return true;
      }
      s_.log.ReportActivity("Directory does not exist, creating and changing to: " + component);
      if (!ftp_.MakeDirectory(component))
        return Fail("Unable to create remote directory " + ToLower(component));
      ftp_.ClearLastError();
      if (!ftp_.ChangeDirectory(component))
        return Fail("Unable to change to newly created " + ToLower(component));
    }
    return true;
  }

  // A folder a generation left unfinished may lack pages the live site needs: the files of
  // the last complete generation stay on the server, and without a record of them no file
  // is deleted at all.
  void KeepWhatTheLastGenerationMade() {
    const OutputFolderState state = ReadOutputFolderState(item_.localFolder);
    if (!state.incomplete) return;
    if (!state.lastCompleteFiles) {
      keepAllRemote_ = true;
      s_.log.ReportActivity(
          "The last generation of this calendar did not complete: no remote file will be "
          "deleted.");
      return;
    }
    for (const std::string& name : *state.lastCompleteFiles) keptNames_.insert(ToLower(name));
    s_.log.ReportActivity(
        "The last generation of this calendar did not complete: remote files of the last "
        "complete generation will not be deleted.");
  }

  bool ListRemoteFolder() {
    RemoteFileList list = GetRemoteFileList(ftp_, item_.name, s_.log);
    if (!list.ok) {
      s_.publishErrors.push_back(list.failure);
      s_.errorReports.push_back(list.failure);
      return Fail("unable to retrieve remote file list");
    }
    if (list.unreadableCount > 0) {
      // A listing that cannot be read whole could hide a file; nothing is decided on it.
      const std::string line = "Error getting remote file information: " +
                               std::to_string(kFtpUnexpectedServerError) + " : " +
                               FtpErrorText(kFtpUnexpectedServerError) + " for " + item_.name;
      s_.log.ReportActivity(line);
      s_.publishErrors.push_back(line);
      s_.errorReports.push_back(line);
      return Fail("unable to retrieve remote file list");
    }
    remote_ = std::move(list.files);
    // Large folders meet every local name once: index the remote names instead of scanning.
    for (std::size_t i = 0; i < remote_.size(); ++i)
      remoteByName_[ToLower(remote_[i].name)].push_back(i);
    return true;
  }

  bool SendLocalFiles() {
    // The lines of skipped files come in thousands; they are written in blocks.
    const ActivityLog::Buffer buffered(s_.log);
    const long count = static_cast<long>(localFiles_.size());
    for (long i = 1; i <= count; ++i) {
      UpdateTotalProgress(s_.window, s_.host, i, count);
      if (s_.flags.CancelRequested) return false;
      const std::string& path = localFiles_[static_cast<std::size_t>(i - 1)];
      if (path.empty()) continue;
      if (!SendOrSkip(path)) return false;
      s_.host.Pump();
    }
    return true;
  }

  bool SendOrSkip(const std::string& path) {
    const std::string fileName = GetFileNamePart(path);
    const std::string remoteName = ToLower(fileName);
    bool send = true;
    std::string reason;
    std::string sendReason = s_.forced                        ? "forced"
                             : !item_.uploadOnlyWhenNecessary ? "every file is sent"
                                                              : "not on the server";
    if (IsReplacementLeftover(fileName)) {
      // What a page write killed before its rename leaves behind: never the calendar's,
      // whatever the filter. It still counts as a local file, so a remote copy of that
      // name is not deleted on its account.
      send = false;
      reason = kNotUsedReason;
    } else if (s_.calFilesOnly) {
      if (IsGeneratedCalendarFile(remoteName, s_.pagePrefix, s_.pageExtension) ||
          (s_.usedFileNames && s_.usedFileNames->Contains(remoteName))) {
        s_.log.ReportActivity(fileName + " is used in this calendar, sending file.",
                              LogKind::Progress);
      } else {
        send = false;
        reason = kNotUsedReason;
      }
    }
    if (send && NeverPublished(path, s_.projectPassword)) {
      send = false;
      reason = kProjectFileReason;
    }
    s_.host.Pump();
    if (send && item_.uploadOnlyWhenNecessary && !remote_.empty()) {
      const std::optional<LocalFileFacts> facts = ReadLocalFileFacts(path);
      if (!facts) {
        HandleOtherFailure(s_, "Unable to read the local file " + path, kFtpCannotReadLocal);
        return false;
      }
      CheckRemoteCopies(remoteName, *facts, send, reason, sendReason);
    }

    if (!send) {
      s_.log.ReportActivity("Skipping " + ToLower(path) + " - " + reason, LogKind::Progress);
      s_.echo.currentActivityText = "Skipping " + remoteName;
      return true;
    }
    const RemoteChange change{RemoteChange::Kind::Upload, remoteName, sendReason};
    if (s_.dryRun) {
      s_.log.ReportActivity("Dry run, would send " + ToLower(path) + " as " + remoteName + " (" +
                                sendReason + ")",
                            LogKind::Progress);
      s_.changes.push_back(change);
      return true;
    }
    // Written through, with what led up to it: a transfer can stall or be cut short.
    s_.log.ReportActivity("Sending " + ToLower(path) + " as " + remoteName);
    s_.echo.currentActivityText = "Sending " + remoteName;
    ftp_.ClearLastError();
    if (!ftp_.PutFile(remoteName, path))
      return Fail("Can not upload file " + path + " as " + remoteName);
    ClearFullFileBar(s_.window);
    ++s_.filesTransferred;
    s_.changes.push_back(change);
    return true;
  }

  // The update check: a remote copy of the same name may make the upload unnecessary.
  // sendReason: why the file is sent when it still is.
  void CheckRemoteCopies(const std::string& remoteName, const LocalFileFacts& local, bool& send,
                         std::string& reason, std::string& sendReason) {
    const std::string sizeText = std::to_string(local.size);
    const auto same = remoteByName_.find(remoteName);
    if (same == remoteByName_.end()) {
      s_.log.ReportActivity(remoteName + " does not exist on remote server - sending file",
                            LogKind::Progress);
      return;
    }
    for (const std::size_t index : same->second) {
      const RemoteEntry& entry = remote_[index];
      s_.host.Pump();
      const bool sameSize = entry.size && *entry.size == local.size;
      const std::string sizeLine = (sameSize ? "Local and remote file sizes match for "
                                             : "Local and remote file sizes do not match for ") +
                                   remoteName + " size: " + sizeText;
      s_.log.ReportActivity(sizeLine, LogKind::Progress);
      if (!sameSize) {
        sendReason = "size differs";
        continue;
      }
      if (!item_.compareDates) {
        send = false;
        reason = "Remote file unchanged";
        continue;
      }
      const std::optional<ListingTime> remoteTime =
          ReadListingDate(entry.dateText, s_.clock.Today());
      if (!remoteTime) {
        s_.log.ReportActivity("File dates not within tolerance for " + remoteName +
                                  " - remote date unreadable: " + entry.dateText,
                              LogKind::Progress);
        sendReason = "remote date unreadable";
        continue;
      }
      const std::string tail = remoteName + " - local: " + MediumDateTime(local.modified) +
                               " - remote: " + MediumDateTime(*remoteTime);
      if (WithinDateTolerance(local.modified, *remoteTime, item_.timeOffset,
                              item_.dateTolerance)) {
        s_.log.ReportActivity("File dates within tolerance for " + tail, LogKind::Progress);
        send = false;
        reason = "File date and times within tolerance";
      } else {
        s_.log.ReportActivity("File dates not within tolerance for " + tail, LogKind::Progress);
        sendReason = "modified date differs";
      }
    }
  }

  bool DeleteStaleFiles() {
    s_.echo.totalActivityText = "Cleaning up old files.";
    s_.echo.currentActivityText = "Checking remote files.";
    s_.log.ReportActivity("Checking for remote files that are no longer needed.");
    if (s_.calFilesOnly) s_.log.ReportActivity("Only Quillion created files will be deleted.");
    const long count = static_cast<long>(remote_.size());
    for (long r = 1; r <= count; ++r) {
      if (s_.flags.CancelRequested) return false;
      UpdateTotalProgress(s_.window, s_.host, r, count);
      const std::string& name = remote_[static_cast<std::size_t>(r - 1)].name;
      const std::string lowerName = ToLower(name);
      if (localNames_.count(lowerName) != 0) continue;
      if (IsProjectFileName(lowerName)) {
        s_.log.ReportActivity(LogSafeText(name) +
                              " is a calendar project's file, file will not be deleted.");
        continue;
      }
      if (keepAllRemote_ || keptNames_.count(lowerName) != 0) {
        s_.log.ReportActivity(LogSafeText(name) +
                              " may still be needed by the live site, file will not be deleted.");
        continue;
      }
      if (s_.calFilesOnly &&
          !IsGeneratedCalendarFile(lowerName, s_.pagePrefix, s_.pageExtension)) {
        s_.log.ReportActivity(LogSafeText(name) +
                              " was not created by Quillion Creator, file will not be deleted.");
        continue;
      }
      // The listing reader already drops such names; a path here must never be deleted.
      if (!IsBareRemoteName(name)) continue;
      const RemoteChange change{RemoteChange::Kind::Delete, name, "not in the local folder"};
      if (s_.dryRun) {
        s_.log.ReportActivity("Dry run, would delete unreferenced remote file: " +
                              LogSafeText(name));
        s_.changes.push_back(change);
        continue;
      }
      s_.echo.currentActivityText = "Deleting " + LogSafeText(name) + ".";
      s_.log.ReportActivity("Deleting unreferenced remote file: " + LogSafeText(name));
      ftp_.ClearLastError();
      if (!ftp_.DeleteFile(name)) return Fail("Can not delete file " + LogSafeText(name));
      ++s_.filesDeleted;
      s_.changes.push_back(change);
    }
    return true;
  }

  PublishSession& s_;
  const SessionItem& item_;
  FtpClient& ftp_;
  std::vector<std::string> localFiles_;
  std::unordered_set<std::string> localNames_;  // lower case
  std::unordered_set<std::string> keptNames_;   // lower case: never deleted as stale
  bool keepAllRemote_ = false;
  bool remoteMissing_ = false;  // dry run: the remote folder does not exist yet
  std::vector<RemoteEntry> remote_;
  std::unordered_map<std::string, std::vector<std::size_t>> remoteByName_;  // lower case
};

}  // namespace

void SynchronizeRemoteFolder(PublishSession& session) { FolderSync(session).Run(); }

}  // namespace qc
