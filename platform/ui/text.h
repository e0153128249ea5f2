// Small text helpers of the user-interface side of the host.
#pragma once

#include <string>

namespace platform::ui {

// ASCII letters compared without regard to case.
bool EqualNoCase(const std::string& a, const std::string& b);

// The text on one line: each line break written as the two characters "\n",
// so that a transcript keeps one line per interaction.
std::string OneLine(const std::string& text);

// The text on one line, in double quotes.
std::string Quoted(const std::string& text);

// A short name for a text in error messages: its non-empty lines joined by
// " / ", cut after `limit` characters.
std::string Summary(const std::string& text, std::size_t limit = 160);

}  // namespace platform::ui
