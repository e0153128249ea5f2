#include "app/script/lexer.h"

namespace kelm {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

SyntaxError ErrorAt(std::size_t index, const std::string& what) {
    return SyntaxError("column " + std::to_string(index + 1) + ": " + what);
}

char Unescape(char c, std::size_t index) {
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case '"':
            return '"';
        case '\\':
            return '\\';
        case '$':
            return '$';
        default:
            throw ErrorAt(index, std::string("unknown escape \\") + c);
    }
}

class LineScanner {
public:
    explicit LineScanner(const std::string& line) : line_(line) {}

    std::vector<Token> Words() {
        std::vector<Token> tokens;
        while (SkipBlanks()) {
            if (StartsComment(tokens.empty())) break;
            tokens.push_back(line_[at_] == '"' ? Quoted() : Bare());
        }
        return tokens;
    }

private:
    bool SkipBlanks() {
        while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
        return at_ < line_.size();
    }

    bool StartsComment(bool firstWord) const {
        if (line_[at_] != '#') return false;
        return firstWord || at_ + 1 == line_.size() || IsBlank(line_[at_ + 1]);
    }

    Token Bare() {
        Token token;
        const std::size_t start = at_;
        while (at_ < line_.size() && !IsBlank(line_[at_])) {
            if (line_[at_] == '"') throw ErrorAt(at_, "a quote inside a word");
            ++at_;
        }
        std::string word = line_.substr(start, at_ - start);
        if (const std::size_t expansion = word.find("${"); expansion != std::string::npos) {
            throw ErrorAt(start + expansion, "an expansion ${...} is filled in only inside quotes");
        }
        token.pieces.push_back({false, std::move(word)});
        return token;
    }

    Token Quoted() {
        Token token;
        token.quoted = true;
        const std::size_t opening = at_++;
        std::string literal;
        for (;;) {
            if (at_ >= line_.size()) throw ErrorAt(opening, "unterminated string");
            const char c = line_[at_];
            if (c == '"') break;
            if (c == '\\') {
                if (at_ + 1 >= line_.size()) throw ErrorAt(at_, "unterminated string");
                literal += Unescape(line_[at_ + 1], at_);
                at_ += 2;
            } else if (c == '$' && at_ + 1 < line_.size() && line_[at_ + 1] == '{') {
                Flush(token, literal);
                token.pieces.push_back({true, Expansion()});
            } else {
                literal += c;
                ++at_;
            }
        }
        ++at_;
        if (at_ < line_.size() && !IsBlank(line_[at_])) throw ErrorAt(at_, "no blank after a string");
        Flush(token, literal);
        if (token.pieces.empty()) token.pieces.push_back({false, ""});
        return token;
    }

    std::string Expansion() {
        const std::size_t opening = at_;
        const std::size_t closing = line_.find_first_of("}\"", at_ + 2);
        if (closing == std::string::npos || line_[closing] != '}') throw ErrorAt(opening, "unterminated ${");
        std::string inside = line_.substr(at_ + 2, closing - at_ - 2);
        if (inside.find_first_not_of(' ') == std::string::npos) throw ErrorAt(opening, "empty ${}");
        at_ = closing + 1;
        return inside;
    }

    static void Flush(Token& token, std::string& literal) {
        if (!literal.empty()) token.pieces.push_back({false, literal});
        literal.clear();
    }

    const std::string& line_;
    std::size_t at_ = 0;
};

}  // namespace

bool Token::HasExpansions() const {
    for (const TextPiece& piece : pieces) {
        if (piece.expansion) return true;
    }
    return false;
}

std::string Token::Literal() const {
    std::string text;
    for (const TextPiece& piece : pieces) text += piece.expansion ? "${" + piece.text + "}" : piece.text;
    return text;
}

std::vector<Token> SplitScriptLine(const std::string& line) { return LineScanner(line).Words(); }

std::string QuoteText(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '$':
                quoted += "\\$";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace kelm
