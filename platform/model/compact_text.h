// Text held in few bytes: a marker's text sharing its beginning with others,
// a paragraph's bytes shared with an equal recent text, and text measured in
// code points though held as UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/model/compact_lists.h"

namespace platform::model {

// The code point that stands for a marker, footnote or cross-reference anchor.
constexpr char32_t AnchorChar = 0xFFFC;


// A marker's text in twelve bytes beside the record instead of a
// std::string's thirty-two. Its beginning, up to and with its last space, is
// kept once among all texts that begin so, since a report's links differ
// only in their last word; the record holds that beginning's number and the
// rest, in its own bytes when the rest is short (a unique id), else apart.
// It reads as the string it holds.
class CompactString {
  public:
    CompactString() = default;
    CompactString(const CompactString&) = delete;
    CompactString& operator=(const CompactString&) = delete;
    ~CompactString() { Release(); }
    CompactString& operator=(std::string_view text);
    std::string Text() const;
    operator std::string() const { return Text(); }
    bool empty() const { return head_ == 0; }

  private:
    static constexpr std::uint32_t RestShift = 24;  // numbers of beginnings fit below
    static constexpr std::uint32_t RestApart = 9;   // beyond the inline lengths 0 to 8
    std::uint32_t Number() const { return head_ & ((1u << RestShift) - 1); }
    std::uint32_t RestForm() const { return head_ >> RestShift; }
    const char* Apart() const;
    void Release();
    // The rest's bytes, or the address of them apart (their size first);
    // first, so that in a record on an 8-byte boundary the address lies
    // where a leak checker looks for one.
    char rest_[8] = {};
    // The beginning's number, and above it the length of the rest held in
    // `rest_` or RestApart; 0 for "".
    std::uint32_t head_ = 0;
};

// The bytes of a paragraph's text in one allocation, its size, capacity and
// holders in front. Text that comes whole into an empty paragraph is shared
// with an equal text that did so shortly before, as a report's thousands of
// lines of the same few messages do. Shared bytes never change: a change
// makes new ones, shared again when they too came shortly before.
class SharedBytes {
  public:
    SharedBytes() = default;
    SharedBytes(const SharedBytes&) = delete;
    SharedBytes& operator=(const SharedBytes&) = delete;
    ~SharedBytes() { Release(); }
    const char* data() const {
        const Block* block = block_.get();
        return block ? reinterpret_cast<const char*>(block + 1) : nullptr;
    }
    std::size_t size() const {
        const Block* block = block_.get();
        return block ? block->size : 0;
    }
    char operator[](std::size_t index) const { return data()[index]; }
    void Insert(std::size_t at, std::string_view bytes);
    void Erase(std::size_t from, std::size_t to);

    // The header of a block; public for the table of recent texts.
    struct Block {
        std::uint32_t size;
        std::uint32_t capacity;
        std::uint32_t holders : 30;  // the table of recent texts among them while it lists the block
        std::uint32_t recurred : 1;  // found again in the table since it was made
        std::uint32_t listed : 1;
    };

  private:
    char* Bytes() { return reinterpret_cast<char*>(block_.get() + 1); }
    // Holds `bytes` from now on: an equal listed text's, or new ones, listed
    // when `list` says so.
    void Share(std::string_view bytes, bool list);
    void ShareChanged(std::string_view changed);
    // Room for `needed` bytes in a block held by this text alone.
    void Reserve(std::size_t needed);
    void Release();
    PackedPointer<Block> block_;
};

// Text held as UTF-8 but measured, read and changed in code points. An
// anchor is held as the one byte AnchorByte, which no text holds; so text
// without other characters beyond ASCII keeps one byte per code point, and
// an offset is then its byte. Longer text beyond ASCII keeps the byte of
// every ByteMarkSpacing-th code point once asked, so that no offset costs
// more than a short step from the nearest mark.
class CodePointText {
  public:
    CodePointText() = default;
    CodePointText(const CodePointText&) = delete;
    CodePointText& operator=(const CodePointText&) = delete;
    ~CodePointText() { ForgetByteMarks(); }
    static constexpr char AnchorByte = '\0';
    static constexpr int ByteMarkSpacing = 64;
    int Length() const { return length_; }
    // The code point at an offset inside the text; AnchorChar for an anchor.
    char32_t operator[](std::size_t offset) const;
    bool IsAnchorAt(int offset) const { return utf8_[ByteOffset(offset)] == AnchorByte; }
    // The byte where the code point at `offset` (0 to Length()) starts.
    std::size_t ByteOffset(int offset) const;
    std::string_view Utf8() const { return {utf8_.data(), utf8_.size()}; }
    // From `from` (which starts at `*byte`) to the first anchor before `to`,
    // or to `to`: that offset, with `*byte` moved to where it starts.
    int TextEnd(int from, int to, std::size_t* byte) const;
    // `utf8` must be well formed and hold `count` code points.
    void Insert(int offset, std::string_view utf8, int count);
    void Erase(int from, int to);

  private:
    bool IsOneBytePerCodePoint() const { return utf8_.size() == static_cast<std::size_t>(Length()); }
    // Only such text is ever given byte marks.
    bool MayHaveByteMarks() const { return Length() > ByteMarkSpacing && !IsOneBytePerCodePoint(); }
    // The byte of every ByteMarkSpacing-th code point, made when first asked.
    const std::size_t* ByteMarks() const;
    void ForgetByteMarks() const;
    SharedBytes utf8_;
    int length_ = 0;  // here rather than with the bytes: asked on every step through the text
    // Few texts ever have byte marks, so they are kept in a table beside
    // rather than a pointer in every paragraph, until the text next changes.
};

}  // namespace platform::model
