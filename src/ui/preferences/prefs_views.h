// The preference windows: the calendar preferences with its five tabs and live previews,
// its four small windows, the advanced publishing and new-template windows, and the user
// preferences. Each shows its logic class of src/ui and forwards what the person does.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace qc {

class Context;
class CalendarPrefsDialog;

// Picks a colour starting from a stored one; nothing when the person cancels.
using ColourChooser = std::function<std::optional<std::int32_t>(std::int32_t)>;
ColourChooser QtColourChooser(QWidget* parent);

class CalendarPrefsWindow : public QDialog {
  Q_OBJECT
 public:
  CalendarPrefsWindow(Context& context, QWidget* parent = nullptr);
  ~CalendarPrefsWindow() override;
  CalendarPrefsDialog& logic();
  // Replaces the colour dialog (tests pick colours without one).
  void SetColourChooser(ColourChooser chooser);
  // After OK: whether the main window's background must be painted again.
  bool repaintBackground() const;

  // Opens the help page of a help topic ("2000", "3001", ...).
  void OpenHelp(const std::string& topic);

  void accept() override;
  void reject() override;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Runs the user preferences window over parent; true after OK. repaint is set when the
// main window's background must be painted again.
bool RunUserPrefsWindow(Context& context, QWidget* parent, bool& repaint);

}  // namespace qc
