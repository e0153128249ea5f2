// The statements of the session-script language: one table of names,
// argument signatures and handlers, and the reading and running of a
// statement.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/arguments.h"
#include "app/script/lexer.h"

namespace kelm {

struct StatementSpec {
    std::string_view name;       // one or two words
    std::string_view signature;  // see signature.h
    StatementHandler run = nullptr;
    ArgumentCheck check = nullptr;
};

std::span<const StatementSpec> Statements();
std::string Usage(const StatementSpec& spec);

struct Statement {
    int line = 0;
    const StatementSpec* spec = nullptr;
    std::vector<Token> args;
};

// Reads one line; nothing for a blank or comment line. Throws SyntaxError.
std::optional<Statement> ParseStatement(const std::string& text, int line);

struct ParsedScript {
    std::vector<Statement> statements;
    std::vector<std::pair<int, std::string>> errors;  // line, message
};
ParsedScript ParseScript(const std::string& text);

// Runs a statement and records what the user could not answer as failures.
// Throws ScriptError when the statement cannot be carried out.
void RunStatement(ScriptSession& session, const Statement& statement);

}  // namespace kelm
