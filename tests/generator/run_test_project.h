// A real calendar project in a fresh program folder holding the built program's templates
// and fixed graphics, opened as the program opens it, for tests of whole generation runs.
// The window is anchored in March 2024 unless a test moves it; today is 13 March 2024.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/dates.h"
#include "core/host.h"
#include "generator/generation_run.h"
#include "project/calendar_preferences.h"
#include "project/context.h"
#include "project/event_store.h"
#include "project/project_file.h"
#include "reported_lines.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc::test {

class RunTest : public ::testing::Test {
 protected:
  static constexpr OleDay kToday = 45364;  // Wednesday 13 March 2024

  RunTest() {
    namespace fs = std::filesystem;
    ctx.clock.Fix(LocalNow{kToday, 0.5});
    UseHome(ctx, home_);
    for (const char* item : {"template", "default.dat", "clear.gif", "gray.gif", "se.dat"})
      fs::copy(BuiltAppDir() / item, home_.path() / item, fs::copy_options::recursive);
    const std::string path = home_ / "club.qlf";
    EXPECT_EQ(CreateProject(ctx, path), ProjectStatus::Ok);
    EXPECT_EQ(OpenProject(ctx, path), ProjectStatus::Ok);
    host_.entries.clear();
    CalendarPreferences& p = ctx.CalendarPreferences;
    p.HtmlFile = home_ / "html/calendar.htm";
    p.HtmlPrefix = "ca";
    p.UseCurrentStartDate = false;
    p.StartDate = DateSerial(2024, 3, 1);
    p.PastMonths = 1;
    p.FutureMonths = 1;
  }
  ~RunTest() override { CloseProject(ctx); }

  static EventRow Single(const std::string& name, OleDay day) {
    EventRow e;
    e.FullName = name;
    e.CalName = name;
    e.WhenDate = day;
    return e;
  }
  // A series of kind (RecurValue) from start; interval goes to Recur0.
  static EventRow Series(const std::string& name, OleDay start, int kind, int interval) {
    EventRow e = Single(name, start);
    e.RecurValue = kind;
    e.Recur0 = interval;
    return e;
  }
  std::int32_t Add(const EventRow& e) { return InsertEvent(ctx.ProjectDatabase, e); }

  // (name, day) of every row of `EventsTemp`, by day.
  std::vector<std::pair<std::string, OleDay>> Occurrences() {
    std::vector<std::pair<std::string, OleDay>> rows;
    for (const EventRow& e : ReadAllEvents(ctx.ProjectDatabase, EventTable::EventsTemp))
      rows.emplace_back(e.FullName, e.WhenDate);
    return rows;
  }

  GenerationResult Generate() {
    return GenerateCalendar(ctx, ctx.ProjectDatabase, ctx.CalendarPreferences);
  }

  std::string OutputFile(const std::string& name) const { return home_ / ("html/" + name); }
  std::string Log() const { return ReadFile(ctx.app.LogFilePath); }

  TempHome home_;
  Context ctx;
  ScriptedHost host_;
  ScopedHost scoped_{ctx, host_};
};

}  // namespace qc::test
