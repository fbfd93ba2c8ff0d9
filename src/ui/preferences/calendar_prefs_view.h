// The calendar preferences window: its five tabs and live previews over its logic class
// (calendar_prefs_window.h); the small windows it opens are beside it.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace qc {

class Context;
class CalendarPrefsWindow;

// Picks a colour starting from a stored one; nothing when the person cancels.
using ColourChooser = std::function<std::optional<std::int32_t>(std::int32_t)>;
ColourChooser QtColourChooser(QWidget* parent);

class CalendarPrefsView : public QDialog {
  Q_OBJECT
 public:
  CalendarPrefsView(Context& context, QWidget* parent = nullptr);
  ~CalendarPrefsView() override;
  CalendarPrefsWindow& logic();
  // Replaces the colour dialog (tests pick colours without one).
  void SetColourChooser(ColourChooser chooser);
  // After OK: whether the main window's background must be painted again.
  bool repaintBackground() const;

  // Opens the help page of a help topic ("2000", "3001", ...).
  void OpenHelp(const std::string& topic);

  void accept() override;
  void reject() override;

 private:
  QWidget* BuildAppearanceTab();
  // Shows the Appearance tab's colours, its graphic element, its template list.
  void ShowColours();
  void ShowGraphic();
  void FillTemplates();

  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace qc
