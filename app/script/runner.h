// Running a session script from a file, and the interactive shell.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace kelm {

// Exit statuses of `kelm`.
enum ExitStatus : int {
    ExitDone = 0,         // ran to its end, every check held, every answer used
    ExitFailed = 1,       // a check failed or an interaction went unanswered
    ExitScriptError = 2,  // the script or the command line could not be carried out
};

struct RunOptions {
    std::filesystem::path script;
    std::string pluginPath;
    std::optional<std::filesystem::path> settings;
    std::optional<std::filesystem::path> transcript;
    bool interactive = false;
    bool quiet = false;
};

int RunScriptFile(const RunOptions& options, std::ostream& out, std::ostream& errors);

struct ShellOptions {
    std::string pluginPath;
    std::optional<std::filesystem::path> settings;
};

// Reads statements from `in` one by one (prompt "kelm> "), with a person
// answering what the session asks on the same terminal.
int RunShell(const ShellOptions& options, std::istream& in, std::ostream& out, std::ostream& errors);

// The statements of the language with their usage, one a line.
void ListStatements(std::ostream& out);

}  // namespace kelm
