#include "platform/files/xml_tokenizer.h"

#include <algorithm>
#include <cstdint>

namespace platform::fileformat {
namespace {

// What each byte is to the tokenizer, looked up once per byte.
enum ByteClass : std::uint8_t {
    NameStart = 1,     // a letter, '_', ':' or any byte beyond ASCII
    NamePart = 2,      // those, digits, '-' and '.'
    Space = 4,         // ' ', tab, line feed, carriage return
    TextStop = 8,      // what ends plain text: '<', '&', carriage return, NUL
    ValueStop = 16,    // what ends a plain attribute value: quotes, '&', whitespace but ' ', NUL
};

struct ByteClasses {
    std::uint8_t of[256] = {};
    constexpr ByteClasses() {
        for (int c = 0; c < 256; ++c) {
            const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
            if (letter || c == '_' || c == ':' || c >= 0x80) of[c] |= NameStart | NamePart;
            if ((c >= '0' && c <= '9') || c == '-' || c == '.') of[c] |= NamePart;
        }
        for (unsigned char c : {' ', '\t', '\n', '\r'}) of[c] |= Space;
        for (unsigned char c : {'<', '&', '\r', '\0'}) of[c] |= TextStop;
        for (unsigned char c : {'"', '\'', '&', '\t', '\n', '\r', '\0'}) of[c] |= ValueStop;
    }
};
constexpr ByteClasses byteClasses;

bool Is(char c, ByteClass kind) { return (byteClasses.of[static_cast<unsigned char>(c)] & kind) != 0; }

bool IsSpace(char c) { return Is(c, Space); }
bool StartsName(char c) { return Is(c, NameStart); }

char* Skip(char* at, ByteClass kind) {
    while (Is(*at, kind)) ++at;
    return at;
}

char* SkipUntil(char* at, ByteClass stop) {
    while (!Is(*at, stop)) ++at;
    return at;
}

char* SkipSpace(char* at) { return Skip(at, Space); }
char* SkipName(char* at) { return Skip(at, NamePart); }

// Whether the text at `at` begins with `prefix`; the NUL that ends the text
// differs from every character of a prefix, so nothing is read beyond it.
bool StartsWith(const char* at, std::string_view prefix) {
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (at[i] != prefix[i]) return false;
    return true;
}

// The first place from `at` on where `end` starts, or the terminating NUL.
char* FindFrom(char* at, std::string_view end) {
    while (*at && !StartsWith(at, end)) ++at;
    return at;
}

char* EncodeUtf8(char* out, std::uint32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

constexpr std::uint32_t MaxCodePoint = 0x10FFFF;

// NUL, UTF-16 surrogates and values beyond Unicode are no characters of text.
bool FitsText(std::uint32_t code) { return code != 0 && (code < 0xD800 || code > 0xDFFF) && code <= MaxCodePoint; }

// Decoding writes at `out`, never ahead of where it reads (`in`).
struct Decoding {
    char* in;
    char* out;
    bool nul = false;  // a reference stood for NUL, where the text ends
    const char* unfit = nullptr;  // the first reference to what no text may hold
    void Keep(char c) {
        *out++ = c;
        ++in;
    }
    void Copy(char* upTo) {
        if (out == in)  // nothing decoded so far: the bytes stay where they are
            out = in = upTo;
        else
            while (in < upTo) *out++ = *in++;
    }
};

// A character reference "&#...;" at `d.in`; anything else is kept as written
// up to the first character that does not fit.
void DecodeNumericReference(Decoding& d) {
    const bool hex = d.in[2] == 'x';
    char* digit = d.in + (hex ? 3 : 2);
    std::uint32_t code = 0;
    std::uint32_t saturated = 0;  // the value itself, which `code` wraps round as the host's parser does
    for (;; ++digit) {
        const char c = *digit;
        std::uint32_t value;
        if (static_cast<unsigned char>(c - '0') < 10u)
            value = static_cast<std::uint32_t>(c - '0');
        else if (hex && static_cast<unsigned char>((c | 0x20) - 'a') < 6u)
            value = static_cast<std::uint32_t>((c | 0x20) - 'a' + 10);
        else
            break;
        code = code * (hex ? 16 : 10) + value;
        saturated = std::min<std::uint32_t>(saturated * (hex ? 16 : 10) + value, MaxCodePoint + 1);
    }
    if (*digit != ';' || digit == d.in + (hex ? 3 : 2)) return d.Copy(digit);
    d.nul = d.nul || code == 0;
    if (!d.unfit && !FitsText(saturated)) d.unfit = d.in;
    d.out = EncodeUtf8(d.out, code);
    d.in = digit + 1;
}

// A reference at `d.in` ('&'): a named one of the five, a character
// reference, or text kept as written up to where it stops being one.
void DecodeReference(Decoding& d) {
    if (d.in[1] == '#') return DecodeNumericReference(d);
    struct Named {
        std::string_view name;
        char character;
    };
    static constexpr Named Names[] = {{"amp;", '&'}, {"apos;", '\''}, {"gt;", '>'}, {"lt;", '<'}, {"quot;", '"'}};
    std::size_t longest = 0;
    for (const Named& named : Names) {
        std::size_t same = 0;
        while (same < named.name.size() && d.in[1 + same] == named.name[same]) ++same;
        if (same == named.name.size()) {
            *d.out++ = named.character;
            d.in += 1 + same;
            return;
        }
        longest = std::max(longest, same);
    }
    d.Copy(d.in + 1 + longest);
}

// A raw carriage return, alone or before a line feed, is one `newline`.
void DecodeLineEnd(Decoding& d, char newline) {
    *d.out++ = newline;
    d.in += d.in[1] == '\n' ? 2 : 1;
}

// The first unfit reference of the input, counted from `origin`.
void NoteUnfit(const Decoding& d, const char* origin, std::optional<std::size_t>& first) {
    if (d.unfit && !first) first = static_cast<std::size_t>(d.unfit - origin);
}

std::string_view Decoded(char* begin, const Decoding& d) {
    std::string_view text(begin, static_cast<std::size_t>(d.out - begin));
    return d.nul ? text.substr(0, text.find('\0')) : text;
}

}  // namespace

XmlTokenizer::XmlTokenizer(std::string& text) : at_(text.data()), begin_(text.data()) {}

std::optional<std::string_view> XmlTokenizer::Find(std::string_view attribute) const {
    for (const XmlAttribute& entry : attributes_)
        if (entry.name == attribute) return entry.value;
    return std::nullopt;
}

XmlTokenizer::Token XmlTokenizer::Next() {
    if (fault_) return Token::Damaged;
    if (endPending_) {
        endPending_ = false;
        return Ended();
    }
    for (;;) {
        if (*at_ == 0) {
            if (!open_.empty()) return Damage("Start-end tags mismatch");
            return rootSeen_ ? Token::Finished : Damage("No document element found");
        }
        if (*at_ != '<') {
            if (!open_.empty()) return ContentText();
            // Text outside every element is passed over.
            while (*at_ && *at_ != '<') ++at_;
            continue;
        }
        ++at_;
        if (StartsName(*at_)) return StartElement();
        if (*at_ == '/') return EndElement();
        if (*at_ == '?') {
            if (const std::optional<Token> token = Question()) return *token;
            continue;
        }
        if (*at_ == '!') {
            if (const std::optional<Token> token = Exclamation()) return *token;
            continue;
        }
        return Damage("Could not determine tag type");
    }
}

XmlTokenizer::Token XmlTokenizer::Damage(const char* fault) {
    fault_ = fault;
    offset_ = static_cast<std::size_t>(at_ - begin_);
    return Token::Damaged;
}

bool XmlTokenizer::Refuse(const char* fault) {
    Damage(fault);
    return false;
}

XmlTokenizer::Token XmlTokenizer::StartElement() {
    char* name = at_;
    at_ = SkipName(at_);
    name_ = std::string_view(name, static_cast<std::size_t>(at_ - name));
    offset_ = static_cast<std::size_t>(name - begin_);
    attributes_.clear();
    rootSeen_ = rootSeen_ || open_.empty();
    open_.push_back(name_);
    bool empty = false;
    if (*at_ == '>') {
        ++at_;
    } else if (*at_ == '/') {
        if (at_[1] != '>') return Damage("Error parsing start element tag");
        at_ += 2;
        empty = true;
    } else if (!IsSpace(*at_)) {
        return Damage("Error parsing start element tag");
    } else if (!ReadAttributes(&empty)) {
        return Token::Damaged;
    }
    endPending_ = empty;
    return Token::Start;
}

bool XmlTokenizer::ReadAttributes(bool* empty) {
    for (;;) {
        at_ = SkipSpace(at_);
        if (*at_ == '/') {
            if (at_[1] != '>') return Refuse("Error parsing start element tag");
            at_ += 2;
            *empty = true;
            return true;
        }
        if (*at_ == '>') {
            ++at_;
            return true;
        }
        if (!StartsName(*at_)) return Refuse("Error parsing start element tag");
        char* name = at_;
        at_ = SkipName(at_);
        std::string_view attributeName(name, static_cast<std::size_t>(at_ - name));
        at_ = SkipSpace(at_);
        if (*at_ != '=') return Refuse("Error parsing element attribute");
        at_ = SkipSpace(at_ + 1);
        const char quote = *at_;
        if (quote != '"' && quote != '\'') return Refuse("Error parsing element attribute");
        char* value = ++at_;
        Decoding d{value, value};
        for (d.Copy(SkipUntil(d.in, ValueStop)); *d.in != quote; d.Copy(SkipUntil(d.in, ValueStop))) {
            if (*d.in == 0) return Refuse("Error parsing element attribute");
            if (*d.in == '&')
                DecodeReference(d);
            else if (*d.in == '\r')
                DecodeLineEnd(d, ' ');
            else  // a tab, a line feed or the other quote
                d.Keep(IsSpace(*d.in) ? ' ' : *d.in);
        }
        at_ = d.in + 1;
        NoteUnfit(d, begin_, unfitReference_);
        attributes_.push_back(XmlAttribute{attributeName, Decoded(value, d)});
        // Attributes are set apart by whitespace.
        if (StartsName(*at_)) return Refuse("Error parsing element attribute");
    }
}

XmlTokenizer::Token XmlTokenizer::EndElement() {
    char* name = ++at_;
    at_ = SkipName(at_);
    if (open_.empty() || std::string_view(name, static_cast<std::size_t>(at_ - name)) != open_.back()) {
        at_ = name;
        return Damage("Start-end tags mismatch");
    }
    at_ = SkipSpace(at_);
    if (*at_ != '>') return Damage("Error parsing end element tag");
    ++at_;
    return Ended();
}

XmlTokenizer::Token XmlTokenizer::Ended() {
    open_.pop_back();
    if (open_.empty()) declarationOpen_ = false;
    return Token::End;
}

// After "<?": the XML declaration, whose attributes are read as an element's,
// or a processing instruction, passed over (nullopt: nothing to give).
std::optional<XmlTokenizer::Token> XmlTokenizer::Question() {
    char* target = ++at_;
    if (!StartsName(*at_)) return Damage("Error parsing document declaration/processing instruction");
    at_ = SkipName(at_);
    if (*at_ == 0) return Damage("Error parsing document declaration/processing instruction");
    const bool declaration = at_ - target == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
                             (target[2] | 0x20) == 'l';
    if (!declaration) {
        at_ = FindFrom(at_, "?>");
        if (*at_ == 0) return Damage("Error parsing document declaration/processing instruction");
        at_ += 2;
        // Inside a declaration left open, more of its attributes follow.
        if (InDeclaration()) return DeclarationAttributes();
        return std::nullopt;
    }
    if (!open_.empty()) return Damage("Error parsing document declaration/processing instruction");
    declarationName_ = std::string_view(target, 3);
    declarationOffset_ = static_cast<std::size_t>(target - begin_);
    open_.push_back(declarationName_);
    const char after = *at_++;
    if (after == '?') {
        if (*at_ != '>') return Damage("Error parsing document declaration/processing instruction");
        ++at_;
        attributes_.clear();
        return Declared(true);
    }
    if (!IsSpace(after)) return Damage("Error parsing document declaration/processing instruction");
    at_ = SkipSpace(at_);
    char* end = FindFrom(at_, "?>");
    if (*end == 0) return Damage("Error parsing document declaration/processing instruction");
    // The declaration's attributes end as an empty element's tag does.
    *end = '/';
    return DeclarationAttributes();
}

XmlTokenizer::Token XmlTokenizer::DeclarationAttributes() {
    attributes_.clear();
    bool empty = false;
    if (!ReadAttributes(&empty)) return Token::Damaged;
    return Declared(empty);
}

// A declaration whose attributes end in '>' rather than "?>" stays open, as
// an element would, until "</xml>".
XmlTokenizer::Token XmlTokenizer::Declared(bool closed) {
    name_ = declarationName_;
    offset_ = declarationOffset_;
    endPending_ = closed;
    declarationOpen_ = !closed;
    return Token::Declaration;
}

bool XmlTokenizer::InDeclaration() const { return declarationOpen_ && open_.size() == 1; }

// After "<!": a comment, a CDATA section or a document type.
std::optional<XmlTokenizer::Token> XmlTokenizer::Exclamation() {
    ++at_;
    if (at_[0] == '-') {
        if (at_[1] != '-') return ++at_, Damage("Error parsing comment");
        at_ = FindFrom(at_ + 2, "-->");
        if (*at_ == 0) return Damage("Error parsing comment");
        at_ += 3;
        return std::nullopt;
    }
    if (at_[0] == '[') {
        if (!StartsWith(at_, "[CDATA["))
            return Damage("Error parsing CDATA section");
        at_ += 7;
        return Cdata();
    }
    if (StartsWith(at_, "DOCTYPE")) return DocumentType();
    return Damage("Could not determine tag type");
}

std::optional<XmlTokenizer::Token> XmlTokenizer::Cdata() {
    char* value = at_;
    Decoding d{value, value};
    for (;;) {
        if (*d.in == 0) return Damage("Error parsing CDATA section");
        if (d.in[0] == ']' && d.in[1] == ']' && d.in[2] == '>') break;
        if (*d.in == '\r')
            DecodeLineEnd(d, '\n');
        else
            d.Keep(*d.in);
    }
    at_ = d.in + 3;
    if (open_.empty()) return std::nullopt;
    text_ = std::string_view(value, static_cast<std::size_t>(d.out - value));
    offset_ = static_cast<std::size_t>(value - begin_);
    return Token::Text;
}

// A document type, at "DOCTYPE", is passed over: its groups in brackets and
// angle brackets, quoted strings, comments and processing instructions, and
// ignored sections "<![ ... ]]>" in one another.
std::optional<XmlTokenizer::Token> XmlTokenizer::DocumentType() {
    if (!open_.empty()) return Damage("Error parsing document type declaration");
    std::size_t depth = 0;
    while (*at_) {
        if (at_[0] == '<' && at_[1] == '!' && at_[2] == '[') {
            std::size_t nested = 0;
            for (at_ += 3;; ) {
                if (*at_ == 0) return Damage("Error parsing document type declaration");
                if (at_[0] == '<' && at_[1] == '!' && at_[2] == '[') {
                    at_ += 3, ++nested;
                } else if (at_[0] == ']' && at_[1] == ']' && at_[2] == '>') {
                    at_ += 3;
                    if (nested-- == 0) break;
                } else {
                    ++at_;
                }
            }
        } else if (at_[0] == '<' && at_[1] == '!' && at_[2] != '-') {
            at_ += 2, ++depth;
        } else if (at_[0] == '"' || at_[0] == '\'') {
            const char quote = *at_++;
            while (*at_ && *at_ != quote) ++at_;
            if (*at_ == 0) return Damage("Error parsing document type declaration");
            ++at_;
        } else if (at_[0] == '<') {
            std::string_view end = at_[1] == '?' ? "?>" : "-->";
            if (at_[1] != '?' && !(at_[1] == '!' && at_[2] == '-' && at_[3] == '-'))
                return Damage("Error parsing document type declaration");
            at_ = FindFrom(at_ + (at_[1] == '?' ? 2 : 4), end);
            if (*at_ == 0) return Damage("Error parsing document type declaration");
            at_ += end.size();
        } else if (*at_ == '>') {
            ++at_;
            if (depth-- == 0) return std::nullopt;
        } else {
            ++at_;
        }
    }
    return Damage("Error parsing document type declaration");
}

// Text inside an element, up to the next tag, references and line ends
// decoded.
XmlTokenizer::Token XmlTokenizer::ContentText() {
    char* value = at_;
    Decoding d{value, value};
    for (d.Copy(SkipUntil(d.in, TextStop)); *d.in && *d.in != '<'; d.Copy(SkipUntil(d.in, TextStop))) {
        if (*d.in == '&')
            DecodeReference(d);
        else
            DecodeLineEnd(d, '\n');
    }
    at_ = d.in;
    NoteUnfit(d, begin_, unfitReference_);
    text_ = Decoded(value, d);
    offset_ = static_cast<std::size_t>(value - begin_);
    return Token::Text;
}

}  // namespace platform::fileformat
