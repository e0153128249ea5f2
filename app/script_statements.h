// The statements of the session-script language: one table of names,
// argument signatures and handlers, and the reading and running of a
// statement.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_lexer.h"

namespace kelm {

class ScriptSession;

// The arguments of a statement as it runs, expansions filled in.
struct Arguments {
    std::vector<std::string> words;
    std::vector<bool> quoted;

    std::size_t size() const { return words.size(); }
    const std::string& operator[](std::size_t index) const { return words[index]; }
    // True when argument `index` exists, is unquoted and equals `word`.
    bool IsWord(std::size_t index, std::string_view word) const;
    // Throws ScriptError when the argument is not an integer.
    int Integer(std::size_t index) const;
    std::vector<std::string> From(std::size_t index) const;
};

using StatementHandler = void (*)(ScriptSession&, const Arguments&);
// Further checks of the written arguments when the script is read, after
// the signature matched: empty when they are fine, else what is wrong.
using ArgumentCheck = std::string (*)(const Arguments&);

struct StatementSpec {
    std::string_view name;       // one or two words
    std::string_view signature;  // see script_signature.h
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
