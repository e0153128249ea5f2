#include "platform/files/xml_output.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/base/byte_blocks.h"

namespace platform::fileformat {
namespace {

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

// Whether any of sixteen bytes may need escaping or ends the text: a control
// character (NUL among them), '&', '<' or `other` ('>' in text, '"' in
// attributes). Tabs and line feeds of text count too; the caller looks at
// such blocks byte by byte.
bool MayNeedEscape(const char* bytes, unsigned char other) {
    const ByteBlock block = LoadByteBlock(bytes);
    return AnyHit((block < 0x20) | (block == '&') | (block == '<') | (block == other));
}

// The first byte from `i` on that is escaped or is NUL, or the size: the long
// plain stretches of a document's text are passed a block at a time, and
// their last few bytes as one block too.
std::size_t NextEscaped(std::string_view text, std::size_t i, Context context) {
    const bool* escaped = context == Context::Text ? escapedBytes.text : escapedBytes.attribute;
    const unsigned char other = context == Context::Text ? '>' : '"';
    constexpr std::size_t width = ByteBlockSize;
    for (; i + width <= text.size(); i += width) {
        if (!MayNeedEscape(text.data() + i, other)) continue;
        for (std::size_t end = i + width; i < end; ++i)
            if (escaped[static_cast<unsigned char>(text[i])]) return i;
        i -= width;  // only tabs or line feeds of text: the block goes as it is
    }
    // The last few bytes in the block that ends the text, which may look
    // again at bytes already passed: a hit there is looked at byte by byte.
    if (i < text.size() && text.size() >= width && !MayNeedEscape(text.data() + text.size() - width, other))
        return text.size();
    while (i < text.size() && !escaped[static_cast<unsigned char>(text[i])]) ++i;
    return i;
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

XmlFileOutput::XmlFileOutput(int fd) : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(BufferSize)) {}

XmlFileOutput::XmlFileOutput(std::string* text)
    : text_(text), buffer_(std::make_unique_for_overwrite<char[]>(BufferSize)) {}

void XmlFileOutput::Start(std::string_view name, Layout layout) {
    const bool lines = layout == Layout::Lines && (open_.empty() || open_.back().lines);
    if (!open_.empty()) {
        StartContent();
        if (open_.back().lines) LineBreak(open_.size());
    }
    Put('<');
    Put(name);
    open_.push_back(Open{name, lines});
    startTagOpen_ = true;
}

void XmlFileOutput::Attribute(std::string_view name, std::string_view value) {
    assert(startTagOpen_);
    Put(' ');
    Put(name);
    Put("=\"");
    PutEscaped(value, true);
    Put('"');
}

void XmlFileOutput::Text(std::string_view text) {
    assert(!open_.empty() && !open_.back().lines);
    StartContent();
    PutEscaped(text, false);
}

void XmlFileOutput::End() {
    assert(!open_.empty());
    const Open closing = open_.back();
    open_.pop_back();
    if (startTagOpen_) {
        Put("/>");
        startTagOpen_ = false;
    } else {
        if (closing.lines) LineBreak(open_.size());
        Put("</");
        Put(closing.name);
        Put('>');
    }
}

void XmlFileOutput::Raw(std::string_view bytes) { Put(bytes); }

bool XmlFileOutput::Finish() {
    Flush();
    if (error_ != 0) errno = error_;
    return error_ == 0;
}

// The current element gets content: its start tag is closed first.
void XmlFileOutput::StartContent() {
    if (!startTagOpen_) return;
    Put('>');
    startTagOpen_ = false;
}

void XmlFileOutput::LineBreak(std::size_t depth) {
    Put('\n');
    for (std::size_t spaces = std::min(depth, MaxIndentedDepth) * 2; spaces > 0;) {
        if (used_ == BufferSize) Flush();
        const std::size_t run = std::min(spaces, BufferSize - used_);
        std::memset(buffer_.get() + used_, ' ', run);
        used_ += run;
        spaces -= run;
    }
}

void XmlFileOutput::PutPastTheBuffer(std::string_view bytes) {
    Flush();
    if (bytes.size() <= BufferSize) return Put(bytes);
    WriteOut(bytes);
}

// The model holds no NUL: its setters make every string safe
// (model::SafeString). Should one reach the writer anyway, the text ends
// there, as it would for pugixml.
void XmlFileOutput::PutEscaped(std::string_view text, bool inAttribute) {
    const Context context = inAttribute ? Context::Attribute : Context::Text;
    char control[6];
    for (std::size_t plain = 0;;) {
        const std::size_t i = NextEscaped(text, plain, context);
        Put(text.substr(plain, i - plain));
        if (i == text.size() || text[i] == '\0') return;
        Put(EscapeOf(static_cast<unsigned char>(text[i]), context, control));
        plain = i + 1;
    }
}

void XmlFileOutput::Flush() {
    WriteOut(std::string_view(buffer_.get(), used_));
    used_ = 0;
}

void XmlFileOutput::WriteOut(std::string_view bytes) {
    if (text_)
        text_->append(bytes);
    else if (error_ == 0 && !WriteAll(fd_, bytes.data(), bytes.size()))
        error_ = errno != 0 ? errno : EIO;
}

}  // namespace platform::fileformat
