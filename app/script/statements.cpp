/*
 * Turns script text into statements and runs them, with StatementTable as the one place that ties
 * a name to its signature, handler and optional check. Reading splits a line into tokens, finds
 * the table entry by one or two words and tests the arguments as written, so mistakes come to
 * light before anything runs. Running fills in the ${...} expansions and calls the handler. A
 * parsed Statement points into the table, which lives as long as the program.
 */
#include "app/script/statements.h"

#include <array>
#include <sstream>

#include "app/script/handlers.h"
#include "app/script/session.h"
#include "app/script/signature.h"
#include "platform/control/session_control.h"

namespace kelm {
namespace {

// Each entry gives the name, the signature, the handler and, where the signature alone cannot say
// enough, a check made while the script is read. Names must be unique, because the first match is
// taken. A new statement needs its entry here and its handler in handlers.h; the size of the array
// follows by itself. The signature is also the usage text shown to the script's writer.
constexpr std::array StatementTable{
    StatementSpec{"settings", "DIR", RunSettings},
    StatementSpec{"copy-folder", "SOURCE TARGET", RunCopyFolder},
    StatementSpec{"install", "FOLDER [master PATH]", RunInstall},
    StatementSpec{"start", "", RunStart},
    StatementSpec{"open", "PATH [as NAME]", RunOpen},
    StatementSpec{"activate", "FILE", RunActivate},
    StatementSpec{"save", "[NAME]", RunSave},
    StatementSpec{"save-as", "NAME PATH", RunSaveAs},
    StatementSpec{"close", "NAME [discard]", RunClose},
    StatementSpec{"select", "NAME SELECTOR", RunSelect},
    StatementSpec{"select-range", "NAME FIRST LAST", RunSelectRange},
    StatementSpec{"insertion-point", "NAME SELECTOR [start|end]", RunInsertionPoint},
    StatementSpec{"set-attribute", "NAME SELECTOR ATTRIBUTE [VALUE...]", RunSetAttribute},
    StatementSpec{"new-element", "NAME TAG at SELECTOR [start|end]", RunNewElement},
    StatementSpec{"answer", "yes|no|ok", RunAnswerAlert},
    StatementSpec{"answer prompt", "\"TEXT\"|cancel", RunAnswerPrompt},
    StatementSpec{"answer choose", "PATH|cancel", RunAnswerChoose},
    StatementSpec{"answer dialog", "ACTION...", RunAnswerDialog, CheckAnswerDialog},
    StatementSpec{"press-esc", "after N", RunPressEsc},
    StatementSpec{"dialog", "DIALOG ACTION...", RunModelessDialog, CheckModelessDialog},
    StatementSpec{"command", "NUMBER|TAG", RunCommand},
    StatementSpec{"send-command", "N", RunSendCommand},
    StatementSpec{"restart", "[discard]", RunRestart},
    StatementSpec{"call", "\"TEXT\"", RunCall},
    StatementSpec{"expect-result", "N", ExpectResult},
    StatementSpec{"notify", "N [NAME] [SELECTOR] [\"TEXT\"]", RunNotify},
    StatementSpec{"render", "NAME OUTPUT", RunRender},
    StatementSpec{"render-site", "FOLDER FILE... [report NAME]", RunRenderSite},
    StatementSpec{"follow-link", "\"TEXT\"", RunFollowLink},
    StatementSpec{"echo", "\"TEXT\"", RunEcho},
    StatementSpec{"fail-file-write", "N ENOSPC|EACCES", RunFailFileWrite, CheckFileFault},
    StatementSpec{"fail-file-rename", "N [ENOSPC|EACCES]", RunFailFileRename, CheckFileFault},
    StatementSpec{"expect alert", "\"TEXT\"", ExpectAlert},
    StatementSpec{"expect alert-contains", "\"TEXT\"", ExpectAlertContains},
    StatementSpec{"expect no-alert", "", ExpectNoAlert},
    StatementSpec{"expect no-alert-contains", "\"TEXT\"", ExpectNoAlertContains},
    StatementSpec{"expect alerts", "COUNT", ExpectAlertCount},
    StatementSpec{"expect transcript-contains", "\"TEXT\"", ExpectTranscriptContains},
    StatementSpec{"expect transcript-lacks", "\"TEXT\"", ExpectTranscriptLacks},
    StatementSpec{"expect item", "DIALOG N text|label|state|labels|enabled|visible [VALUE...]", ExpectItem,
                  CheckItemValue},
    StatementSpec{"expect attribute", "NAME SELECTOR ATTRIBUTE [VALUE...]", ExpectAttribute},
    StatementSpec{"expect text-property", "NAME SELECTOR PROPERTY [VALUE...]", ExpectTextProperty, CheckTextProperty},
    StatementSpec{"expect text-property-at", "NAME SELECTOR N PROPERTY [VALUE...]", ExpectTextPropertyAt,
                  CheckTextPropertyAt},
    StatementSpec{"expect text-property-over", "NAME SELECTOR N COUNT PROPERTY [VALUE...]", ExpectTextPropertyOver,
                  CheckTextPropertyOver},
    StatementSpec{"expect text", "NAME SELECTOR \"TEXT\"", ExpectText},
    StatementSpec{"expect text-contains", "NAME SELECTOR \"TEXT\"", ExpectTextContains},
    StatementSpec{"expect no-element", "NAME SELECTOR", ExpectNoElement},
    StatementSpec{"expect modified", "NAME yes|no", ExpectModified},
    StatementSpec{"expect open", "PATH", ExpectOpen},
    StatementSpec{"expect not-open", "PATH", ExpectNotOpen},
    StatementSpec{"expect dialogs", "[DIALOG...]", ExpectDialogs},
    StatementSpec{"expect components", "BOOK [PATH...]", ExpectComponents},
    StatementSpec{"expect condition", "NAME CONDITION shown|hidden|absent", ExpectCondition},
    StatementSpec{"expect file-exists", "PATH", ExpectFileExists},
    StatementSpec{"expect no-file", "PATH", ExpectNoFile},
    StatementSpec{"expect file-contains", "PATH \"TEXT\"", ExpectFileContains},
    StatementSpec{"expect file-lacks", "PATH \"TEXT\"", ExpectFileLacks},
    StatementSpec{"expect menu", "MENU [ENTRY...]", ExpectMenu},
    StatementSpec{"expect menu-contains", "MENU ENTRY", ExpectMenuContains},
    StatementSpec{"expect menu-label", "MENU \"TEXT\"", ExpectMenuLabel},
    StatementSpec{"expect command", "TAG label|shortcut|number|enabled VALUE", ExpectCommand, CheckCommandValue},
    StatementSpec{"expect selected", "NAME SELECTOR", ExpectSelected},
    StatementSpec{"expect active", "FILE", ExpectActive},
    StatementSpec{"expect active-document", "FILE|none", ExpectActiveDocument},
    StatementSpec{"expect active-book", "FILE|none", ExpectActiveBook},
    StatementSpec{"expect shown", "FILE", ExpectShown},
    StatementSpec{"expect hidden", "FILE", ExpectHidden},
};

// The name must match as a whole, with one space between the words of a two-word name. The pointer
// returned refers to the table itself and may be kept.
const StatementSpec* FindSpec(const std::string& name) {
    for (const StatementSpec& spec : StatementTable) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

// Tells whether the word begins some two-word name. The added space keeps parts of words out:
// "expect" is a family, "expec" is not.
bool IsFamily(const std::string& word) {
    for (const StatementSpec& spec : StatementTable) {
        if (spec.name.starts_with(word + " ")) return true;
    }
    return false;
}

// The statement a line names, and how many of its words the name takes.
std::pair<const StatementSpec*, std::size_t> LookUp(const std::vector<Token>& tokens) {
    if (tokens.front().quoted) throw SyntaxError("a statement begins with a word, not a string");
    const std::string first = tokens.front().Literal();
    // Two words are tried before one, so that "answer prompt" is not taken for "answer" with the
    // argument prompt. "answer yes" has no two-word entry and falls back to "answer", leaving yes
    // as its argument. A quoted second token is always an argument.
    if (tokens.size() > 1 && !tokens[1].quoted) {
        if (const StatementSpec* spec = FindSpec(first + " " + tokens[1].Literal())) return {spec, 2};
    }
    if (const StatementSpec* spec = FindSpec(first)) return {spec, 1};
    // Here the first word is no statement by itself. For a family the message includes the second
    // word, since that is the one likely to be wrong: "expect foo" is reported in full, while "foo
    // bar" is reported as 'foo'.
    if (IsFamily(first) && tokens.size() > 1) {
        throw SyntaxError("unknown statement '" + first + " " + tokens[1].Literal() + "'");
    }
    throw SyntaxError("unknown statement '" + first + "'");
}

// The arguments with their literal text, for checks made while reading, when no session exists to
// fill in expansions. RunStatement builds the same structure from expanded text; both keep words
// and quoted equally long and in the same order.
Arguments WrittenArguments(const std::vector<Token>& tokens) {
    Arguments args;
    for (const Token& token : tokens) {
        args.words.push_back(token.Literal());
        args.quoted.push_back(token.quoted);
    }
    return args;
}

}  // namespace

std::span<const StatementSpec> Statements() { return StatementTable; }

// A statement without arguments shows its bare name, with no space after it.
std::string Usage(const StatementSpec& spec) {
    std::string usage(spec.name);
    if (!spec.signature.empty()) usage += " " + std::string(spec.signature);
    return usage;
}

std::optional<Statement> ParseStatement(const std::string& text, int line) {
    std::vector<Token> tokens = SplitScriptLine(text);
    if (tokens.empty()) return std::nullopt;
    const auto [spec, nameWords] = LookUp(tokens);
    // The words of the name are cut off, so argument 0 is the first word after it: for "expect
    // text main root" the arguments begin at main.
    Statement statement{line, spec, {tokens.begin() + static_cast<std::ptrdiff_t>(nameWords), tokens.end()}};
    std::string fault = MatchSignature(std::string(spec->signature), statement.args);
    // The check runs after the signature has matched, so it may index the required arguments
    // without testing their number; CheckItemValue reads args[2] that way.
    if (fault.empty() && spec->check) fault = spec->check(WrittenArguments(statement.args));
    if (!fault.empty()) throw SyntaxError(fault + "; usage: " + Usage(*spec));
    return statement;
}

// A faulty line is noted and reading goes on, so one pass reports the syntax errors of the whole
// script. Faulty lines are absent from statements, so the caller has to look at errors before
// running what was read.
ParsedScript ParseScript(const std::string& text) {
    ParsedScript parsed;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before the line is read, blank and comment lines included, so that the number is
        // the one an editor shows, starting at 1.
        ++number;
        try {
            if (std::optional<Statement> statement = ParseStatement(line, number)) {
                parsed.statements.push_back(std::move(*statement));
            }
        } catch (const SyntaxError& error) {
            parsed.errors.emplace_back(number, error.what());
        }
    }
    return parsed;
}

void RunStatement(ScriptSession& session, const Statement& statement) {
    Arguments args;
    for (const Token& token : statement.args) {
        // Expansion waits until the statement's turn comes, because its values depend on what ran
        // before: ${result} gives the result of the latest call, and ${id ...} looks for the
        // element as the document now stands. An expansion that cannot be filled in throws before
        // the handler is called.
        args.words.push_back(session.Expand(token));
        args.quoted.push_back(token.quoted);
    }
    statement.spec->run(session, args);
    // Interactions nobody answered come up while the handler works, so they are collected after it
    // and counted as failures of this statement. Fail() prints the location last given to
    // SetLocation, which is not set here: the caller must do so before each statement. If the
    // handler throws, this step is skipped.
    for (const std::string& error : platform::TakeInteractionErrors()) session.Fail(error);
}

}  // namespace kelm
