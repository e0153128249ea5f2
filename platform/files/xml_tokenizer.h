// A pull tokenizer of the XML that document files are written in: the reader
// takes the file event by event, so that no tree of the whole file stands
// beside the document it builds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fileformat {

struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

// Reads XML in place: references, line ends and the whitespace of attribute
// values are decoded into the text's own bytes, and every name, value and
// text it gives is a view into them, valid while the text lives. It accepts
// and refuses what the host's XML parser (pugixml, with whitespace text kept,
// CDATA, references, line ends joined and the declaration read) does:
// comments, processing instructions and a document type are passed over,
// text outside every element is ignored, and an attribute may be given twice
// (the first counts). The text may hold no NUL byte; the end of the string
// ends the input.
class XmlTokenizer {
  public:
    enum class Token {
        Start,        // an element starts; an empty one is followed by its End
        End,          // the element (or declaration) started last and still open ends
        Text,         // text or a CDATA section inside an element
        Declaration,  // the XML declaration, with its attributes; an End follows (one left
                      // open by '>' gets more attributes after each processing instruction
                      // inside it, given as Declarations of the same offset)
        Finished,     // the end of a well-formed input
        Damaged,      // the input is not well-formed XML; nothing follows
    };

    explicit XmlTokenizer(std::string& text);

    Token Next();

    // The element or declaration just started, and its attributes.
    std::string_view Name() const { return name_; }
    const std::vector<XmlAttribute>& Attributes() const { return attributes_; }
    // The value of the first attribute of that name, nullopt when there is none.
    std::optional<std::string_view> Find(std::string_view attribute) const;
    // The text just read.
    std::string_view Text() const { return text_; }
    // Where the token's node starts in the text, as the host's XML parser
    // counts it: an element at its name, text at its first character.
    std::size_t Offset() const { return offset_; }
    // Elements open around the token; a Start counts its own element.
    std::size_t Depth() const { return open_.size(); }
    // After Damaged: what is wrong.
    const char* Fault() const { return fault_; }
    // Where the first character reference read so far stands that no text
    // may hold (NUL, a surrogate, beyond U+10FFFF). The text it gives is
    // still what the host's parser would make of it; the reader refuses it.
    std::optional<std::size_t> UnfitReference() const { return unfitReference_; }

  private:
    Token StartElement();
    Token EndElement();
    // These give nullopt for what is passed over.
    std::optional<Token> Question();
    Token DeclarationAttributes();
    Token Declared(bool closed);
    bool InDeclaration() const;
    Token Ended();
    std::optional<Token> Exclamation();
    std::optional<Token> DocumentType();
    std::optional<Token> Cdata();
    Token ContentText();
    // The attributes of a start tag up to its end; false when it is damaged.
    bool ReadAttributes(bool* empty);
    Token Damage(const char* fault);
    bool Refuse(const char* fault);  // Damage, for a part of a token

    char* at_;
    const char* begin_;
    std::vector<std::string_view> open_;  // names of the elements open, outermost first
    bool endPending_ = false;
    bool rootSeen_ = false;  // an element outside every other has started
    bool declarationOpen_ = false;  // the outermost node open is a declaration
    std::string_view declarationName_;
    std::size_t declarationOffset_ = 0;  // an empty element or a declaration was given; its End comes next
    std::string_view name_;
    std::vector<XmlAttribute> attributes_;
    std::string_view text_;
    std::size_t offset_ = 0;
    const char* fault_ = nullptr;
    std::optional<std::size_t> unfitReference_;
};

}  // namespace platform::fileformat
