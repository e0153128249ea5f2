// What every document and book file must be before its content is read:
// UTF-8, strictly decoded, without NUL; and how a fault in it is reported.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/files/file_format.h"

namespace platform::fileformat {
namespace {

struct Fault {
    std::size_t offset;
    std::string what;
};

std::string Hex(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        char text[4];
        std::snprintf(text, sizeof text, "%s%02X", out.empty() ? "" : " ", static_cast<unsigned char>(c));
        out += text;
    }
    return out;
}

// Other encodings show themselves by a byte-order mark or by NUL bytes
// between the characters of "<?xml".
std::optional<Fault> OtherEncoding(const std::string& content) {
    auto startsWith = [&](std::string_view prefix) { return std::string_view(content).substr(0, prefix.size()) == prefix; };
    using namespace std::string_view_literals;
    if (startsWith("\x00\x00\xFE\xFF"sv) || startsWith("\xFF\xFE\x00\x00"sv) || startsWith("\x00\x00\x00<"sv) ||
        startsWith("<\x00\x00\x00"sv))
        return Fault{0, "the file is in UTF-32; only UTF-8 files are read"};
    const bool bigEndian = startsWith("\x00<\x00"sv);
    const bool littleEndian = content.size() >= 4 && startsWith("<\x00"sv) && content[2] != 0 && content[3] == 0;
    if (startsWith("\xFE\xFF"sv) || startsWith("\xFF\xFE"sv) || bigEndian || littleEndian)
        return Fault{0, "the file is in UTF-16; only UTF-8 files are read"};
    return std::nullopt;
}

// The offset of the first byte from `at` on that is not ASCII or is NUL: most
// of a file is plain ASCII, which is passed over eight bytes at a time.
std::size_t SkipPlainAscii(const std::string& content, std::size_t at) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull, HighBits = 0x8080808080808080ull;
    for (; at + sizeof(std::uint64_t) <= content.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, content.data() + at, sizeof word);
        const bool hasZeroByte = ((word - Ones) & ~word & HighBits) != 0;
        if ((word & HighBits) != 0 || hasZeroByte) break;
    }
    while (at < content.size() && static_cast<unsigned char>(content[at]) - 1u < 0x7Fu) ++at;
    return at;
}

// The first place where the bytes are not strict UTF-8: no overlong forms
// (C0 80 would slip a NUL past every check), no surrogates, nothing beyond
// U+10FFFF, and no NUL, which cuts a text short.
std::optional<Fault> Utf8Fault(const std::string& content) {
    const std::size_t size = content.size();
    for (std::size_t i = 0; i < size;) {
        i = SkipPlainAscii(content, i);
        if (i == size) break;
        const auto lead = static_cast<unsigned char>(content[i]);
        if (lead == 0) return Fault{i, "the file holds a NUL byte"};
        const std::size_t extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
        const std::string_view bytes = std::string_view(content).substr(i, extra + 1);
        auto fault = [&](const std::string& what) { return Fault{i, "the file is not UTF-8: " + what + " (" + Hex(bytes) + ")"}; };
        if (extra == 0) return fault("a byte that starts no character");
        if (bytes.size() <= extra) return fault("a character cut off at the end");
        char32_t c = lead & (0x7F >> (extra + 1));
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[k]);
            if ((next & 0xC0) != 0x80) return fault("a character cut short");
            c = (c << 6) | (next & 0x3F);
        }
        constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        if (c < Smallest[extra]) return fault("an overlong form");
        if (c >= 0xD800 && c <= 0xDFFF) return fault("a UTF-16 surrogate");
        if (c > 0x10FFFF) return fault("a code beyond U+10FFFF");
        i += extra + 1;
    }
    return std::nullopt;
}

