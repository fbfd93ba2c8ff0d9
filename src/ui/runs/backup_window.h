// The confirmation window of Backup & Compact and of Restore: its caption and locked text,
// and what its go-ahead button does (the engine's operation inside a progress window).
#pragma once

#include <string>

#include "project/backup.h"
#include "ui/runs/generation_commands.h"

namespace qc {

class Context;

enum class BackupKind { Backup, Restore };

class BackupWindow {
 public:
  explicit BackupWindow(BackupKind kind) : kind_(kind) {}

  const char* caption() const;
  const char* text() const;
  // The progress window's caption until the operation sets its own.
  const char* progressCaption() const;

  // The go-ahead button: runs the operation over the open project of context in a
  // progress window shown by show; the operation closes and reopens the project itself.
  BackupOutcome GoAhead(Context& context, const ShowProgressWindow& show) const;

 private:
  BackupKind kind_;
};

}  // namespace qc
