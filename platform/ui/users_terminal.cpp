// The person at a terminal: shown each alert, prompt, chooser and dialog,
// types the answer. End of input counts as cancel everywhere.
#include <cctype>

#include "platform/control/session_control.h"
#include "platform/ui/text.h"
#include "platform/ui/user.h"

namespace platform::ui::terminal {
namespace {

// A line holding only the Esc character (Esc, then Enter) cancels.
constexpr char EscapeKey = '\x1b';

std::optional<std::string> ReadLine(std::istream& in, std::ostream& out, const std::string& invitation) {
    out << invitation << std::flush;
    std::string line;
    if (!std::getline(in, line)) {
        out << '\n';
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == std::string(1, EscapeKey)) return std::nullopt;
    return line;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void ShowItem(std::ostream& out, const Dialog& dialog, const DialogItemState& item) {
    out << "  " << item.number << " " << ItemKindName(item.kind);
    if (!item.label.empty()) out << " " << Quoted(item.label);
    if (item.kind == ItemKind::TextBox) out << " text " << Quoted(item.text);
    if (const DialogItemState* textBox = LinkedTextBox(dialog, item)) out << " text " << Quoted(textBox->text);
    if (item.kind == ItemKind::CheckBox || item.kind == ItemKind::Radio)
        out << (item.state == 1 ? " [on]" : " [off]");
    if (item.kind == ItemKind::Popup || item.kind == ItemKind::List) {
        out << " selected " << item.state << " entries:";
        for (std::size_t i = 0; i < item.entries.size(); ++i) out << " " << i << "=" << Quoted(item.entries[i]);
    }
    if (item.isDefault) out << " (default)";
    if (!item.enabled) out << " (disabled)";
    out << '\n';
}

// A text box that a pop-up fills is shown with the pop-up.
bool ShownWithItsPopup(const Dialog& dialog, const DialogItemState& item) {
    if (item.kind != ItemKind::TextBox || item.visible) return false;
    for (const DialogItemState& other : dialog.items)
        if (other.kind == ItemKind::Popup && other.linked == item.number) return true;
    return false;
}

const DialogItemState* DefaultButton(const Dialog& dialog) {
    for (const DialogItemState& item : dialog.items)
        if (item.isDefault && item.kind == ItemKind::Button && item.visible && item.enabled) return &item;
    return nullptr;
}

}  // namespace

Reply AnswerAlert(std::istream& in, std::ostream& out, const std::string& text, bool yesNo) {
    out << "\n--- alert ---\n" << text << '\n';
    std::optional<std::string> line = ReadLine(in, out, yesNo ? "Yes or no (y/n)? " : "[Enter] ");
    if (!line) return Reply::Unanswered;
    const std::string answer = Lower(*line);
    return answer == "y" || answer == "yes" || !yesNo ? Reply::Yes : Reply::No;
}

std::optional<std::string> AnswerPrompt(std::istream& in, std::ostream& out, const std::string& prompt,
                                        const std::string& defaultText) {
    out << "\n--- prompt ---\n" << prompt << "\n(Enter keeps " << Quoted(defaultText) << "; Esc, Enter cancels)\n";
    std::optional<std::string> line = ReadLine(in, out, "> ");
    if (line && line->empty()) return defaultText;
    return line;
}

std::optional<std::string> AnswerChooser(std::istream& in, std::ostream& out, const ChooserRequest& request) {
    out << "\n--- choose a " << (request.folder ? "folder" : "file") << " ---\n"
        << request.title << "\nstarting at " << Quoted(request.startFolder);
    if (!request.defaultName.empty()) out << ", name " << Quoted(request.defaultName);
    out << "\n(type a path; an empty line cancels)\n";
    std::optional<std::string> line = ReadLine(in, out, "> ");
    if (line && line->empty()) return std::nullopt;
    return line;
}

void ShowDialog(std::ostream& out, const Dialog& dialog) {
    out << "\n--- dialog " << dialog.name << " (" << dialog.number << "): " << OneLine(dialog.title) << " ---\n";
    for (const DialogItemState& item : dialog.items)
        if (item.visible && !ShownWithItsPopup(dialog, item)) ShowItem(out, dialog, item);
}

std::optional<DialogAction> ActOnDialog(std::istream& in, std::ostream& out, const Dialog& dialog) {
    ShowDialog(out, dialog);
    out << "(click N, double-click N [ENTRY], text N WORDS, state N V, pick N ENTRY, close";
    const DialogItemState* defaultButton = DefaultButton(dialog);
    if (defaultButton) out << "; Enter clicks " << defaultButton->number;
    out << ")\n";
    for (;;) {
        std::optional<std::string> line = ReadLine(in, out, "action> ");
        if (!line) return std::nullopt;
        if (line->empty() && defaultButton) {
            DialogAction click;
            click.item = defaultButton->number;  // Click is the kind an action starts as
            return click;
        }
        std::string error;
        if (std::optional<DialogAction> action = ParseDialogAction(*line, &error)) return action;
        out << error << '\n';
    }
}

}  // namespace platform::ui::terminal
