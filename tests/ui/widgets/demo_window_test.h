// The real main window on the demo club's calendar, on 13 March 2024 with March shown:
// the start of every test that drives the desktop program through its windows.
#pragma once

#include <QTest>
#include <memory>
#include <string>

#include "core/dates.h"
#include "importexport/demo_project.h"
#include "project/project_fixture.h"
#include "ui/month/main_view.h"
#include "ui/common/qt_host.h"

namespace qc::test {

class DemoWindowTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    ctx.app.HasArial = true;  // Liberation Sans stands in for it
    today_ = DateSerial(2024, 3, 13);
    ctx.clock.Fix(LocalNow{today_, 0.5});
    ctx.UserSettings.ShortDateFormat = "m/d/yyyy";
    ctx.UserSettings.DisplayDate = DateSerial(2024, 3, 1);
    Prepare();
    window_ = std::make_unique<MainView>(ctx, qtHost_);
    path_ = MakeProject("riverside.qlf", ctx.app.VersionNumber);
    ASSERT_EQ(Open(path_), ProjectStatus::Ok);
    page_ = home_ / "riverside-web/calendar.htm";
    FillDemoProject(ctx.ProjectDatabase, today_, page_);
    ASSERT_TRUE(LoadCalendarPreferences(ctx));
    window_->ShowOpenProject();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    window_.reset();
    ProjectTest::TearDown();
  }
  // Runs before the window is made: the settings or files a test needs from the start.
  virtual void Prepare() {}

  template <typename T>
  T* Child(const QString& name) const {
    T* child = window_->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
  }

  OleDay today_ = 0;
  std::string path_;  // the project
  std::string page_;  // its start page
  QtHost qtHost_;
  std::unique_ptr<MainView> window_;
};

}  // namespace qc::test
