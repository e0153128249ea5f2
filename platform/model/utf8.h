// UTF-8 as the model reads and writes it: encoding a code point, decoding
// one, and the stretches of plain ASCII that need neither. Inline, since
// every step through a paragraph's text takes them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/byte_blocks.h"

namespace platform::model {

inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

inline bool IsPlainAscii(char byte) { return byte != 0 && static_cast<unsigned char>(byte) < 0x80; }

// The code point whose sequence starts at `i`, and the sequence's length;
// not valid when the bytes there are not a sequence.
struct Decoded {
    char32_t c = 0;
    std::size_t size = 1;
    bool valid = false;
};

inline Decoded Decode(std::string_view text, std::size_t i) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return {};
    Decoded decoded{extra == 0 ? byte : extra == 1 ? byte & 0x1Fu : extra == 2 ? byte & 0x0Fu : byte & 0x07u,
                    static_cast<std::size_t>(extra) + 1, true};
    for (int k = 1; decoded.valid && k <= extra; ++k) {
        auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) decoded.valid = false;
        decoded.c = (decoded.c << 6) | (next & 0x3F);
    }
    return decoded;
}

// How much of the start of `text` is plain ASCII, which needs no change;
// most text is, and is passed a block at a time, its last few bytes too.
inline std::size_t PlainAsciiPrefix(std::string_view text) {
    std::size_t i = 0;
    for (; i + ByteBlockSize <= text.size(); i += ByteBlockSize) {
        const ByteBlock block = LoadByteBlock(text.data() + i);
        if (AnyHit((block == 0) | (block >= 0x80))) break;
    }
    // Past the last whole block, the few bytes left in the block that ends
    // the text (its bytes before `i` are plain ASCII already).
    if (i < text.size() && i + ByteBlockSize > text.size() && text.size() >= ByteBlockSize) {
        const ByteBlock last = LoadByteBlock(text.data() + text.size() - ByteBlockSize);
        if (!AnyHit((last == 0) | (last >= 0x80))) return text.size();
    }
    while (i < text.size() && IsPlainAscii(text[i])) ++i;
    return i;
}

// How many bytes the code point starting with `lead` takes; the text is
// well formed.
inline std::size_t SequenceLength(char lead) {
    auto byte = static_cast<unsigned char>(lead);
    return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

}  // namespace platform::model
