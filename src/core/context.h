// The running program's own state, made once by each main and handed down:
//   app           its folders and fixed facts (AppFolder, SettingsFile, LogFilePath, ...)
//   UserSettings  the user's settings (read from and written to app.SettingsFile)
//   flags         what it is doing now (CancelRequested, GenerationPending, AutoRunActive,
//                 ...)
//   clock         its clock, fixed in tests
//   host()        whoever it speaks to (a HeadlessHost until SetHost)
//   log           the activity log, written with all of the above
// The open project is added on top of this (project/context.h). Engine functions take the
// pieces they use; a context is only needed where most of it is.
#pragma once

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/clock.h"
#include "core/env.h"
#include "core/host.h"
#include "core/run_flags.h"
#include "core/user_settings.h"

namespace qc {

class CoreContext {
 public:
  CoreContext() = default;
  virtual ~CoreContext() = default;
  // The log refers back to its context, so a context stays where it was made.
  CoreContext(const CoreContext&) = delete;
  CoreContext& operator=(const CoreContext&) = delete;

  AppState app;
  qc::UserSettings UserSettings;
  RunFlags flags;
  qc::Clock clock;
  ActivityLog log{*this};

  Host& host() const { return host_ ? *host_ : headless_; }
  // Speaks through host (not owned) from now on; nullptr restores the headless host.
  void SetHost(Host* host) { host_ = host; }
  Env env() { return {host(), log}; }

 private:
  mutable HeadlessHost headless_;
  Host* host_ = nullptr;
};

// Speaks through a host for the life of a scope.
class ScopedHost {
 public:
  ScopedHost(CoreContext& context, Host& host) : context_(context), previous_(&context.host()) {
    context.SetHost(&host);
  }
  ~ScopedHost() { context_.SetHost(previous_); }
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;

 private:
  CoreContext& context_;
  Host* previous_;
};

}  // namespace qc
