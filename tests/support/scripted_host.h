// The tests' host: records every message and question verbatim and answers from a script.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"

namespace qc {

// Records every message and question verbatim and answers from a script.
class ScriptedHost : public Host {
 public:
  struct Entry {
    enum class Kind { Message, Ask, Progress, ChooseFile } kind;
    std::string text;   // message or question text, progress label, dialog title
    std::string title;  // message title, progress caption
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
  };

  void Message(const std::string& text, const std::string& title, Icon icon) override;
  Answer Ask(const std::string& text, const std::string& title, Buttons buttons,
             Icon icon) override;
  void Progress(const ProgressUpdate& update) override;
  void Pump() override;
  std::optional<std::string> ChooseFile(const FileChoice& request) override;
  bool Unattended() const override { return unattended; }
  // Kept apart from the entries: a status may come from another thread.
  void Status(const std::string& text) override;

  // Answers for the coming questions, used in order. A question asked when the
  // script is empty is recorded and answered with defaultAnswer.
  void ScriptAnswers(std::vector<Answer> answers);
  // Results of the coming file choices, in order; nullopt means "cancelled".
  void ScriptFiles(std::vector<std::optional<std::string>> files);

  std::vector<Entry> entries;
  std::vector<ProgressUpdate> progress;
  std::vector<FileChoice> fileRequests;
  int pumps = 0;
  int unscriptedQuestions = 0;
  Answer defaultAnswer = Answer::Cancel;
  bool unattended = false;
  // Called on every Pump() with the pump's number (1, 2, ...): lets a test act while a
  // run is going, as a cancel click would.
  std::function<void(int)> onPump;

  // Called with every status text, on the thread that set it: lets a test act while the
  // program waits.
  std::function<void(const std::string&)> onStatus;

  std::vector<std::string> MessageTexts() const;  // texts of Message entries, in order
  std::vector<std::string> QuestionTexts() const; // texts of Ask entries, in order
  std::vector<std::string> Statuses() const;      // every status text, in order

 private:
  std::vector<Answer> answers_;
  std::size_t nextAnswer_ = 0;
  std::vector<std::optional<std::string>> files_;
  std::size_t nextFile_ = 0;
  mutable std::mutex statusMutex_;
  std::vector<std::string> statuses_;
};

}  // namespace qc
