// Alerts, string prompts, file choosers and the Esc test: each asks the
// user and writes the question and the answer to the transcript.
#include "host/api.h"
#include "platform/base/host_error.h"
#include "platform/control/session_control.h"
#include "platform/ui/pieces.h"
#include "platform/ui/text.h"
#include "platform/ui/user.h"

namespace ui = platform::ui;

namespace {

// Quoted, so that a text "cancel" reads apart from a cancel.
void RecordAnswer(const std::optional<std::string>& answer) {
    platform::AppendTranscript("answer: " + (answer ? ui::Quoted(*answer) : std::string("cancel")));
}

}  // namespace

int F_ApiAlert(const std::string& text, int kind) {
    if (kind != AlertPlainMessage && kind != AlertYesNo) {
        platform::SetHostError(HostErrBadValue);
        return -1;
    }
    ui::RecordAlertShown(text);
    platform::AppendTranscript("alert: " + ui::OneLine(text));
    const ui::Reply reply = ui::UserAnswersAlert(text, kind == AlertYesNo);
    if (kind == AlertPlainMessage) {
        platform::AppendTranscript(reply == ui::Reply::Unanswered ? "answer: cancel" : "answer: ok");
        return 0;
    }
    // Closing a question in any other way than yes counts as no.
    platform::AppendTranscript(reply == ui::Reply::Yes ? "answer: yes" : "answer: no");
    return reply == ui::Reply::Yes ? 0 : -1;
}

int F_ApiPromptString(std::string* out, const std::string& prompt, const std::string& defaultText) {
    if (!out) {
        platform::SetHostError(HostErrBadValue);
        return -1;
    }
    platform::AppendTranscript("prompt: " + ui::OneLine(prompt) + " (default: \"" + ui::OneLine(defaultText) + "\")");
    std::optional<std::string> answer = ui::UserAnswersPrompt(prompt, defaultText);
    RecordAnswer(answer);
    *out = answer.value_or("");
    return answer ? 0 : -1;
}

int F_ApiChooseFile(std::string* out, const std::string& title, const std::string& startFolder,
                    const std::string& defaultName, int mode, const std::string& /*help*/) {
    if (!out || (mode != ChooseModeFile && mode != ChooseModeFolder)) {
        platform::SetHostError(HostErrBadValue);
        return -1;
    }
    const ui::ChooserRequest request{title, startFolder, defaultName, mode == ChooseModeFolder};
    platform::AppendTranscript(std::string(request.folder ? "choose folder: " : "choose file: ") + ui::OneLine(title) +
                               " (start: \"" + startFolder + "\", name: \"" + defaultName + "\")");
    std::optional<std::string> answer = ui::UserAnswersChooser(request);
    if (answer && answer->empty()) answer.reset();
    RecordAnswer(answer);
    *out = answer.value_or("");
    return answer ? 0 : -1;
}

int F_ApiUserCancel() {
    if (!ui::UserPressedEsc()) return 0;
    platform::AppendTranscript("Esc pressed");
    return 1;
}
