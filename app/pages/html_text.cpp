#include "app/pages/html_text.h"

#include <cstdio>

namespace app {
namespace {

// Control characters (other than tab and line breaks) have no place in an
// HTML page; they are written as references, so that they stay visible to a
// reader of the source and never reach a terminal raw.
void AppendCharacter(std::string& out, char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte != 0x7F) || c == '\t' || c == '\n' || c == '\r') {
        out += c;
        return;
    }
    char reference[8];
    std::snprintf(reference, sizeof reference, "&#x%X;", byte);
    out += reference;
}

}  // namespace

std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: AppendCharacter(out, c);
        }
    }
    return out;
}

}  // namespace app
