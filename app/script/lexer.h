// Splitting a line of a session script into words.
//
// Words are separated by blanks. A word in double quotes may hold blanks,
// the escapes \n \t \" \\ \$ and expansions ${...} that are filled in when
// the statement runs. A line whose first word begins with "#", or a "#"
// standing alone as a word, starts a comment (so "#123" after the first word
// is a selector, not a comment).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace kelm {

struct SyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct TextPiece {
    bool expansion = false;  // text is the inside of ${...}
    std::string text;
};

struct Token {
    bool quoted = false;
    std::vector<TextPiece> pieces;

    bool HasExpansions() const;
    // The literal text; expansions appear as written, ${...}.
    std::string Literal() const;
};

// Throws SyntaxError naming the column of the fault.
std::vector<Token> SplitScriptLine(const std::string& line);

// The text as a script would write it in quotes, for messages.
std::string QuoteText(const std::string& text);

}  // namespace kelm
