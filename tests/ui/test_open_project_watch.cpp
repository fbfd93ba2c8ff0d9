// Two programs on one project: a window holds the project's lock while it has it open (a
// second window is told, a dead one never blocks, the scheduler's runs never wait), and a
// window learns what another program changed in the file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>

#include "project/event_store.h"
#include "project/project_password.h"
#include "support/cli_runner.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"
#include "ui/month/open_project_watch.h"
#include "project/context.h"
#include "project/project_file.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

// One desktop program: its context, host and watch, on the project at path.
struct Program {
  // The entries are cleared after opening, so each test sees only what the watch itself reports.
  Program(const TempHome& home, const std::string& path) {
    UseHome(ctx, home);
    UseCliClock(ctx);
    EXPECT_EQ(OpenProject(ctx, path), ProjectStatus::Ok);
    host.entries.clear();
  }
  // Closing the project here is what lets a later window take the lock once this Program is
  // destroyed.
  ~Program() { CloseProject(ctx); }
  // Members are built in declaration order: scoped needs ctx and host, and watch needs ctx. The
  // constructor body, which opens the project, runs after all four exist.
  Context ctx;
  ScriptedHost host;
  ScopedHost scoped{ctx, host};
  OpenProjectWatch watch{ctx};
};

// Each test gets a fresh temporary home with the app's template and default.dat copied in. The
// command-line tool then builds the demo project at project_.
class OpenProjectWatchTest : public ::testing::Test {
 protected:
  OpenProjectWatchTest() {
    for (const char* item : {"template", "default.dat"})
      fs::copy(BuiltAppDir() / item, home_.path() / item, fs::copy_options::recursive);
    EXPECT_EQ(RunCli("demo '" + project_ + "'").exitCode, 0);
  }
  TempHome home_;
  // This is declared after home_ so that home_ is already built when this path is formed from it.
  std::string project_ = home_ / "club.qlf";
};

// The first window takes the lock silently. The second is warned and left without the lock. Once
// the first is destroyed, calling ProjectShown again retries and takes the lock with no message.
TEST_F(OpenProjectWatchTest, ASecondWindowIsToldAndTheFirstOneClosingFreesTheProject) {
  auto first = std::make_unique<Program>(home_, project_);
  first->watch.ProjectShown();
  EXPECT_TRUE(first->watch.HoldsLock());
  EXPECT_TRUE(first->host.entries.empty());

  Program second(home_, project_);
  second.watch.ProjectShown();
  EXPECT_FALSE(second.watch.HoldsLock());
  ASSERT_EQ(second.host.entries.size(), 1u);
  EXPECT_EQ(second.host.entries[0].text,
            "The calendar " + project_ +
                " is open in another Quillion Creator window. Changes made in one window are "
                "shown in the other when it is next activated, but a change made in both at "
                "once can undo the other: close one of the two windows.");
  EXPECT_EQ(second.host.entries[0].title, "Calendar Open Elsewhere");
  EXPECT_EQ(second.host.entries[0].icon, Icon::Warning);

  // The scheduler's run goes on while a window holds the project.
  const CliResult run = RunCli("generate '" + project_ + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;

  // Destroying first runs its destructor, which closes its project.
  first.reset();
  second.host.entries.clear();
  second.watch.ProjectShown();
  EXPECT_TRUE(second.watch.HoldsLock());
  EXPECT_TRUE(second.host.entries.empty());
}

// A child process takes the lock and reports 'y' or 'n' over the pipe, then waits to be killed
// while still holding it. The test shows that the lock blocks only while that process lives.
TEST_F(OpenProjectWatchTest, TheLockOfAKilledProgramBlocksNobody) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ProjectLock lock;
    const char held = lock.Acquire(project_) ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    ::pause();  // killed while holding it
    ::_exit(0);
  }
  char held = 0;
  // This read blocks until the child has written, so the window's attempt always comes after the
  // child holds the lock.
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  Program window(home_, project_);
  window.watch.ProjectShown();  // while the other program lives
  EXPECT_FALSE(window.watch.HoldsLock());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);

  // The entries are cleared so the check below covers only the second attempt, made after the
  // child was killed and reaped.
  window.host.entries.clear();
  window.watch.ProjectShown();
  EXPECT_TRUE(window.watch.HoldsLock());
  EXPECT_TRUE(window.host.entries.empty());
}

// The auto-run program stays silent and takes no lock, even though another window already holds
// it.
TEST_F(OpenProjectWatchTest, AnAutoRunNeitherTakesTheLockNorWarns) {
  Program window(home_, project_);
  window.watch.ProjectShown();
  Program autoRun(home_, project_);
  autoRun.ctx.flags.AutoRunActive = true;
  autoRun.watch.ProjectShown();
  EXPECT_FALSE(autoRun.watch.HoldsLock());
  EXPECT_TRUE(autoRun.host.entries.empty());
}

// Writes made through the window's own context do not count. A write from another Program or from
// the command-line generate run does count. A reported change reloads the preferences, and it is
// reported only once.
TEST_F(OpenProjectWatchTest, ChangesOfOtherProgramsAreSeenAndOwnOnesAreNot) {
  Program window(home_, project_);
  window.watch.ProjectShown();
  EXPECT_FALSE(window.watch.ChangedElsewhere());

  EventRow own;
  own.FullName = own.CalName = "Own";
  own.WhenDate = DateSerial(2024, 3, 20);
  // The database is prepared for writing before the insert, and again for the other Program below.
  window.ctx.ProjectDatabase.PrepareToWrite();
  InsertEvent(window.ctx.ProjectDatabase, own);
  EXPECT_FALSE(window.watch.ChangedElsewhere());

  {
    // The scope ends here, so other is destroyed and its project is closed before the window
    // checks.
    Program other(home_, project_);
    other.ctx.ProjectDatabase.PrepareToWrite();
    other.ctx.ProjectDatabase.Exec("UPDATE \"pref general\" SET title = 'Renamed Elsewhere'");
  }
  EXPECT_TRUE(window.watch.ChangedElsewhere());
  EXPECT_EQ(window.ctx.CalendarPreferences.Title, "Renamed Elsewhere");
  // The same change is not reported a second time.
  EXPECT_FALSE(window.watch.ChangedElsewhere());

  // The scheduler's generation writes the file too.
  EXPECT_EQ(RunCli("generate '" + project_ + "'").exitCode, 0);
  EXPECT_TRUE(window.watch.ChangedElsewhere());
}

}  // namespace
}  // namespace qc::test
