/*
 * Runs start-up and the auto-run with no window. A Context and NoWindows drive Startup
 * non-interactively. Only when start-up ends in AutoRun does EngineSteps generate, publish and
 * close through the engine directly.
 */
#include "headless_run.h"

#include "command_text.h"
#include "core/app_state.h"
#include "generator/generation_run.h"
#include "importexport/subscription_refresh.h"
#include "project/context.h"
#include "publish/publish_progress.h"
#include "publish/publish_run.h"
#include "ui/common/closing.h"
#include "ui/common/startup.h"

namespace qc {
namespace {

class EngineSteps : public AutoRunSteps {
 public:
  explicit EngineSteps(Context& context) : context_(context) {}
  bool Generate() override {
    return RefreshAndGenerate(context_).status == GenerationResult::Status::Completed;
  }
  bool Publish() override {
    PublishWindowState window;
    PublishHooks hooks;
    // When publishing needs a fresh generation, it goes back through Generate so the refresh runs
    // as well.
    hooks.startGeneration = [this] { return Generate(); };
    PublishOptions options;
    options.autoRun = true;
    const PublishOutcome outcome = PublishCalendar(context_, window, hooks, options);
    // A step succeeds only with a Published status, zero errors and no cancellation; any one of
    // these failing fails the step.
    return outcome.status == PublishOutcome::Status::Published && outcome.errorCount == 0 &&
           !outcome.cancelled;
  }
  void Close() override {
    CloseProgram(context_, context_.app.CaptionPrefix + context_.app.ProjectPath, std::nullopt);
  }

 private:
  Context& context_;
};

}  // namespace

int RunHeadless(const std::string& commandLine) {
  Context context;  // speaks through its headless host
  NoWindows windows;
  Startup startup(context, windows);
  StartupOptions options;
  options.appFolder = ResolveAppFolder(ExecutableFolder());
  options.settingsFolder = ResolveSettingsFolder();
  options.commandLine = commandLine;
  options.interactive = false;
  options.splashSeconds = 0;
  // Any ending other than AutoRun returns the exit status that start-up recorded.
  if (startup.Run(options) != StartupEnd::AutoRun) return startup.exitStatus();
  EngineSteps steps(context);
  return startup.RunAutoRun(steps);
}

}  // namespace qc
