#include "platform/ui/text.h"

#include <cctype>
#include <sstream>

namespace platform::ui {

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    return line;
}

std::string Quoted(const std::string& text) {
    std::string quoted(1, '"');
    quoted += OneLine(text);
    quoted += '"';
    return quoted;
}

std::string Summary(const std::string& text, std::size_t limit) {
    std::istringstream lines(text);
    std::string line, summary;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!summary.empty()) summary += " / ";
        summary += line;
    }
    if (summary.size() <= limit) return summary;
    // Never cut a UTF-8 sequence in two.
    while (limit > 0 && (static_cast<unsigned char>(summary[limit]) & 0xC0) == 0x80) --limit;
    summary = summary.substr(0, limit) + "...";
    return summary;
}

}  // namespace platform::ui
