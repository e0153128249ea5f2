// The two kinds of user. The scripted one answers from one ordered queue;
// an interaction whose next answer is missing or of another kind is an
// error that names it, answered as cancelled, so that nothing ever waits.
#include <algorithm>
#include <csignal>
#include <deque>
#include <iostream>
#include <utility>
#include <variant>

#include "platform/control/session_control.h"
#include "platform/ui/dialog_actions.h"
#include "platform/ui/pieces.h"
#include "platform/ui/text.h"
#include "platform/ui/user.h"

namespace platform::ui {
namespace {

struct AlertAnswer {
    bool yes = false;
};
struct PromptAnswer {
    std::optional<std::string> text;
};
struct ChooserAnswer {
    std::optional<std::string> path;
};
using Answer = std::variant<AlertAnswer, PromptAnswer, ChooserAnswer, DialogAction>;

struct Users {
    UserKind kind = UserKind::Scripted;
    std::istream* in = nullptr;
    std::ostream* out = nullptr;
    std::deque<Answer> answers;
    long polls = 0;
    std::deque<long> escAtPoll;  // ascending poll numbers
    std::vector<std::string> errors;
};

Users users;
volatile std::sig_atomic_t interruptPressed = 0;

extern "C" void OnInterrupt(int) { interruptPressed = 1; }

void CatchInterrupt(bool on) {
    struct sigaction action {};
    action.sa_handler = on ? OnInterrupt : SIG_DFL;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

bool Interactive() { return users.kind == UserKind::Interactive; }

std::string QuotedOrCancel(const std::optional<std::string>& text) { return text ? Quoted(*text) : "cancel"; }

std::string Describe(const Answer& answer) {
    if (const auto* alert = std::get_if<AlertAnswer>(&answer))
        return std::string("alert answer: ") + (alert->yes ? "yes" : "no");
    if (const auto* prompt = std::get_if<PromptAnswer>(&answer)) return "prompt answer: " + QuotedOrCancel(prompt->text);
    if (const auto* chooser = std::get_if<ChooserAnswer>(&answer)) return "chooser answer: " + QuotedOrCancel(chooser->path);
    const auto& action = std::get<DialogAction>(answer);
    return "dialog action: " + DescribeAction(action) +
           (action.dialogName.empty() ? "" : " (in " + action.dialogName + ")");
}

std::string NextAnswerNote() {
    return users.answers.empty() ? " (no answers left)" : " (next is " + Describe(users.answers.front()) + ")";
}

// The front answer when it is of the wanted kind (and fits); else the
// interaction is recorded as unanswered.
template <typename Wanted, typename Fits>
std::optional<Wanted> TakeAnswer(const std::string& interaction, Fits fits) {
    if (!users.answers.empty())
        if (const auto* answer = std::get_if<Wanted>(&users.answers.front()); answer && fits(*answer)) {
            Wanted taken = *answer;
            users.answers.pop_front();
            return taken;
        }
    RecordInteractionError("unanswered " + interaction + NextAnswerNote());
    return std::nullopt;
}

template <typename Wanted>
std::optional<Wanted> TakeAnswer(const std::string& interaction) {
    return TakeAnswer<Wanted>(interaction, [](const Wanted&) { return true; });
}

}  // namespace

Reply UserAnswersAlert(const std::string& text, bool yesNo) {
    if (Interactive()) return terminal::AnswerAlert(*users.in, *users.out, text, yesNo);
    std::optional<AlertAnswer> answer = TakeAnswer<AlertAnswer>("alert: " + Summary(text));
    if (!answer) return Reply::Unanswered;
    return answer->yes ? Reply::Yes : Reply::No;
}

std::optional<std::string> UserAnswersPrompt(const std::string& prompt, const std::string& defaultText) {
    if (Interactive()) return terminal::AnswerPrompt(*users.in, *users.out, prompt, defaultText);
    std::optional<PromptAnswer> answer = TakeAnswer<PromptAnswer>("prompt: " + Summary(prompt));
    return answer ? answer->text : std::nullopt;
}

std::optional<std::string> UserAnswersChooser(const ChooserRequest& request) {
    if (Interactive()) return terminal::AnswerChooser(*users.in, *users.out, request);
    std::optional<ChooserAnswer> answer = TakeAnswer<ChooserAnswer>(
        std::string(request.folder ? "folder chooser: " : "file chooser: ") + Summary(request.title));
    return answer ? answer->path : std::nullopt;
}

std::optional<DialogAction> UserActsOnDialog(const Dialog& dialog) {
    if (Interactive()) return terminal::ActOnDialog(*users.in, *users.out, dialog);
    return TakeAnswer<DialogAction>("dialog " + dialog.name + ": " + Summary(dialog.title),
                                    [&dialog](const DialogAction& action) {
                                        return action.dialogName.empty() || EqualNoCase(action.dialogName, dialog.name);
                                    });
}

void UserSeesModelessDialog(const Dialog& dialog) {
    if (Interactive()) terminal::ShowDialog(*users.out, dialog);
}

bool UserPressedEsc() {
    ++users.polls;
    bool pressed = false;
    while (!users.escAtPoll.empty() && users.escAtPoll.front() <= users.polls) {
        users.escAtPoll.pop_front();
        pressed = true;
    }
    if (interruptPressed) {
        interruptPressed = 0;
        pressed = true;
    }
    return pressed;
}

void RecordInteractionError(const std::string& message) {
    users.errors.push_back(message);
    if (Interactive()) *users.out << message << '\n';
    AppendTranscript("error: " + message);
}

void ForgetAnswers() {
    users.answers.clear();
    users.escAtPoll.clear();
    users.errors.clear();
    users.polls = 0;
    interruptPressed = 0;
}

}  // namespace platform::ui

namespace platform {

void SetUser(UserKind kind, std::istream* in, std::ostream* out) {
    ui::users.kind = kind;
    ui::users.in = in ? in : &std::cin;
    ui::users.out = out ? out : &std::cout;
    ui::CatchInterrupt(kind == UserKind::Interactive);
}

void QueueAlertAnswer(bool yes) { ui::users.answers.emplace_back(ui::AlertAnswer{yes}); }

void QueuePromptAnswer(std::optional<std::string> text) {
    ui::users.answers.emplace_back(ui::PromptAnswer{std::move(text)});
}

void QueueChooserAnswer(std::optional<std::string> path) {
    ui::users.answers.emplace_back(ui::ChooserAnswer{std::move(path)});
}

void QueueDialogAction(const DialogAction& action) { ui::users.answers.emplace_back(action); }

void QueueEscPress(int afterPolls) {
    const long due = ui::users.polls + std::max(afterPolls, 1);
    auto& presses = ui::users.escAtPoll;
    presses.insert(std::upper_bound(presses.begin(), presses.end(), due), due);
}

std::vector<std::string> PendingAnswers() {
    std::vector<std::string> pending;
    for (const ui::Answer& answer : ui::users.answers) pending.push_back(ui::Describe(answer));
    for (long poll : ui::users.escAtPoll)
        pending.push_back("Esc press at poll " + std::to_string(poll - ui::users.polls) + " from now");
    return pending;
}

void ClearAnswers() {
    ui::users.answers.clear();
    ui::users.escAtPoll.clear();
}

std::vector<std::string> TakeInteractionErrors() { return std::exchange(ui::users.errors, {}); }

}  // namespace platform
