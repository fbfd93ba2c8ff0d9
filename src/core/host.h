// How the engine speaks to a person: messages, questions, progress and event pumping.
// The desktop program shows real dialogs, an unattended run uses HeadlessHost, tests use
// a scripted host so every text can be checked verbatim.
#pragma once

#include <optional>
#include <string>

namespace qc {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// One update of a progress window. Empty texts leave the shown text alone;
// a negative value or maximum leaves the bar alone.
struct ProgressUpdate {
  std::string caption;
  std::string label;
  int value = -1;
  int maximum = -1;
};

// A request for a file name (open or save dialog).
struct FileChoice {
  enum class Mode { Open, Save } mode = Mode::Open;
  std::string title;          // empty: the dialog's default title
  std::string filter;         // "Quillion Creator Files (*.qlf)|*.qlf"
  std::string initialFolder;  // folder the dialog starts in
  std::string fileName;       // proposed file name, may be empty
  bool mustExist = false;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual void Message(const std::string& text, const std::string& title, Icon icon) = 0;
  virtual Answer Ask(const std::string& text, const std::string& title, Buttons buttons,
                     Icon icon) = 0;
  virtual void Progress(const ProgressUpdate& update) = 0;
  // Let pending window events run (a cancel click, a repaint).
  virtual void Pump() = 0;
  // Returns the chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const FileChoice& request) = 0;
  // True for a host with nobody in front of it (auto-run, CLI).
  virtual bool Unattended() const { return false; }
  // A passing note on what the program is doing ("Waiting for ..."), shown until the next
  // one; an empty text takes it away. Called from any thread, also from inside work that
  // must not be interrupted: it neither waits nor lets window events run.
  virtual void Status(const std::string& text) { (void)text; }
};

// Answers as an unattended run must: messages and status notes go to standard error,
// questions get their default answer (the first button: Ok, Yes, Retry or Abort), file
// choices are cancelled.
class HeadlessHost : public Host {
 public:
  void Message(const std::string& text, const std::string& title, Icon icon) override;
  Answer Ask(const std::string& text, const std::string& title, Buttons buttons,
             Icon icon) override;
  void Progress(const ProgressUpdate& update) override;
  void Pump() override {}
  std::optional<std::string> ChooseFile(const FileChoice& request) override;
  bool Unattended() const override { return true; }
  void Status(const std::string& text) override;
};

}  // namespace qc
