// Pages whose inputs did not change are not built again: runs that trust the record of the
// last complete run must leave exactly the files a run that builds every page leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "generator/file_record.h"
#include "run_test_project.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;
using Status = GenerationResult::Status;

// Recurrence kinds passed to Series.
constexpr int kWeekly = 5;
constexpr int kDaily = 6;

// Every visible file of folder (those a publish sends) with its content.
std::map<std::string, std::string> VisibleFiles(const fs::path& folder) {
  // Names starting with '.' are left out, so hidden files, which a publish does not send, are not
  // compared.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.front() != '.' && entry.is_regular_file()) files[name] = ReadFile(entry.path());
  }
  return files;
}

// Unlike VisibleFiles, this takes every entry, hidden ones included, so a rewritten record would
// change the map.
std::map<std::string, fs::file_time_type> Stamps(const fs::path& folder) {
  std::map<std::string, fs::file_time_type> stamps;
  for (const auto& entry : fs::directory_iterator(folder))
    stamps[entry.path().filename().string()] = entry.last_write_time();
  return stamps;
}

// Appending changes both a file's size and its write time.
void Append(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::app | std::ios::binary) << text;
}

class PageFingerprintTest : public RunTest {
 protected:
  fs::path Folder() const { return home_.path() / "html"; }
  fs::path FullFolder() const { return home_.path() / "full"; }

  // The same run into a second folder whose record is dropped first, so every page is
  // built and compared with its file.
  GenerationResult GenerateEverything() {
    // A copy of the preferences sends the output to the full folder and leaves the project's own
    // preferences alone. The record is removed first so that no page there is trusted. On the
    // first call the folder does not exist yet.
    CalendarPreferences prefs = ctx.CalendarPreferences;
    prefs.HtmlFile = (FullFolder() / "calendar.htm").string();
    if (fs::exists(FullFolder())) fs::remove(FullFolder() / kFileRecordName);
    return GenerateCalendar(ctx, ctx.ProjectDatabase, prefs);
  }

  fs::path TemplateFile(const char* name) const {
    return fs::path(ctx.app.DefaultTemplateFolder) / name;
  }
};

