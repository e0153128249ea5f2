#include "tests/browser/dom_scan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace browsercheck {
namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The named references a serializer writes; any other stays as it is.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> NamedReferences{{
    {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}}};

// Elements whose content is text up to their end tag, never elements.
constexpr std::array<std::string_view, 4> RawTextElements{"script", "style", "textarea", "title"};

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character a numeric reference body ("#38", "#x26") stands for; false
// when it is none.
bool DecodeNumeric(std::string_view body, std::string& out) {
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    unsigned code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code == 0 ||
        code > 0x10FFFF) {
        return false;
    }
    AppendUtf8(out, code);
    return true;
}

bool DecodeReference(std::string_view body, std::string& out) {
    if (!body.empty() && body[0] == '#') return DecodeNumeric(body, out);
    const auto named = std::find_if(NamedReferences.begin(), NamedReferences.end(),
                                    [&](const auto& reference) { return reference.first == body; });
    if (named == NamedReferences.end()) return false;
    out += named->second;
    return true;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

size_t SkipSpace(std::string_view html, size_t at) {
    while (at < html.size() && IsSpace(html[at])) ++at;
    return at;
}

// Where the text that ends with `end` stops, from `at`; the end of the
// input when it never comes.
size_t After(std::string_view html, size_t at, std::string_view end) {
    const size_t found = html.find(end, at);
    return found == std::string_view::npos ? html.size() : found + end.size();
}

// Past the end tag of a raw-text element, matched without regard to case.
size_t AfterRawText(std::string_view html, size_t at, std::string_view name) {
    const std::string endTag = "</" + std::string(name);
    const auto sameLetter = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    const auto found = std::search(html.begin() + static_cast<std::ptrdiff_t>(at), html.end(), endTag.begin(),
                                   endTag.end(), sameLetter);
    return found == html.end() ? html.size() : After(html, static_cast<size_t>(found - html.begin()), ">");
}

// One attribute value from `at` (at the character after '='); moves `at` past it.
std::string ReadValue(std::string_view html, size_t& at) {
    at = SkipSpace(html, at);
    if (at < html.size() && (html[at] == '"' || html[at] == '\'')) {
        const char quote = html[at];
        const size_t close = std::min(html.find(quote, at + 1), html.size());
        std::string value = DecodeEntities(html.substr(at + 1, close - at - 1));
        at = std::min(close + 1, html.size());
        return value;
    }
    const size_t start = at;
    while (at < html.size() && !IsSpace(html[at]) && html[at] != '>') ++at;
    return DecodeEntities(html.substr(start, at - start));
}

// The attributes of a start tag from `at` (after its name) up to '>'; moves
// `at` past the tag.
Attributes ReadAttributes(std::string_view html, size_t& at) {
    Attributes attributes;
    while (true) {
        at = SkipSpace(html, at);
        if (at >= html.size()) return attributes;
        if (html[at] == '>') {
            ++at;
            return attributes;
        }
        if (html[at] == '/') {
            ++at;
            continue;
        }
        const size_t start = at;
        while (at < html.size() && !IsSpace(html[at]) && html[at] != '=' && html[at] != '>' && html[at] != '/') ++at;
        std::string name = Lowered(html.substr(start, at - start));
        at = SkipSpace(html, at);
        std::string value;
        if (at < html.size() && html[at] == '=') value = ReadValue(html, ++at);
        attributes.emplace_back(std::move(name), std::move(value));
    }
}

const std::string* Find(const Attributes& attributes, std::string_view name) {
    for (const auto& [key, value] : attributes) {
        if (key == name) return &value;
    }
    return nullptr;
}

// What a scan has found so far, and the links open where it is.
struct Scan {
    PageDom page;
    std::vector<std::string> openLinks;  // the hrefs of the <a> elements not yet ended, innermost last
};

void RecordLink(const Attributes& attributes, Scan& scan) {
    const std::string* id = Find(attributes, "id");
    const std::string* name = Find(attributes, "name");
    if (name != nullptr && (id == nullptr || *id != *name)) ++scan.page.anchors[*name];
    const std::string* href = Find(attributes, "href");
    if (href != nullptr) {
        const std::string* target = Find(attributes, "target");
        scan.page.links.push_back({*href, target != nullptr ? *target : ""});
        if (!scan.openLinks.empty()) scan.page.nested.push_back({scan.openLinks.back(), *href});
    }
    scan.openLinks.push_back(href != nullptr ? *href : "");
}

void Record(const std::string& tag, const Attributes& attributes, Scan& scan) {
    if (const std::string* id = Find(attributes, "id")) ++scan.page.anchors[*id];
    if (tag == "a") RecordLink(attributes, scan);
}

// Past an end tag, a doctype or a processing instruction at `at`; an </a>
// ends the innermost open link.
size_t SkipOtherTag(std::string_view html, size_t at, Scan& scan) {
    const std::string_view rest = html.substr(at);
    if (rest.size() > 3 && (rest[2] == 'a' || rest[2] == 'A') && rest[1] == '/' &&
        (IsSpace(rest[3]) || rest[3] == '>') && !scan.openLinks.empty()) {
        scan.openLinks.pop_back();
    }
    return After(html, at + 1, ">");
}

// Reads the start tag at `at` (its '<'); moves `at` past it and past the
// content of a raw-text element.
void ReadStartTag(std::string_view html, size_t& at, Scan& scan) {
    size_t end = at + 1;
    while (end < html.size() && (std::isalnum(static_cast<unsigned char>(html[end])) || html[end] == '-' ||
                                 html[end] == ':')) {
        ++end;
    }
    const std::string tag = Lowered(html.substr(at + 1, end - at - 1));
    at = end;
    const Attributes attributes = ReadAttributes(html, at);
    Record(tag, attributes, scan);
    if (std::find(RawTextElements.begin(), RawTextElements.end(), tag) != RawTextElements.end()) {
        at = AfterRawText(html, at, tag);
    }
}

}  // namespace

std::string DecodeEntities(std::string_view text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t amp = text.find('&', at);
        if (amp == std::string_view::npos) break;
        out.append(text.substr(at, amp - at));
        const size_t semicolon = text.find(';', amp);
        if (semicolon != std::string_view::npos && DecodeReference(text.substr(amp + 1, semicolon - amp - 1), out)) {
            at = semicolon + 1;
        } else {
            out += '&';
            at = amp + 1;
        }
    }
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

PageDom ScanDom(std::string_view html) {
    Scan scan;
    size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = html.substr(at);
        if (rest.starts_with("<!--")) {
            at = After(html, at + 4, "-->");
        } else if (rest.size() > 1 && std::isalpha(static_cast<unsigned char>(rest[1]))) {
            ReadStartTag(html, at, scan);
        } else {
            at = SkipOtherTag(html, at, scan);
        }
    }
    return scan.page;
}

}  // namespace browsercheck
