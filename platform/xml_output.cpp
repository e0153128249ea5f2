#include "platform/xml_output.h"

#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform::fileformat {
namespace {

constexpr std::size_t BufferCapacity = 1 << 16;

// Strings reach the model as C strings, so none holds NUL; should one
// anyway, it ends there, as it would for pugixml.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

enum class Context { Text, Attribute };

// The reference that stands for `c`, or nullptr when it is written as it is.
// A control character is written as two decimal digits (`&#09;`); in text,
// tabs and line feeds stay raw.
const char* EscapeOf(unsigned char c, Context context, char (&control)[6]) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return context == Context::Text ? "&gt;" : nullptr;
        case '"': return context == Context::Attribute ? "&quot;" : nullptr;
        case '\t':
        case '\n':
            if (context == Context::Text) return nullptr;
            break;
        default:
            if (c >= 0x20) return nullptr;
    }
    control[0] = '&';
    control[1] = '#';
    control[2] = static_cast<char>('0' + c / 10);
    control[3] = static_cast<char>('0' + c % 10);
    control[4] = ';';
    control[5] = '\0';
    return control;
}

// Which bytes EscapeOf replaces in a context.
struct EscapedBytes {
    bool text[256] = {};
    bool attribute[256] = {};
    EscapedBytes() {
        char control[6];
        for (int c = 0; c < 256; ++c) {
            const auto byte = static_cast<unsigned char>(c);
            text[c] = EscapeOf(byte, Context::Text, control) != nullptr;
            attribute[c] = EscapeOf(byte, Context::Attribute, control) != nullptr;
        }
    }
};
const EscapedBytes escapedBytes;

// Whether any of eight bytes may need escaping: a control character, '&',
// '<' or `other` ('>' in text, '"' in attributes). Tabs and line feeds of
// text count too; the caller looks at such words byte by byte.
bool MayNeedEscape(std::uint64_t word, unsigned char other) {
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    auto zeroByte = [&](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const std::uint64_t below20 = (word - ones * 0x20) & ~word & highs;
    return (below20 | zeroByte(word ^ (ones * '&')) | zeroByte(word ^ (ones * '<')) | zeroByte(word ^ (ones * other))) != 0;
}

// The first byte from `i` on that is escaped, or the size: the long plain
// stretches of a document's text are passed a word at a time.
std::size_t NextEscaped(std::string_view text, std::size_t i, Context context) {
    const bool* escaped = context == Context::Text ? escapedBytes.text : escapedBytes.attribute;
    const unsigned char other = context == Context::Text ? '>' : '"';
    while (i < text.size()) {
        std::uint64_t word;
        if (i + sizeof word <= text.size()) {
            std::memcpy(&word, text.data() + i, sizeof word);
            if (!MayNeedEscape(word, other)) {
                i += sizeof word;
                continue;
            }
        }
        if (escaped[static_cast<unsigned char>(text[i])]) return i;
        ++i;
    }
    return i;
}

void AppendEscaped(std::string& out, std::string_view text, Context context) {
    text = UpToNul(text);
    std::size_t plain = 0;  // start of the characters not yet appended
    char control[6];
    for (std::size_t i = NextEscaped(text, 0, context); i < text.size(); i = NextEscaped(text, plain, context)) {
        out.append(text, plain, i - plain);
        out.append(EscapeOf(static_cast<unsigned char>(text[i]), context, control));
        plain = i + 1;
    }
    out.append(text, plain, text.size() - plain);
}

}  // namespace

bool WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t written = ::write(fd, data + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

XmlFileOutput::XmlFileOutput(int fd) : fd_(fd) { buffer_.reserve(BufferCapacity + BufferCapacity / 4); }

XmlFileOutput::XmlFileOutput(std::string* text) : text_(text) {}

void XmlFileOutput::Start(const char* name, Layout layout) {
    const bool lines = layout == Layout::Lines && (open_.empty() || open_.back().lines);
    if (!open_.empty()) {
        StartContent();
        if (open_.back().lines) LineBreak(open_.size());
    }
    buffer_ += '<';
    buffer_ += name;
    open_.push_back(Open{name, lines});
    startTagOpen_ = true;
}

void XmlFileOutput::Attribute(const char* name, std::string_view value) {
    assert(startTagOpen_);
    buffer_ += ' ';
    buffer_ += name;
    buffer_ += "=\"";
    AppendEscaped(buffer_, value, Context::Attribute);
    buffer_ += '"';
}

void XmlFileOutput::Text(std::string_view text) {
    assert(!open_.empty() && !open_.back().lines);
    StartContent();
    AppendEscaped(buffer_, text, Context::Text);
    if (buffer_.size() >= BufferCapacity) Flush();
}

void XmlFileOutput::End() {
    assert(!open_.empty());
    const Open closing = open_.back();
    open_.pop_back();
    if (startTagOpen_) {
        buffer_ += "/>";
        startTagOpen_ = false;
    } else {
        if (closing.lines) LineBreak(open_.size());
        buffer_ += "</";
        buffer_ += closing.name;
        buffer_ += '>';
    }
    if (buffer_.size() >= BufferCapacity) Flush();
}

void XmlFileOutput::Raw(std::string_view bytes) { buffer_ += bytes; }

bool XmlFileOutput::Finish() {
    Flush();
    if (error_ != 0) errno = error_;
    return error_ == 0;
}

// The current element gets content: its start tag is closed first.
void XmlFileOutput::StartContent() {
    if (!startTagOpen_) return;
    buffer_ += '>';
    startTagOpen_ = false;
}

void XmlFileOutput::LineBreak(std::size_t depth) {
    buffer_ += '\n';
    buffer_.append(depth * 2, ' ');
}

void XmlFileOutput::Flush() {
    if (text_)
        *text_ += buffer_;
    else if (error_ == 0 && !WriteAll(fd_, buffer_.data(), buffer_.size()))
        error_ = errno != 0 ? errno : EIO;
    buffer_.clear();
}

}  // namespace platform::fileformat