TEST_F(PageFingerprintTest, RunsTrustingTheRecordMatchRunsBuildingEveryPage) {
  // A fixed seed makes a failing step reproducible.
  std::mt19937 random(20240313);
  // Below a count or a size alike.
  auto pick = [&random](auto below) {
    return std::uniform_int_distribution<int>(0, static_cast<int>(below) - 1)(random);
  };
  const OleDay first = DateSerial(2024, 1, 20);  // a little before the window
  // One of 120 days, starting on 20 January 2024.
  auto someDay = [&] { return first + pick(120); };
  std::vector<std::int32_t> ids;
  std::vector<std::int32_t> series;
  for (int i = 0; i < 6; ++i) ids.push_back(Add(Single("Race " + std::to_string(i), someDay())));
  OleDay today = kToday;
  std::string lastEdit;

  for (int step = 0; step < 45; ++step) {
    // Step 0 edits nothing, so the first check compares two first runs. A pick of 10 also falls to
    // the default case.
    const int edit = step == 0 ? -1 : pick(11);
    switch (edit) {
      case 0:
        ids.push_back(Add(Single("Regatta " + std::to_string(step), someDay())));
        lastEdit = "event added";
        break;
      case 1: {
        EventRow e = Series("Training " + std::to_string(step), someDay(), kWeekly, 1);
        // Recurrence day "1" to "7". The start time is a fraction of a day: a pick of 3 gives 9/24
        // = 0.375, so times fall from 6:00 to 17:00.
        e.RecurDays = std::to_string(1 + pick(7));
        e.UseStartTime = true;
        e.StartTime = (6 + pick(12)) / 24.0;
        series.push_back(Add(e));
        ids.push_back(series.back());
        lastEdit = "series added";
        break;
      }
      case 2: {
        std::optional<EventRow> e = ReadEvent(ctx.ProjectDatabase, ids[pick(ids.size())]);
        ASSERT_TRUE(e);
        // Moves the event by -10 to +10 days.
        e->WhenDate += pick(21) - 10;
        ASSERT_TRUE(UpdateEvent(ctx.ProjectDatabase, *e));
        lastEdit = "event moved";
        break;
      }
      case 3: {
        // Deletes only while at least three events remain.
        if (ids.size() < 3) break;
        const std::size_t at = pick(ids.size());
        ASSERT_TRUE(DeleteEvent(ctx.ProjectDatabase, ids[at]));
        // The deleted id is also taken out of the series list, so a later exception cannot name
        // it.
        std::erase(series, ids[at]);
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
        lastEdit = "event deleted";
        break;
      }
      case 4: {
        // Creates a series first when none exists, so the exception has one to belong to.
        if (series.empty()) {
          EventRow e = Series("Daily paddle", someDay(), kDaily, 1 + pick(3));
          series.push_back(Add(e));
          ids.push_back(series.back());
        }
        const OleDay day = someDay();
        const RecurrenceException exception{series[pick(series.size())], day, pick(2) == 1,
                                            day + pick(5)};
        std::vector<RecurrenceException> own = ReadExceptions(ctx.ProjectDatabase, exception.EventId);
        // Either adds the exception, or shifts every existing exception of that series by 1 to 3
        // days.
        if (own.empty() || pick(2) == 0) {
          AddException(ctx.ProjectDatabase, exception);
          lastEdit = "exception added";
        } else {
          const int shift = 1 + pick(3);
          for (RecurrenceException& e : own) e.StartDate += shift, e.EndDate += shift;
          ReplaceExceptions(ctx.ProjectDatabase, exception.EventId, own);
          lastEdit = "exceptions moved";
        }
        break;
      }
      case 5: {
        std::optional<EventRow> e = ReadEvent(ctx.ProjectDatabase, ids[pick(ids.size())]);
        ASSERT_TRUE(e);
        e->CalName += "!";
        // The description carries markup, so its escaping is compared too.
        e->Description = "Step " + std::to_string(step) + ": bring <b>kit</b>";
        ASSERT_TRUE(UpdateEvent(ctx.ProjectDatabase, *e));
        lastEdit = "event text changed";
        break;
      }
      case 6: {
        CalendarPreferences& p = ctx.CalendarPreferences;
        switch (pick(3)) {
          case 0: p.DailyPrevNext = !p.DailyPrevNext; break;
          case 1: p.Title = "Club calendar " + std::to_string(step); break;
          default: p.DisplayedEvents = 1 + pick(4); break;
        }
        lastEdit = "preference changed";
        break;
      }
      case 7:
        // The edit is appended to a shared template, which every page built from that template
        // uses.
        Append(TemplateFile(pick(2) == 0 ? "day.dat" : "month.dat"),
               "<!-- edit " + std::to_string(step) + " -->");
        lastEdit = "template changed";
        break;
      case 8: {
        const auto files = VisibleFiles(Folder());
        auto it = files.begin();
        std::advance(it, pick(static_cast<int>(files.size())));
        // Only the trusting run's folder is edited by hand. Its files can match the full folder
        // only if the changed page is built again.
        Append(Folder() / it->first, "<p>typed by hand</p>");
        lastEdit = "page " + it->first + " edited by hand";
        break;
      }
      case 9:
        // Moves the clock forward 1 to 9 days.
        today += 1 + pick(9);
        ctx.clock.Fix(LocalNow{today, 0.5});
        lastEdit = "a later day";
        break;
      default:
        lastEdit = "nothing";
        break;
    }
    // The trusting run and the full run must leave identical visible files after every step.
    ASSERT_EQ(Generate().status, Status::Completed) << "step " << step << ": " << lastEdit;
    ASSERT_EQ(GenerateEverything().status, Status::Completed) << "step " << step;
    ASSERT_EQ(VisibleFiles(Folder()), VisibleFiles(FullFolder()))
        << "step " << step << " after: " << lastEdit;
  }

  // With nothing changed, nothing is written, the record included.
  const auto before = Stamps(Folder());
  // No page is written, and no write time in the folder changes, hidden files included.
  const GenerationResult again = Generate();
  EXPECT_EQ(again.pagesUpdated, 0);
  EXPECT_EQ(Stamps(Folder()), before);
}

