// The document reader's tokenizer tokenizerst pugixml, which the host read its
// files with before and still reads its other XML with: for any text without
// NUL, both accept it or both refuse it, and what both accept gives the same
// elements, attributes, texts and places, in the same order.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "platform/files/xml_tokenizer.h"

namespace {

using platform::fileformat::XmlTokenizer;

void Require(bool holds) {
    if (!holds) std::abort();
}

struct Description {
    // One line per event, as the tokenizer gives them: "S name offset",
    // "A name=value", "T offset text", "D name offset" and "E".
    std::string events;
    // The attributes of each declaration, by its offset: a declaration left
    // open gets more of them later on.
    std::map<std::size_t, std::string> declarations;
    bool operator==(const Description&) const = default;
};

std::string AttributeLine(std::string_view name, std::string_view value) {
    return "A " + std::string(name) + "=" + std::string(value) + "\n";
}

void Describe(pugi::xml_node node, bool topLevel, Description& out) {
    switch (node.type()) {
        case pugi::node_element:
        case pugi::node_declaration: {
            const bool element = node.type() == pugi::node_element;
            const auto offset = static_cast<std::size_t>(node.offset_debug());
            out.events += (element ? "S " : "D ") + std::string(node.name()) + " " + std::to_string(offset) + "\n";
            if (!element) out.declarations[offset];
            for (pugi::xml_attribute attribute : node.attributes())
                (element ? out.events : out.declarations[offset]) += AttributeLine(attribute.name(), attribute.value());
            for (pugi::xml_node child : node.children()) Describe(child, false, out);
            out.events += "E\n";
            break;
        }
        case pugi::node_pcdata:
        case pugi::node_cdata:
            if (!topLevel) out.events += "T " + std::to_string(node.offset_debug()) + " " + node.value() + "\n";
            break;
        default:
            break;
    }
}

// The same from the tokenizer; false when it finds the text damaged.
bool Tokenize(std::string text, Description& out) {
    XmlTokenizer tokenizer(text);
    for (;;) {
        const XmlTokenizer::Token token = tokenizer.Next();
        const std::string offset = std::to_string(tokenizer.Offset());
        switch (token) {
            case XmlTokenizer::Token::Start:
                out.events += "S " + std::string(tokenizer.Name()) + " " + offset + "\n";
                for (const auto& attribute : tokenizer.Attributes())
                    out.events += AttributeLine(attribute.name, attribute.value);
                break;
            case XmlTokenizer::Token::Declaration: {
                const bool more = out.declarations.count(tokenizer.Offset()) != 0;
                std::string& attributes = out.declarations[tokenizer.Offset()];
                if (!more) out.events += "D " + std::string(tokenizer.Name()) + " " + offset + "\n";
                for (const auto& attribute : tokenizer.Attributes()) attributes += AttributeLine(attribute.name, attribute.value);
                break;
            }
            case XmlTokenizer::Token::End:
                out.events += "E\n";
                break;
            case XmlTokenizer::Token::Text:
                out.events += "T " + offset + " " + std::string(tokenizer.Text()) + "\n";
                break;
            case XmlTokenizer::Token::Finished:
                return true;
            case XmlTokenizer::Token::Damaged:
                return false;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos) return 0;
    std::string parsed = text;
    pugi::xml_document xml;
    constexpr unsigned Options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration;
    const bool accepted = parsed.empty() ? false
                                         : static_cast<bool>(xml.load_buffer_inplace(parsed.data(), parsed.size(), Options,
                                                                                     pugi::encoding_utf8));
    Description expected, got;
    if (accepted)
        for (pugi::xml_node child : xml.children()) Describe(child, true, expected);
    const bool tokenized = Tokenize(text, got);
    Require(accepted == tokenized);
    if (accepted) Require(expected == got);
    return 0;
}
