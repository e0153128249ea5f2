// Statements that act as the user: queued answers for alerts, prompts,
// choosers and modal dialogs, Esc, and actions on open modeless dialogs.
#include <array>
#include <limits>

#include "app/script/handlers.h"
#include "app/script/session.h"
#include "app/script/signature.h"
#include "platform/control/session_control.h"

namespace kelm {
namespace {

using platform::DialogAction;

enum class ActionValue { None, Text, Integer, Entry, OptionalEntry, ItemCheck };

struct ActionWord {
    std::string_view word;
    DialogAction::Kind kind;
    bool takesItem;
    ActionValue value;
    std::string_view usage;
};

constexpr std::array ActionWords{
    ActionWord{"click", DialogAction::Click, true, ActionValue::None, "click N"},
    ActionWord{"double-click", DialogAction::DoubleClick, true, ActionValue::OptionalEntry, "double-click N [ENTRY]"},
    ActionWord{"text", DialogAction::SetText, true, ActionValue::Text, "text N \"TEXT\""},
    ActionWord{"state", DialogAction::SetState, true, ActionValue::Integer, "state N V"},
    ActionWord{"pick", DialogAction::Pick, true, ActionValue::Entry, "pick N \"LABEL\"|#INDEX"},
    ActionWord{"close", DialogAction::Close, false, ActionValue::None, "close"},
    ActionWord{"expect", DialogAction::Check, true, ActionValue::ItemCheck,
               "expect N text|label|state|labels|enabled|visible [VALUE...]"},
};

const ActionWord* FindActionWord(const Arguments& args, std::size_t index) {
    for (const ActionWord& action : ActionWords) {
        if (args.IsWord(index, action.word)) return &action;
    }
    return nullptr;
}

// How many values follow the item number: at least, at most.
std::pair<std::size_t, std::size_t> ValueCount(ActionValue value) {
    switch (value) {
        case ActionValue::None:
            return {0, 0};
        case ActionValue::OptionalEntry:
            return {0, 1};
        case ActionValue::ItemCheck:  // what it checks, then its values
            return {1, std::numeric_limits<std::size_t>::max()};
        default:
            return {1, 1};
    }
}

// "WHAT [VALUE...]" of a check of the item, read into the action; empty
// when fine. The check reads the dialog it comes to, by its name.
std::string ReadItemCheck(const std::vector<std::string>& words, DialogAction& action) {
    const std::string what = words.front();
    const std::vector<std::string> values(words.begin() + 1, words.end());
    if (std::string fault = ItemCheckFault(what, values); !fault.empty()) return fault;
    action.text = what;
    for (const std::string& value : values) action.text += " " + QuoteText(value);
    action.check = [item = action.item, what, values](const std::string& dialog) {
        return DialogItemFault(dialog, item, what, values);
    };
    return "";
}

// Reads the value after the item number into the action; empty when fine.
std::string ReadValue(ActionValue value, const Arguments& args, std::size_t at, DialogAction& action) {
    if (at >= args.size()) return "";
    switch (value) {
        case ActionValue::None:
            return "";
        case ActionValue::Text:
        case ActionValue::OptionalEntry:  // the host finds the entry by its label, else by "#N"
            action.text = args[at];
            return "";
        case ActionValue::Integer:
            return ParseInteger(args[at], &action.value) ? "" : "expected a state, found '" + args[at] + "'";
        case ActionValue::Entry:
            action.value = -1;
            if (args.quoted[at] || !args[at].starts_with('#')) {
                action.text = args[at];
                return "";
            }
            if (ParseInteger(args[at].substr(1), &action.value) && action.value >= 0) return "";
            return "expected an entry index after #, found '" + args[at] + "'";
        case ActionValue::ItemCheck:
            return ReadItemCheck(args.From(at), action);
    }
    return "";
}

// Reads "[DIALOG] WORD [ITEM] [VALUE]" from `from` on; empty *fault when it
// reads well. Without a dialog name, a first word that is no action word
// names the dialog the answer is meant for.
DialogAction ReadAction(const Arguments& args, std::size_t from, bool dialogRequired, std::string* fault) {
    DialogAction action;
    if (dialogRequired || !FindActionWord(args, from)) action.dialogName = args[from++];
    const ActionWord* word = FindActionWord(args, from);
    if (!word) {
        *fault = "expected an action: " + DialogActionUsage();
        return action;
    }
    action.kind = word->kind;
    const std::size_t valueAt = from + 1 + (word->takesItem ? 1 : 0);
    const auto [least, most] = ValueCount(word->value);
    if (args.size() < valueAt + least || args.size() - valueAt > most) {
        *fault = "expected " + std::string(word->usage);
        return action;
    }
    if (word->takesItem && !ParseInteger(args[from + 1], &action.item)) {
        *fault = "expected an item number, found '" + args[from + 1] + "'";
        return action;
    }
    *fault = ReadValue(word->value, args, valueAt, action);
    return action;
}

DialogAction ActionOrThrow(const Arguments& args, std::size_t from, bool dialogRequired) {
    std::string fault;
    DialogAction action = ReadAction(args, from, dialogRequired, &fault);
    if (!fault.empty()) throw ScriptError(fault);
    return action;
}

std::string ActionFault(const Arguments& args, bool dialogRequired) {
    std::string fault;
    ReadAction(args, 0, dialogRequired, &fault);
    return fault;
}

}  // namespace

std::string DialogActionUsage() {
    std::string usage;
    for (const ActionWord& action : ActionWords) usage += (usage.empty() ? "" : " | ") + std::string(action.usage);
    return usage;
}

std::string CheckAnswerDialog(const Arguments& args) { return ActionFault(args, false); }
std::string CheckModelessDialog(const Arguments& args) { return ActionFault(args, true); }

void RunAnswerAlert(ScriptSession& session, const Arguments& args) {
    if (session.Options().interactive) return;
    platform::QueueAlertAnswer(!args.IsWord(0, "no"));
}

void RunAnswerPrompt(ScriptSession& session, const Arguments& args) {
    if (session.Options().interactive) return;
    platform::QueuePromptAnswer(args.IsWord(0, "cancel") ? std::nullopt : std::optional<std::string>(args[0]));
}

void RunAnswerChoose(ScriptSession& session, const Arguments& args) {
    if (session.Options().interactive) return;
    platform::QueueChooserAnswer(args.IsWord(0, "cancel") ? std::nullopt
                                                          : std::optional<std::string>(session.Resolve(args[0])));
}

void RunAnswerDialog(ScriptSession& session, const Arguments& args) {
    if (session.Options().interactive) return;
    DialogAction action = ActionOrThrow(args, 0, false);
    if (action.kind == DialogAction::Check) {
        // It fails while another statement runs: the message names this one.
        action.check = [check = action.check, queuedAt = session.Location()](const std::string& dialog) {
            const std::string fault = check(dialog);
            return fault.empty() ? fault : fault + " (the check queued at " + queuedAt + ")";
        };
    }
    platform::QueueDialogAction(action);
}

void RunPressEsc(ScriptSession&, const Arguments& args) {
    const int polls = args.Integer(1);
    if (polls < 1) throw ScriptError("press-esc after N needs N of 1 or more");
    platform::QueueEscPress(polls);
}

void RunModelessDialog(ScriptSession& session, const Arguments& args) {
    std::string error;
    if (!platform::ActOnModelessDialog(ActionOrThrow(args, 0, true), &error)) session.Fail("dialog: " + error);
}

}  // namespace kelm
