// The arguments of a statement as it runs, and the handler that takes them:
// what the statement table and the handlers behind it share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace kelm
