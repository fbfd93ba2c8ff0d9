// The file dialog the program asks its files with: every pattern of a filter lists its
// files, and the dialog opens wide enough for its columns.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_home.h"
#include "ui/common/qt_host.h"
#include "ui/data/csv_import_window.h"

namespace qc::test {
namespace {

// The names the open dialog lists in its folder, once it has read the folder.
std::vector<std::string> Listed(QFileDialog* dialog) {
  auto* view = dialog->findChild<QAbstractItemView*>("listView");
  std::vector<std::string> names;
  if (!view) return names;
  for (int wait = 0; wait < 100 && view->model()->rowCount(view->rootIndex()) == 0; ++wait)
    QTest::qWait(20);
  QTest::qWait(50);  // the rest of the folder
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row)
    names.push_back(view->model()->index(row, 0, root).data().toString().toStdString());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileChoiceTest, EveryPatternOfAFilterListsItsFiles) {
  TempHome home;
  for (const char* name : {"season.csv", "notes.txt", "page.htm", "SHOUT.CSV", "logo.gif"})
    WriteFile(home.path() / "files" / name, "x");
  struct Case {
    const char* what;
    std::string filter;
    std::vector<std::string> listed;
  } cases[] = {
      {"the import's own filter", kCsvImportFilter,
       {"SHOUT.CSV", "notes.txt", "season.csv"}},
      {"patterns in capitals", "Import Files (*.txt,*.htm)|*.TXT;*.HTM", {"notes.txt", "page.htm"}},
      {"one pattern", "Pictures|*.gif", {"logo.gif"}},
  };
  QtHost host;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> listed;
    int width = 0;
    QTimer::singleShot(50, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      listed = Listed(dialog);
      width = dialog->width();
      dialog->reject();
    });
    FileChoice choice;
    choice.filter = c.filter;
    choice.initialFolder = (home.path() / "files").string();
    EXPECT_FALSE(host.ChooseFile(choice).has_value());
    EXPECT_EQ(listed, c.listed);
    EXPECT_GE(width, 800);
  }
}

}  // namespace
}  // namespace qc::test
