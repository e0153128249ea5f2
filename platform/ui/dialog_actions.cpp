// The words of dialog actions: "click N", "double-click N [ENTRY]",
// "text N WORDS…", "state N V", "pick N ENTRY", "close". An entry is a
// label, or an index written "#N" (or "N") when no entry has that label.
#include "platform/ui/dialog_actions.h"

#include <charconv>
#include <sstream>

#include "platform/control/session_control.h"

namespace platform::ui {
namespace {

std::optional<int> ParseNumber(const std::string& word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
    return value;
}

// What follows the item number, without the one blank between.
std::string RestOfLine(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    return rest;
}

// " ENTRY" as the action names it, or nothing.
std::string EntrySuffix(const DialogAction& action) {
    const std::string entry = EntryWords(action);
    return entry.empty() ? "" : " " + entry;
}

}  // namespace

std::string EntryWords(const DialogAction& action) {
    if (action.kind == DialogAction::Pick && action.value >= 0) return std::string("#") + std::to_string(action.value);
    return action.text;
}

std::string DescribeAction(const DialogAction& action) {
    const std::string item = std::to_string(action.item);
    switch (action.kind) {
        case DialogAction::SetText: return "text " + item + (action.text.empty() ? "" : " " + action.text);
        case DialogAction::SetState: return "state " + item + " " + std::to_string(action.value);
        case DialogAction::Pick: return "pick " + item + EntrySuffix(action);
        case DialogAction::Click: return "click " + item;
        case DialogAction::DoubleClick: return "double-click " + item + EntrySuffix(action);
        case DialogAction::Close: return "close";
        case DialogAction::Check: return "expect " + item + " " + action.text;
    }
    return "";
}

}  // namespace platform::ui

namespace platform {

std::optional<DialogAction> ParseDialogAction(const std::string& line, std::string* error) {
    auto fail = [error](const std::string& message) -> std::optional<DialogAction> {
        if (error) *error = message;
        return std::nullopt;
    };
    std::istringstream words(line);
    std::string verb, itemWord;
    words >> verb;
    DialogAction action;
    if (verb == "close") {
        action.kind = DialogAction::Close;
        return action;
    }
    words >> itemWord;
    std::optional<int> item = ui::ParseNumber(itemWord);
    if (!item) return fail("\"" + line + "\": expected click, double-click, text, state, pick or close, then an item number");
    action.item = *item;
    const std::string rest = ui::RestOfLine(words);
    if (verb == "click") {
        action.kind = DialogAction::Click;
    } else if (verb == "double-click" || verb == "pick") {
        action.kind = verb == "pick" ? DialogAction::Pick : DialogAction::DoubleClick;
        if (action.kind == DialogAction::Pick && rest.empty()) return fail("\"" + line + "\": pick needs an entry");
        action.value = -1;  // named by its words; see EntryOf in the dialogs
        action.text = rest;
    } else if (verb == "text") {
        action.kind = DialogAction::SetText;
        action.text = rest;
    } else if (verb == "state") {
        std::optional<int> value = ui::ParseNumber(rest);
        if (!value) return fail("\"" + line + "\": state needs a number");
        action.kind = DialogAction::SetState;
        action.value = *value;
    } else {
        return fail("\"" + line + "\": unknown dialog action \"" + verb + "\"");
    }
    return action;
}

}  // namespace platform
