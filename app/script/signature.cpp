/*
 * Checks the arguments of a statement against the signature text from its usage line, so that
 * usage and check cannot drift apart. ParseSignature cuts the text into groups of items, and
 * MatchSignature walks groups and tokens side by side without going back, returning the first
 * misfit as a message. It works on tokens as written, before ${...} is filled in.
 */
#include "app/script/signature.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace kelm {
namespace {

struct SignatureItem {
    enum Kind { Word, Choice, Placeholder, Integer } kind = Placeholder;
    std::vector<std::string> words;  // Word, Choice: the words allowed; else the shown name
    bool repeated = false;
};

// A required word makes a group of its own; a bracketed part is one group with as many items as it
// has words.
struct SignatureGroup {
    bool optional = false;
    std::vector<SignatureItem> items;
};

// True for text without the letters a to z, so digits, quotes and signs pass as well: "TEXT" with
// its quotes still on counts as a name.
bool IsUpperName(const std::string& text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::vector<std::string> SplitChoice(const std::string& text) {
    std::vector<std::string> words;
    std::stringstream in(text);
    for (std::string word; std::getline(in, word, '|');) words.push_back(word);
    return words;
}

SignatureItem ParseItem(std::string text) {
    SignatureItem item;
    // The dots come off before the quotes and the choice are looked at, so "ACTION..." is then
    // read as the plain name ACTION.
    if (text.size() > 3 && text.ends_with("...")) {
        item.repeated = true;
        text.resize(text.size() - 3);
    }
    if (text.size() > 1 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    const std::vector<std::string> alternatives = SplitChoice(text);
    if (alternatives.size() > 1) {
        // A choice that offers a placeholder ("TEXT"|cancel) takes any word;
        // its handler tells the alternatives apart.
        const bool open = std::any_of(alternatives.begin(), alternatives.end(), IsUpperName);
        item.kind = open ? SignatureItem::Placeholder : SignatureItem::Choice;
        item.words = open ? std::vector<std::string>{text} : alternatives;
    } else if (IsUpperName(text)) {
        item.kind =
            (text == "N" || text == "V" || text == "COUNT") ? SignatureItem::Integer : SignatureItem::Placeholder;
        item.words = {text};
    } else {
        item.kind = SignatureItem::Word;
        item.words = {text};
    }
    return item;
}

// Signatures are split at spaces, so brackets are recognised at the ends of words. "PATH [as
// NAME]" gives a required group with PATH and an optional one with as and NAME.
std::vector<SignatureGroup> ParseSignature(const std::string& signature) {
    std::vector<SignatureGroup> groups;
    bool inOptional = false;
    std::stringstream in(signature);
    for (std::string word; in >> word;) {
        const bool opens = word.front() == '[';
        const bool closes = word.back() == ']';
        if (opens) word.erase(0, 1);
        if (closes) word.pop_back();
        if (opens || !inOptional) groups.push_back({opens, {}});
        groups.back().items.push_back(ParseItem(word));
        // Stays true from "[as" until "NAME]"; a word such as "[discard]" opens and closes at once
        // and leaves it false.
        inOptional = opens ? !closes : inOptional && !closes;
    }
    return groups;
}

std::string Shown(const SignatureItem& item) {
    std::string shown;
    for (const std::string& word : item.words) shown += (shown.empty() ? "" : "|") + word;
    return shown;
}

// Empty when the token fits the item.
std::string MatchItem(const SignatureItem& item, const Token& token) {
    const std::string text = token.Literal();
    switch (item.kind) {
        case SignatureItem::Word:
        case SignatureItem::Choice:
            // A quoted string does not match a fixed word, even when it is spelled the same.
            if (!token.quoted && std::find(item.words.begin(), item.words.end(), text) != item.words.end()) return "";
            return "expected " + Shown(item) + ", found '" + text + "'";
        case SignatureItem::Integer: {
            int ignored = 0;
            // An argument with an expansion has no value yet when the script is read, so it is let
            // through here.
            if (token.HasExpansions() || ParseInteger(text, &ignored)) return "";
            return "expected a number for " + Shown(item) + ", found '" + text + "'";
        }
        case SignatureItem::Placeholder:
            return "";
    }
    return "";
}

}  // namespace

bool ParseInteger(const std::string& text, int* value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, *value);
    // The whole text must be used up: "12x" fails although 12 has been stored in value by then, so
    // value counts only when the result is true. A number too large for int fails, and so does a
    // leading plus sign.
    return !text.empty() && error == std::errc() && stop == end;
}

std::string MatchSignature(const std::string& signature, const std::vector<Token>& args) {
    std::size_t at = 0;
    for (const SignatureGroup& group : ParseSignature(signature)) {
        // Optional groups are filled from the left, so the first one that finds no argument ends
        // the matching. Once a group has begun it must be complete: "open a.fm as" reports that
        // NAME is missing.
        if (group.optional && at == args.size()) break;
        for (const SignatureItem& item : group.items) {
            if (at == args.size()) {
                if (item.repeated && group.optional) break;
                return "missing " + Shown(item);
            }
            // A repeated item takes at least one argument and then the rest of the line, leaving
            // none for items after it.
            do {
                if (std::string fault = MatchItem(item, args[at]); !fault.empty()) return fault;
                ++at;
            } while (item.repeated && at < args.size());
        }
    }
    if (at < args.size()) return "unexpected '" + args[at].Literal() + "'";
    return "";
}

}  // namespace kelm
