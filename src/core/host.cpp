/*
 * Gives an unattended run its answers. Each message becomes one line on standard error: a word for
 * its icon, the title in parentheses when there is one, then the text. A question is written the
 * same way and answered with its first button; progress updates are dropped and file choices come
 * back empty.
 */
#include "core/host.h"

#include <iostream>

namespace qc {
namespace {

// Critical is written as "error"; None, and any value outside the enumerators, falls through to
// "message".
const char* IconWord(Icon icon) {
  switch (icon) {
    case Icon::Information: return "information";
    case Icon::Warning: return "warning";
    case Icon::Critical: return "error";
    case Icon::Question: return "question";
    case Icon::None: break;
  }
  return "message";
}

// A value outside the enumerators gets Ok, as the plain Ok box would.
Answer FirstButton(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
  }
  return Answer::Ok;
}

}  // namespace

void HeadlessHost::Message(const std::string& text, const std::string& title, Icon icon) {
  std::cerr << IconWord(icon);
  if (!title.empty()) std::cerr << " (" << title << ")";
  std::cerr << ": " << text << '\n';
}

Answer HeadlessHost::Ask(const std::string& text, const std::string& title, Buttons buttons,
                         Icon icon) {
  Message(text, title, icon);
  return FirstButton(buttons);
}

void HeadlessHost::Progress(const ProgressUpdate&) {}

std::optional<std::string> HeadlessHost::ChooseFile(const FileChoice&) { return std::nullopt; }

void HeadlessHost::Status(const std::string& text) {
  // One write, so that a note from another thread is not torn by another line.
  if (!text.empty()) std::cerr << text + '\n' << std::flush;
}

}  // namespace qc
