#include "app/script/runner.h"

#include <iostream>
#include <string_view>

#include "app/script/files.h"
#include "app/script/handlers.h"
#include "app/script/session.h"
#include "app/script/statements.h"
#include "platform/control/session_control.h"

namespace kelm {
namespace {

std::string AllLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// Editors on some systems begin a UTF-8 file with a byte-order mark; it is
// not part of the first statement.
std::string WithoutByteOrderMark(std::string text) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    if (text.compare(0, Mark.size(), Mark) == 0) text.erase(0, Mark.size());
    return text;
}

// Runs statements until one cannot be carried out; false then.
bool RunAll(ScriptSession& session, const ParsedScript& parsed, const std::string& scriptName, std::ostream& errors) {
    for (const Statement& statement : parsed.statements) {
        session.SetLocation(scriptName + ":" + std::to_string(statement.line));
        try {
            RunStatement(session, statement);
        } catch (const std::exception& error) {
            for (const std::string& missed : platform::TakeInteractionErrors()) session.Fail(missed);
            errors << session.Location() << ": " << error.what() << '\n';
            return false;
        }
    }
    return true;
}

void ReportUnusedAnswers(ScriptSession& session, const std::string& scriptName) {
    session.SetLocation(scriptName + ": at the end");
    for (const std::string& answer : platform::PendingAnswers()) session.Fail("an answer was never used: " + answer);
}

}  // namespace

int RunScriptFile(const RunOptions& options, std::ostream& out, std::ostream& errors) {
    const std::string scriptName = options.script.string();
    std::string text;
    try {
        text = WithoutByteOrderMark(ReadWholeFile(options.script));
    } catch (const std::exception& error) {
        errors << "kelm: " << error.what() << '\n';
        return ExitScriptError;
    }
    const ParsedScript parsed = ParseScript(text);
    for (const auto& [line, message] : parsed.errors) errors << scriptName << ":" << line << ": " << message << '\n';
    if (!parsed.errors.empty()) return ExitScriptError;

    if (options.interactive) {
        platform::SetUser(platform::UserKind::Interactive, &std::cin, &out);
    } else {
        platform::SetUser(platform::UserKind::Scripted);
    }
    platform::SetTranscriptStream(options.quiet ? nullptr : &out);
    if (options.settings) platform::SetSettingsDir(std::filesystem::absolute(*options.settings).string());

    const std::filesystem::path folder = std::filesystem::absolute(options.script).parent_path();
    ScriptSession session({folder, options.pluginPath, options.interactive}, errors);
    const bool ranToEnd = RunAll(session, parsed, scriptName, errors);
    if (ranToEnd) ReportUnusedAnswers(session, scriptName);
    platform::SetTranscriptStream(nullptr);

    if (options.transcript) {
        try {
            WriteFileAtomically(*options.transcript, AllLines(platform::Transcript()));
        } catch (const std::exception& error) {
            errors << "kelm: " << error.what() << '\n';
            return ExitScriptError;
        }
    }
    if (!ranToEnd) return ExitScriptError;
    if (session.Failures() > 0) {
        errors << scriptName << ": " << session.Failures() << " failure(s)\n";
        return ExitFailed;
    }
    return ExitDone;
}

void ListStatements(std::ostream& out) {
    for (const StatementSpec& spec : Statements()) out << "  " << Usage(spec) << '\n';
    out << "ACTION is one of: " << DialogActionUsage() << '\n';
}

}  // namespace kelm
