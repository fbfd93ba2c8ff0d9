/*
 * Turns the command line into a subcommand call, with the exit code being what the subcommand
 * returns. Subcommands add themselves to a shared registry through static CliRegistration objects;
 * Main looks the first argument up there, starts the engine (program folder, log folder, start
 * banner, user settings) when the command needs it, runs it, and writes the stop line. Help and
 * version are answered before any lookup and without the engine. Exit codes are 0 for success, 1
 * for a failed command or an exception caught while it ran, and 2 for a usage error, an unknown
 * command or an engine that could not start.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/cli.h"
#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/dates.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/user_settings.h"
#include "project/context.h"

namespace qc::cli {
namespace {

// The function-local static is built on first use, so registrations running during static
// initialisation in other source files always find the vector constructed, whatever order those
// files initialise in.
std::vector<CliCommand>& Registry() {
  static std::vector<CliCommand> commands;
  return commands;
}

std::string ExecutableFolder() {
  std::error_code ec;
  // /proc/self/exe exists on Linux; when it cannot be read, the current working directory stands
  // in as the folder to search for the program folder.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path().string();
  return exe.parent_path().string();
}

// The start of every engine command: folders, log folder, banner, user settings.
bool StartEngine(Context& ctx) {
  InitAppState(ctx.app, ResolveAppFolder(ExecutableFolder()), ResolveSettingsFolder(),
               ctx.clock.Today());
  // Without a log folder the command is not run at all, and Main returns 2.
  if (!EnsureLogFolder(ctx.app.AppFolder, ctx.host())) return false;
  const LocalNow now = ctx.clock.Now();
  ctx.log.WriteLog("************************************************", kLevelTerse);
  ctx.log.WriteLog(
      "Quillion Creator started at " + FormatHhMmSs(now.time) + " on " + FormatMmDdYyyy(now.day),
      kLevelTerse);
  ctx.UserSettings = GetUserSettings(ctx.app.SettingsFile, ctx.clock.Today());
  // Pruning waits until the user settings are read, since its flag comes from them.
  if (ctx.UserSettings.AutoPruneLog) ctx.log.PruneLogs();
  return true;
}

void StopEngine(Context& ctx) {
  const LocalNow now = ctx.clock.Now();
  ctx.log.WriteLog(
      "Quillion Creator stopped at " + FormatHhMmSs(now.time) + " on " + FormatMmDdYyyy(now.day),
      kLevelTerse);
}

int Help() {
  std::cout << "quillion-cli: Quillion Creator from the command line.\n\n"
               "Usage: quillion-cli COMMAND [ARGUMENTS]\n\n"
               "Commands:\n";
  // The two built-in rows come first, then the registered commands in the order they were added to
  // the registry.
  std::vector<std::pair<std::string, std::string>> rows = {
      {"--version", "print the program's version"}, {"help", "this text"}};
  for (const auto& c : Registry())
    rows.emplace_back(c.name + (c.usage.empty() ? "" : " " + c.usage), c.summary);
  std::size_t width = 0;
  // Every head is padded to the longest one plus two spaces: with heads of 4 and 35 characters,
  // each becomes 37 wide, so the summaries line up.
  for (const auto& row : rows) width = std::max(width, row.first.size());
  for (auto& [head, summary] : rows) {
    head.resize(width + 2, ' ');
    std::cout << "  " << head << summary << '\n';
  }
  std::cout << "\nThe program folder (templates, default.dat, log_files/) is the folder of this\n"
               "executable when it holds them, else ~/.local/share/quillion; set QUILLION_HOME\n"
               "to use another. Every command writes the activity log there.\n";
  return 0;
}

}  // namespace

CliRegistration::CliRegistration(CliCommand command) { Registry().push_back(std::move(command)); }

const std::vector<CliCommand>& Commands() { return Registry(); }

void Report(Context& ctx, const std::string& line) {
  std::cout << line << std::endl;
  ctx.log.WriteLog(line, kLevelTerse);
}

void Fail(Context& ctx, const std::string& line) {
  std::cerr << line << std::endl;
  ctx.log.WriteLog(line, kLevelErrorsOnly);
}

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // No arguments at all also prints the help, with exit code 0.
  if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") return Help();
  if (args[0] == "--version" || args[0] == "version") {
    std::cout << kVersionText << '\n';
    return 0;
  }
  for (const auto& c : Registry()) {
    if (c.name != args[0]) continue;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    Context ctx;  // speaks through its headless host: nobody is there to answer
    // Commands without the engine get no start banner, no stop line and no exception handler here.
    if (!c.needsEngine) return c.run(ctx, rest);
    if (!StartEngine(ctx)) return 2;
    int code = 1;
    try {
      // Only exceptions derived from std::exception are caught; the code then stays 1, and
      // StopEngine still runs after it.
      code = c.run(ctx, rest);
    } catch (const std::exception& e) {
      Fail(ctx, "Error in " + c.name + ": " + e.what());
      code = 1;
    }
    StopEngine(ctx);
    return code;
  }
  // Written straight to standard error rather than through Fail: no engine has been started, so
  // nothing goes to the log.
  std::cerr << "quillion-cli: unknown command '" << args[0] << "' (try: quillion-cli help)\n";
  return 2;
}

}  // namespace qc::cli

int main(int argc, char** argv) { return qc::cli::Main(argc, argv); }