// The value of the character reference at `at` ("&#...;"), or nullopt when it
// is not one (the parser then keeps it as text).
std::optional<unsigned long> ReferenceAt(const std::string& content, std::size_t at) {
    std::size_t i = at + 2;
    const bool hex = i < content.size() && content[i] == 'x';
    if (hex) ++i;
    const std::size_t digits = i;
    unsigned long value = 0;
    for (; i < content.size() && std::isxdigit(static_cast<unsigned char>(content[i])); ++i) {
        const char c = content[i];
        if (!hex && !std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const unsigned long digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
        value = std::min(value * (hex ? 16 : 10) + digit, 0x110000UL);
    }
    if (i == digits || i >= content.size() || content[i] != ';') return std::nullopt;
    return value;
}

// What ends the comment or CDATA section that starts at `at`, else nullptr.
const char* SectionEnd(const std::string& content, std::size_t at) {
    if (content.compare(at, 4, "<!--") == 0) return "-->";
    if (content.compare(at, 9, "<![CDATA[") == 0) return "]]>";
    return nullptr;
}

// Whether eight bytes may hold a '&' or the start of "<!" (a '<' in the last
// byte counts, its '!' may follow in the next word). A byte found equal is
// never missed; a few others may be taken for one, which the caller sees.
bool MayHoldMarkup(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull, HighBits = 0x8080808080808080ull;
    auto zeroBytes = [](std::uint64_t x) { return (x - Ones) & ~x & HighBits; };
    const std::uint64_t ampersands = zeroBytes(word ^ (Ones * '&'));
    const std::uint64_t opens = zeroBytes(word ^ (Ones * '<'));
    const std::uint64_t bangs = zeroBytes(word ^ (Ones * '!'));
    return (ampersands | ((opens << 8) & bangs) | (opens >> 56)) != 0;
}

// The next '&' or "<!" from `at` on, or npos: the '<' of every tag is no
// markup here, so most of a file is passed over eight bytes at a time.
std::size_t NextMarkup(const std::string& content, std::size_t at) {
    while (at < content.size()) {
        std::uint64_t word;
        if (at + sizeof word <= content.size()) {
            std::memcpy(&word, content.data() + at, sizeof word);
            if (!MayHoldMarkup(word)) {
                at += sizeof word;
                continue;
            }
        }
        for (const std::size_t stop = std::min(at + sizeof word, content.size()); at < stop; ++at)
            if (content[at] == '&' || (content[at] == '<' && content[at + 1] == '!')) return at;
    }
    return std::string::npos;
}

// Character references to what no text may hold; comments and CDATA
// sections hold no references.
std::optional<Fault> ReferenceFault(const std::string& content) {
    for (std::size_t i = NextMarkup(content, 0); i != std::string::npos; i = NextMarkup(content, i + 1)) {
        if (const char* end = SectionEnd(content, i)) {
            i = content.find(end, i);
            if (i == std::string::npos) break;
            continue;
        }
        if (content.compare(i, 2, "&#") != 0) continue;
        const std::optional<unsigned long> value = ReferenceAt(content, i);
        if (!value) continue;
        if (*value == 0) return Fault{i, "a character reference to NUL, which no text may hold"};
        if (*value >= 0xD800 && *value <= 0xDFFF) return Fault{i, "a character reference to a UTF-16 surrogate"};
        if (*value > 0x10FFFF) return Fault{i, "a character reference beyond U+10FFFF"};
    }
    return std::nullopt;
}

int LineOf(const std::string& content, std::ptrdiff_t offset) {
    if (offset < 0) return 1;
    auto end = content.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(content.size()));
    return 1 + static_cast<int>(std::count(content.begin(), end, '\n'));
}

// Control bytes from the file would garble a terminal or a log.
std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        out += escaped;
    }
    return out;
}

std::string Message(const std::string& path, const std::string& content, std::ptrdiff_t offset, const std::string& where,
                    const std::string& fault) {
    return Printable(path + ":" + std::to_string(LineOf(content, offset)) + ": " +
                     (where.empty() ? "" : "in " + where + ": ") + fault);
}

bool SameKind(pugi::xml_node a, pugi::xml_node b) {
    return std::string_view(a.name()) == b.name() &&
           (std::string_view(a.name()) != "element" || std::string_view(a.attribute("tag").value()) == b.attribute("tag").value());
}

// An element by its tag, anything else by its name; numbered when siblings
// of its kind stand beside it.
std::string Segment(pugi::xml_node node) {
    std::string name = node.name();
    if (name == "element" && *node.attribute("tag").value()) name = node.attribute("tag").value();
    int position = 0, count = 0;
    for (pugi::xml_node sibling : node.parent().children()) {
        if (sibling.type() != pugi::node_element || !SameKind(sibling, node)) continue;
        ++count;
        if (sibling == node) position = count;
    }
    return count > 1 ? name + "[" + std::to_string(position) + "]" : name;
}

// The innermost element the parser had reached when it stopped.
pugi::xml_node LastOpened(const pugi::xml_document& xml) {
    pugi::xml_node node = xml.document_element();
    while (node.last_child().type() == pugi::node_element) node = node.last_child();
    return node;
}

