/*
 * Reads a statement's arguments by index and checks the bounds in each method: past the end IsWord
 * answers false, From gives an empty list and Integer throws.
 */
#include "app/script/arguments.h"

#include "app/script/session.h"
#include "app/script/signature.h"

namespace kelm {

// Quoting turns a keyword into plain text: a quoted "none" is not the word none.
bool Arguments::IsWord(std::size_t index, std::string_view word) const {
    return index < words.size() && !quoted[index] && words[index] == word;
}

int Arguments::Integer(std::size_t index) const {
    int value = 0;
    if (index >= words.size() || !ParseInteger(words[index], &value)) {
        throw ScriptError("not a number: '" + (index < words.size() ? words[index] : std::string()) + "'");
    }
    return value;
}

std::vector<std::string> Arguments::From(std::size_t index) const {
    if (index >= words.size()) return {};
    return {words.begin() + static_cast<std::ptrdiff_t>(index), words.end()};
}

}  // namespace kelm
