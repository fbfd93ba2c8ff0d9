// What the calendar preferences window's widget files share: its controls, found by the
// control they show.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <map>
#include <vector>

#include "ui/preferences/calendar_prefs_fields.h"
#include "ui/preferences/calendar_prefs_view.h"
#include "ui/preferences/calendar_prefs_window.h"
#include "ui/preferences/preview_pane_view.h"
#include "ui/preferences/qt_prefs_controls.h"

namespace qc {

struct CalendarPrefsView::Parts {
  explicit Parts(Context& c) : context(c), logic(c) {}
  Context& context;
  CalendarPrefsWindow logic;
  ColourChooser chooseColour;
  bool repaint = false;
  QTabWidget* tabs = nullptr;
  std::map<PrefsControl, QLineEdit*> edits;
  std::map<PrefsControl, QCheckBox*> checks;
  std::map<PrefsControl, QComboBox*> combos;
  QDateEdit* startDate = nullptr;
  Swatch* todayColour = nullptr;
  Swatch* bodySwatches[kBodyColours]{};
  Swatch* textSwatch = nullptr;
  Swatch* backSwatch = nullptr;
  QCheckBox* transparent = nullptr;
  QComboBox* colourObject = nullptr;
  QComboBox* templates = nullptr;
  QStackedWidget* panels = nullptr;
  std::vector<PreviewPane*> previews;
  QListWidget* graphics = nullptr;
  QLineEdit* graphicText = nullptr;
  QLineEdit* popUpText = nullptr;
  QPushButton* clearGraphic = nullptr;
  QLabel* graphicPreview = nullptr;
  QCheckBox* monthlyGraphic = nullptr;
  QLabel* ftpNote = nullptr;
  QComboBox* protocol = nullptr;
  QLabel* passwordLabel = nullptr;
  std::vector<QWidget*> loginControls;

  // A control of the tables, made from its description and the window's value.
  QLineEdit* Edit(QWidget* owner, PrefsControl control);
  QCheckBox* Check(QWidget* owner, PrefsControl control, const char* text);
  QComboBox* List(QWidget* owner, PrefsControl control);
  // Copies every control of the tables into the window's values.
  void ReadBack();
};

}  // namespace qc