// How a page changed by hand is treated: a changed size or time means the file is no longer
// what the last run wrote, so it is built again; a change that keeps both cannot be seen,
// which shows that matching pages are not built at all.
TEST_F(PageFingerprintTest, APageChangedByHandIsBuiltAgainWhenItsSizeOrTimeChanged) {
  Add(Single("Spring Regatta", DateSerial(2024, 3, 16)));
  ASSERT_EQ(Generate().status, Status::Completed);
  struct Case {
    const char* name;
    bool sameSize;
    bool sameTime;
    bool rebuilt;
  };
  const Case cases[] = {{"longer", false, false, true},
                        {"same size, new time", true, false, true},
                        {"same size and time", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* page : {"ca03162024.htm", "calendar.htm", "ca032024s.htm"}) {
      const fs::path path = Folder() / page;
      const std::string built = ReadFile(path);
      const fs::file_time_type time = fs::last_write_time(path);
      std::string edited = built;
      if (c.sameSize) {
        // Overwrites four characters starting six from the end, so the size stays the same.
        edited.replace(edited.size() - 6, 4, "XXXX");
      } else {
        edited += "typed by hand";
      }
      std::ofstream(path, std::ios::binary | std::ios::trunc) << edited;
      // Restores the old write time or sets it five seconds later.
      fs::last_write_time(path, c.sameTime ? time : time + std::chrono::seconds(5));
      ASSERT_EQ(Generate().status, Status::Completed);
      // A rebuilt page is back to its built content. One left alone keeps the edit.
      EXPECT_EQ(ReadFile(path), c.rebuilt ? built : edited) << page;
      // Leave the page as built for the next case.
      std::ofstream(path, std::ios::binary | std::ios::trunc) << built;
      ASSERT_EQ(Generate().status, Status::Completed);
    }
  }
}

TEST_F(PageFingerprintTest, ACancelledRunLeavesNoRecordOfPagesItReplaced) {
  // The event is in February, so its pages are written before March's.
  const std::int32_t id = Add(Single("Spring Regatta", DateSerial(2024, 2, 16)));
  ASSERT_EQ(Generate().status, Status::Completed);
  // A completed run leaves a non-empty record.
  ASSERT_FALSE(ReadFileRecord(Folder().string()).empty());

  // The February pages change, then the run is cancelled in March.
  std::optional<EventRow> e = ReadEvent(ctx.ProjectDatabase, id);
  e->FullName = "Spring Regatta (moved)";
  ASSERT_TRUE(UpdateEvent(ctx.ProjectDatabase, *e));
  // Requests cancelling once progress reaches March, after the February pages were replaced.
  host_.onPump = [&](int) {
    if (!host_.progress.empty() &&
        host_.progress.back().label == "Generating HTML web pages for March 2024")
      ctx.flags.CancelRequested = true;
  };
  ASSERT_EQ(Generate().status, Status::Cancelled);
  ctx.flags.CancelRequested = false;
  host_.onPump = nullptr;
  // The cancelled run leaves no record, so the next run trusts no page.
  EXPECT_TRUE(ReadFileRecord(Folder().string()).empty());

  // Back as it was: every page must be as a full run makes it.
  e->FullName = "Spring Regatta";
  ASSERT_TRUE(UpdateEvent(ctx.ProjectDatabase, *e));
  ASSERT_EQ(Generate().status, Status::Completed);
  ASSERT_EQ(GenerateEverything().status, Status::Completed);
  // After the event is restored, the trusting run must match a full run file for file.
  EXPECT_EQ(VisibleFiles(Folder()), VisibleFiles(FullFolder()));
}

}  // namespace
}  // namespace qc::test
