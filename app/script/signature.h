// The argument signatures of statements, as shown in their usage lines:
//   NAME            any word or string
//   N, V, COUNT     an integer (checked when the script is read)
//   start|end       one of these words
//   as              this word
//   [as NAME]       an optional group (optional groups come last)
//   VALUE...        one or more; [VALUE...] zero or more
#pragma once

#include <string>
#include <vector>

#include "app/script/lexer.h"

namespace kelm {

// Empty when the arguments fit the signature, else what is wrong.
std::string MatchSignature(const std::string& signature, const std::vector<Token>& args);

// True for a whole decimal integer, with an optional minus sign.
bool ParseInteger(const std::string& text, int* value);

}  // namespace kelm
