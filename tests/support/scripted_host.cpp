/*
 * Implements the tests' host by recording instead of showing anything: each Host call appends an
 * Entry to the public entries log, and Progress and ChooseFile also keep their full arguments in
 * progress and fileRequests. Questions and file dialogs take their results from scripts set with
 * ScriptAnswers and ScriptFiles, which are used front to back through a cursor. Statuses go to a
 * separate list guarded by a mutex, because they may arrive from another thread. The onPump and
 * onStatus hooks let a test run code from inside a call the program makes.
 */
#include "support/scripted_host.h"

namespace qc {

void ScriptedHost::Message(const std::string& text, const std::string& title, Icon icon) {
  // A message offers no choice, so its entry is stored with Buttons::Ok.
  entries.push_back({Entry::Kind::Message, text, title, icon, Buttons::Ok});
}

Answer ScriptedHost::Ask(const std::string& text, const std::string& title, Buttons buttons,
                         Icon icon) {
  entries.push_back({Entry::Kind::Ask, text, title, icon, buttons});
  // Each scripted answer is used once, in order. Once the script is used up, every further
  // question is counted and gets defaultAnswer, which is Cancel unless the test changed it.
  if (nextAnswer_ < answers_.size()) return answers_[nextAnswer_++];
  ++unscriptedQuestions;
  return defaultAnswer;
}

void ScriptedHost::Progress(const ProgressUpdate& update) {
  progress.push_back(update);
  // The label goes into the entry's text and the caption into its title, so entries can be
  // searched the same way for every kind.
  entries.push_back({Entry::Kind::Progress, update.label, update.caption, Icon::None, Buttons::Ok});
}

void ScriptedHost::Status(const std::string& text) {
  {
    const std::lock_guard<std::mutex> lock(statusMutex_);
    statuses_.push_back(text);
  }
  // The hook runs after the lock is released, so it can call Statuses() without deadlocking on the
  // non-recursive mutex.
  if (onStatus) onStatus(text);
}

std::vector<std::string> ScriptedHost::Statuses() const {
  const std::lock_guard<std::mutex> lock(statusMutex_);
  return statuses_;
}

void ScriptedHost::Pump() {
  // The count goes up before the hook runs, so the first call passes 1.
  ++pumps;
  if (onPump) onPump(pumps);
}

std::optional<std::string> ScriptedHost::ChooseFile(const FileChoice& request) {
  fileRequests.push_back(request);
  entries.push_back({Entry::Kind::ChooseFile, request.title, {}, Icon::None, Buttons::Ok});
  if (nextFile_ < files_.size()) return files_[nextFile_++];
  // When the script is used up, the dialog is treated as cancelled.
  return std::nullopt;
}

void ScriptedHost::ScriptAnswers(std::vector<Answer> answers) {
  answers_ = std::move(answers);
  // Replaces any answers that are still unused and starts again from the first one.
  nextAnswer_ = 0;
}

void ScriptedHost::ScriptFiles(std::vector<std::optional<std::string>> files) {
  files_ = std::move(files);
  nextFile_ = 0;
}

std::vector<std::string> ScriptedHost::MessageTexts() const {
  std::vector<std::string> out;
  for (const auto& e : entries)
    if (e.kind == Entry::Kind::Message) out.push_back(e.text);
  return out;
}

std::vector<std::string> ScriptedHost::QuestionTexts() const {
  std::vector<std::string> out;
  for (const auto& e : entries)
    if (e.kind == Entry::Kind::Ask) out.push_back(e.text);
  return out;
}

}  // namespace qc
