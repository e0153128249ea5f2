// The interactive shell: statements of the session-script language typed one
// by one, with the person at the terminal answering alerts and dialogs.
#include <filesystem>
#include <istream>
#include <ostream>

#include "app/script/runner.h"
#include "app/script/session.h"
#include "app/script/statements.h"
#include "platform/control/session_control.h"

namespace kelm {
namespace {

std::string Trimmed(const std::string& text) {
    // "  quit \r" gives "quit". Text of blanks alone is answered first, because substr would throw
    // on a start of npos.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Runs one typed line. An exception ends the statement, not the shell: it is printed with its line
// number, after the open interaction errors have been passed to the session as failures. A line
// that parses to no statement does nothing.
void RunTyped(ScriptSession& session, const std::string& text, int number, std::ostream& errors) {
    session.SetLocation("line " + std::to_string(number));
    try {
        if (const std::optional<Statement> statement = ParseStatement(text, number)) RunStatement(session, *statement);
    } catch (const std::exception& error) {
        for (const std::string& missed : platform::TakeInteractionErrors()) session.Fail(missed);
        errors << session.Location() << ": " << error.what() << '\n';
    }
}

}  // namespace

// The user and the transcript are set before the session is made, and the exit status comes from
// the failures the session has counted.
int RunShell(const ShellOptions& options, std::istream& in, std::ostream& out, std::ostream& errors) {
    platform::SetUser(platform::UserKind::Interactive, &in, &out);
    platform::SetTranscriptStream(&out);
    if (options.settings) platform::SetSettingsDir(std::filesystem::absolute(*options.settings).string());
    ScriptSession session({std::filesystem::current_path(), options.pluginPath, true}, errors);
    out << "Statements of the session-script language, one a line; 'help' lists them, 'quit' ends.\n";
    int number = 0;
    std::string line;
    // The prompt is written and flushed before each read, so it shows while the shell waits. The
    // loop's condition is the getline alone.
    while (out << "kelm> " << std::flush, std::getline(in, line)) {
        // Every line read counts, blank lines and "help" included, so the number in a message
        // matches what was typed.
        ++number;
        const std::string text = Trimmed(line);
        if (text == "quit" || text == "exit") break;
        if (text == "help") {
            ListStatements(out);
            continue;
        }
        RunTyped(session, text, number, errors);
    }
    if (!in) out << '\n';  // end of input leaves the prompt's line open
    // `out` belongs to the caller, so the transcript lets go of it before returning.
    platform::SetTranscriptStream(nullptr);
    return session.Failures() > 0 ? ExitFailed : ExitDone;
}

}  // namespace kelm