std::string ElementPath(pugi::xml_node node) {
    if (node.type() != pugi::node_element) node = node.parent();
    std::vector<std::string> segments;
    for (; node.type() == pugi::node_element && node.parent().type() == pugi::node_element; node = node.parent()) {
        // Below a flow its elements say where; a flow is named for its own faults.
        if (std::string_view(node.name()) == "flow" && !segments.empty()) break;
        segments.push_back(Segment(node));
    }
    std::reverse(segments.begin(), segments.end());
    // The middle of a deep path says nothing the line does not.
    constexpr std::size_t Head = 4, Tail = 5;
    if (segments.size() > Head + Tail) {
        segments.erase(segments.begin() + Head, segments.end() - Tail);
        segments.insert(segments.begin() + Head, "...");
    }
    std::string path;
    for (const std::string& segment : segments) path += (path.empty() ? "" : "/") + segment;
    return path;
}

// The file's bytes as they were before the parse, which wrote into them: a
// fault is rare, so they are read again rather than kept beside the tree.
std::string OriginalContent(const std::string& path) {
    std::string content, error;
    if (!ReadWholeFile(path, &content, &error)) return "";
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) content.erase(0, 3);
    return content;
}

// "FILE:LINE: in PATH: fault" for a fault at a node of the file parsed from
// `path`.
std::string FaultAtNode(const std::string& path, pugi::xml_node node, const std::string& fault) {
    const std::string content = OriginalContent(path);
    std::ptrdiff_t offset = node.offset_debug();
    // Text is at fault where it stops being the whitespace between tags.
    if (node.type() == pugi::node_pcdata && offset >= 0)
        offset = static_cast<std::ptrdiff_t>(
            std::min(content.find_first_not_of(" \t\r\n", static_cast<std::size_t>(offset)), content.size()));
    return Message(path, content, offset, ElementPath(node), fault);
}

}  // namespace

bool IsUtf8EncodingName(std::string_view encoding) {
    std::string name(encoding);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name.empty() || name == "UTF-8" || name == "UTF8" || name == "US-ASCII" || name == "ASCII";
}

bool CheckFile(const std::string& path, std::string& content, std::string* error) {
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) content.erase(0, 3);
    std::optional<Fault> fault = OtherEncoding(content);
    if (!fault) fault = Utf8Fault(content);
    if (!fault) fault = ReferenceFault(content);
    if (fault) *error = Message(path, content, static_cast<std::ptrdiff_t>(fault->offset), "", fault->what);
    return !fault;
}

namespace {

// Checks the content of a document or book file and parses it into `xml`, in
// place, with pugixml; false with the message of the first fault, as the
// reader names it.
bool ParseFile(const std::string& path, std::string& content, pugi::xml_document& xml, std::string* error) {
    if (!CheckFile(path, content, error)) return false;
    constexpr unsigned Options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration;
    // In place: the tree's text points into `content`, so the file is held once.
    pugi::xml_parse_result parsed = xml.load_buffer_inplace(content.data(), content.size(), Options, pugi::encoding_utf8);
    if (!parsed) {
        *error = Message(path, OriginalContent(path), parsed.offset, ElementPath(LastOpened(xml)),
                         std::string("damaged file: ") + parsed.description());
        return false;
    }
    pugi::xml_node declaration = xml.child("xml");
    if (declaration.type() == pugi::node_declaration && !IsUtf8EncodingName(declaration.attribute("encoding").value())) {
        *error = Message(path, OriginalContent(path), declaration.offset_debug(), "",
                         "the file declares the encoding " + std::string(declaration.attribute("encoding").value()) +
                             "; only UTF-8 files are read");
        return false;
    }
    return true;
}

}  // namespace

// A fault is rare, and its place names the element by its position among
// its siblings, later ones too: the file is parsed again, whole, to find it.
std::string FaultAt(const std::string& path, std::size_t offset, const std::string& fault) {
    std::string content = OriginalContent(path), error;
    pugi::xml_document xml;
    if (!ParseFile(path, content, xml, &error)) return error;
    const auto at = static_cast<std::ptrdiff_t>(offset);
    pugi::xml_node node = xml.find_node([at](pugi::xml_node candidate) { return candidate.offset_debug() == at; });
    return FaultAtNode(path, node, fault);
}

std::string FaultAtByte(const std::string& path, std::size_t offset, const std::string& fault) {
    return Message(path, OriginalContent(path), static_cast<std::ptrdiff_t>(offset), "", fault);
}

std::string DamageAt(const std::string& path, std::size_t offset, const std::string& fault) {
    std::string content = OriginalContent(path), error;
    pugi::xml_document xml;
    if (!ParseFile(path, content, xml, &error)) return error;
    return Message(path, OriginalContent(path), static_cast<std::ptrdiff_t>(offset), "", "damaged file: " + fault);
}

bool IsUrl(const std::string& path) {
    // scheme ":" with a scheme of two characters or more, so that no file
    // name is taken for one by a single letter before a colon.
    const std::size_t colon = path.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(path[0]))) return false;
    return std::all_of(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(colon), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

}  // namespace platform::fileformat
