// What reading any file of the format takes: the faults of its content and
// of its XML, the steps through its tokens, and the frame of a whole file
// (its encoding, its one root, the first fault named).
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/file_format.h"
#include "platform/files/file_format_names.h"
#include "platform/files/xml_tokenizer.h"

namespace platform::fileformat::reading {

using Token = XmlTokenizer::Token;

// A fault of the file's content, at the node where it lies: the offset of an
// element's name or of a text's first character, as the tokenizer gives it.
struct FormatError : std::runtime_error {
    FormatError(std::size_t at, const std::string& message) : std::runtime_error(message), offset(at) {}
    std::size_t offset;
};

// The XML itself is damaged; the tokenizer says where.
struct Damaged {};

[[noreturn]] inline void Fail(std::size_t at, const std::string& message) { throw FormatError(at, message); }

inline bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; });
}

inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

inline Token NextToken(XmlTokenizer& xml) {
    const Token token = xml.Next();
    if (token == Token::Damaged) throw Damaged{};
    return token;
}

// Passes over the rest of the element whose start (or content) was read last.
inline void SkipElement(XmlTokenizer& xml) {
    const std::size_t depth = xml.Depth();
    while (NextToken(xml) != Token::End || xml.Depth() >= depth) {}
}

// What stands in the way of opening a well-formed file, in the order they
// are named: a declaration of another encoding, then the first fault of the
// content.
struct FileFaults {
    std::optional<FormatError> encoding;
    std::optional<FormatError> content;
};

// The first node at the top of a file named "xml" decides: when it is the
// declaration, its first "encoding" must name UTF-8. (A declaration left
// open gives more of its attributes later, under the same offset.)
class EncodingCheck {
  public:
    void Element(std::string_view name) {
        if (name == "xml" && !decided_) decided_ = true;
    }
    void Declaration(const XmlTokenizer& xml, FileFaults& faults) {
        if (!decided_) decided_ = true, declaration_ = xml.Offset();
        if (declaration_ != xml.Offset() || named_) return;
        const std::optional<std::string_view> encoding = xml.Find("encoding");
        if (!encoding) return;
        named_ = true;
        if (!IsUtf8EncodingName(*encoding))
            faults.encoding.emplace(xml.Offset(), "the file declares the encoding " + std::string(*encoding) +
                                                      "; only UTF-8 files are read");
    }

  private:
    bool decided_ = false;
    std::optional<std::size_t> declaration_;
    bool named_ = false;  // the declaration's encoding was seen
};

// Reads a whole file: its first element, which must be <root>, with
// `readRoot`; everything else at the top is passed over. A fault of the
// content does not end the reading, so that a damaged rest of the file, or
// a declaration of another encoding after it, is still named first. False
// when the XML is damaged.
template <class ReadRoot>
bool ReadTopLevel(XmlTokenizer& xml, std::string_view root, const ReadRoot& readRoot, FileFaults& faults) {
    EncodingCheck encoding;
    bool rootSeen = false;
    try {
        for (Token token = NextToken(xml); token != Token::Finished; token = NextToken(xml)) {
            if (token == Token::Declaration) encoding.Declaration(xml, faults);
            if (token != Token::Start || xml.Depth() != 1) continue;
            encoding.Element(xml.Name());
            if (std::exchange(rootSeen, true)) {
                SkipElement(xml);
            } else if (xml.Name() != root) {
                faults.content.emplace(xml.Offset(), "not a " + std::string(root) + " file (its root is <" +
                                                         std::string(xml.Name()) + ">, not <" + std::string(root) + ">)");
                SkipElement(xml);
            } else {
                try {
                    readRoot();
                } catch (const FormatError& fault) {
                    faults.content = fault;
                    while (xml.Depth() > 0) SkipElement(xml);
                }
            }
        }
    } catch (const Damaged&) {
        return false;
    }
    return true;
}

// Reads the file at `path` with `readRoot` (see ReadTopLevel); false with the
// message of the first fault.
template <class ReadRoot>
bool ReadFile(const std::string& path, XmlTokenizer& xml, std::string_view root, const ReadRoot& readRoot,
              std::string* error) {
    FileFaults faults;
    if (!ReadTopLevel(xml, root, readRoot, faults)) {
        *error = DamageAt(path, xml.Offset(), xml.Fault());
        return false;
    }
    // The checks before reading find the references of text and values, but
    // one in a value after a "<!" that only looks like a comment or CDATA
    // section is met here first.
    if (!faults.encoding && xml.UnfitReference()) {
        *error = FaultAtByte(path, *xml.UnfitReference(),
                             "a character reference to what no text may hold (NUL, a UTF-16 surrogate or a value "
                             "beyond U+10FFFF)");
        return false;
    }
    if (const std::optional<FormatError>& fault = faults.encoding ? faults.encoding : faults.content) {
        *error = FaultAt(path, fault->offset, fault->what());
        return false;
    }
    return true;
}

}  // namespace platform::fileformat::reading
