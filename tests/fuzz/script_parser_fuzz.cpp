// The session-script parser against any text. Reading never fails other
// than with a line's syntax error, every statement it gives is one of the
// language's, and a word as messages quote it reads back as the same word.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/script/lexer.h"
#include "app/script/statements.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "script parser broken: %s\n", what.c_str());
    std::abort();
}

void RequireQuotedFormReadsBack(const kelm::Token& token) {
    if (token.HasExpansions()) return;
    const std::string literal = token.Literal();
    std::vector<kelm::Token> again;
    try {
        again = kelm::SplitScriptLine("echo " + kelm::QuoteText(literal));
    } catch (const kelm::SyntaxError& error) {
        Broken("the quoted form of a word does not read: " + std::string(error.what()));
    }
    if (again.size() != 2 || again[1].Literal() != literal) Broken("the quoted form of a word reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kelm::ParsedScript parsed = kelm::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
    int lastLine = 0;
    for (const kelm::Statement& statement : parsed.statements) {
        if (!statement.spec || statement.line <= lastLine) Broken("a statement without its place in the language");
        lastLine = statement.line;
        for (const kelm::Token& token : statement.args) RequireQuotedFormReadsBack(token);
    }
    return 0;
}
