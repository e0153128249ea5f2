// The user behind every interaction: the scripted one answering from its
// queue, or a person at a terminal.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/control/session_control.h"
#include "platform/ui/live_dialog.h"

namespace platform::ui {

enum class Reply { Yes, No, Unanswered };

struct ChooserRequest {
    std::string title, startFolder, defaultName;
    bool folder = false;
};

Reply UserAnswersAlert(const std::string& text, bool yesNo);
// nullopt: cancelled or unanswered.
std::optional<std::string> UserAnswersPrompt(const std::string& prompt, const std::string& defaultText);
std::optional<std::string> UserAnswersChooser(const ChooserRequest& request);
// The user's next action on a shown modal dialog; nullopt when nobody
// answers (the dialog is then closed).
std::optional<DialogAction> UserActsOnDialog(const Dialog& dialog);
// A person at the terminal is shown a modeless dialog when it comes up and
// after each action on it, since it waits for no answer.
void UserSeesModelessDialog(const Dialog& dialog);
// True once for each Esc press that has fallen due.
bool UserPressedEsc();

// An interaction that went wrong: kept for TakeInteractionErrors and written
// to the transcript.
void RecordInteractionError(const std::string& message);

// The person at the terminal.
namespace terminal {
Reply AnswerAlert(std::istream& in, std::ostream& out, const std::string& text, bool yesNo);
std::optional<std::string> AnswerPrompt(std::istream& in, std::ostream& out, const std::string& prompt,
                                        const std::string& defaultText);
std::optional<std::string> AnswerChooser(std::istream& in, std::ostream& out, const ChooserRequest& request);
std::optional<DialogAction> ActOnDialog(std::istream& in, std::ostream& out, const Dialog& dialog);
void ShowDialog(std::ostream& out, const Dialog& dialog);
}  // namespace terminal

}  // namespace platform::ui
