#include "platform/model/compact_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/model/utf8.h"

namespace platform::model {
namespace {

// The beginnings of texts, by number; number 0 is "". Kept for the session,
// so their count is capped: past it a text keeps all of its bytes itself.
struct TextBeginnings {
    static constexpr std::size_t MostKept = 4096;
    std::vector<std::string> byNumber{std::string()};
    std::unordered_map<std::string, std::uint32_t> numbers;
    std::uint32_t last = 0;  // the one asked last, as a report asks the same in a row
};

TextBeginnings& Beginnings() {
    static TextBeginnings beginnings;
    return beginnings;
}

// The number of `beginning`, listed now if new; 0 once the list is full.
std::uint32_t NumberOfBeginning(std::string_view beginning) {
    TextBeginnings& kept = Beginnings();
    if (kept.last != 0 && kept.byNumber[kept.last] == beginning) return kept.last;
    std::string key(beginning);
    if (auto found = kept.numbers.find(key); found != kept.numbers.end()) return kept.last = found->second;
    if (kept.byNumber.size() >= TextBeginnings::MostKept) return 0;
    const auto number = static_cast<std::uint32_t>(kept.byNumber.size());
    kept.byNumber.push_back(key);
    kept.numbers.emplace(std::move(key), number);
    return kept.last = number;
}

}  // namespace

CompactString& CompactString::operator=(std::string_view text) {
    // The old bytes stay until the new ones are made, should `text` view them.
    std::uint32_t head = 0;
    char rest[sizeof rest_] = {};
    if (!text.empty()) {
        const std::size_t space = text.rfind(' ');
        const std::uint32_t number = space == std::string_view::npos ? 0 : NumberOfBeginning(text.substr(0, space + 1));
        const std::string_view tail = number == 0 ? text : text.substr(space + 1);
        if (tail.size() <= sizeof rest) {
            head = number | static_cast<std::uint32_t>(tail.size()) << RestShift;
            std::memcpy(rest, tail.data(), tail.size());
        } else {
            const auto size = static_cast<std::uint32_t>(tail.size());
            char* apart = new char[sizeof size + tail.size()];
            std::memcpy(apart, &size, sizeof size);
            std::memcpy(apart + sizeof size, tail.data(), tail.size());
            head = number | RestApart << RestShift;
            std::memcpy(rest, &apart, sizeof apart);
        }
    }
    Release();
    head_ = head;
    std::memcpy(rest_, rest, sizeof rest_);
    return *this;
}

const char* CompactString::Apart() const {
    const char* apart = nullptr;
    std::memcpy(&apart, rest_, sizeof apart);
    return apart;
}

void CompactString::Release() {
    if (RestForm() == RestApart) delete[] Apart();
    head_ = 0;
}

std::string CompactString::Text() const {
    if (head_ == 0) return {};
    std::string text = Beginnings().byNumber[Number()];
    if (RestForm() != RestApart) {
        text.append(rest_, RestForm());
    } else {
        std::uint32_t size = 0;
        std::memcpy(&size, Apart(), sizeof size);
        text.append(Apart() + sizeof size, size);
    }
    return text;
}

// --- Text held as UTF-8 ----------------------------------------------------------

char32_t CodePointText::operator[](std::size_t offset) const {
    assert(offset < static_cast<std::size_t>(Length()));
    std::size_t byte = ByteOffset(static_cast<int>(offset));
    return utf8_[byte] == AnchorByte ? AnchorChar : Decode(Utf8(), byte).c;
}

std::size_t CodePointText::ByteOffset(int offset) const {
    if (IsOneBytePerCodePoint()) return static_cast<std::size_t>(offset);
    if (offset >= Length()) return utf8_.size();
    std::size_t byte = 0;
    int at = 0;
    if (Length() > ByteMarkSpacing) {
        at = offset / ByteMarkSpacing * ByteMarkSpacing;
        byte = ByteMarks()[static_cast<std::size_t>(offset / ByteMarkSpacing)];
    }
    for (; at < offset; ++at) byte += SequenceLength(utf8_[byte]);
    return byte;
}

int CodePointText::TextEnd(int from, int to, std::size_t* byte) const {
    if (IsOneBytePerCodePoint()) {
        const char* start = utf8_.data() + from;
        const void* anchor = std::memchr(start, AnchorByte, static_cast<std::size_t>(to - from));
        const int end = anchor ? from + static_cast<int>(static_cast<const char*>(anchor) - start) : to;
        *byte = static_cast<std::size_t>(end);
        return end;
    }
    int at = from;
    for (; at < to && utf8_[*byte] != AnchorByte; ++at) *byte += SequenceLength(utf8_[*byte]);
    return at;
}

namespace {

using ByteMarkTable = std::unordered_map<const CodePointText*, std::unique_ptr<std::size_t[]>>;

// Never destroyed: paragraphs of documents still open at the end of the
// process may be destroyed after any other global is gone.
ByteMarkTable& byteMarkTable = *new ByteMarkTable;

}  // namespace

const std::size_t* CodePointText::ByteMarks() const {
    if (auto found = byteMarkTable.find(this); found != byteMarkTable.end()) return found->second.get();
    auto marks = std::make_unique_for_overwrite<std::size_t[]>(static_cast<std::size_t>(Length() / ByteMarkSpacing) + 1);
    int at = 0;
    for (std::size_t byte = 0; byte < utf8_.size(); byte += SequenceLength(utf8_[byte]), ++at)
        if (at % ByteMarkSpacing == 0) marks[static_cast<std::size_t>(at / ByteMarkSpacing)] = byte;
    const std::size_t* made = marks.get();
    byteMarkTable[this] = std::move(marks);
    return made;
}

// Asked before the text changes, while it is still the text its marks were
// made for.
void CodePointText::ForgetByteMarks() const {
    if (MayHaveByteMarks()) byteMarkTable.erase(this);
}

void CodePointText::Insert(int offset, std::string_view utf8, int count) {
    const std::size_t at = ByteOffset(offset);
    ForgetByteMarks();
    utf8_.Insert(at, utf8);
    length_ += count;
}

void CodePointText::Erase(int from, int to) {
    const std::size_t fromByte = ByteOffset(from);
    const std::size_t toByte = ByteOffset(to);
    ForgetByteMarks();
    utf8_.Erase(fromByte, toByte);
    length_ -= to - from;
}

namespace {

// The texts that last came whole into empty paragraphs, one for each hash
// slot, each held by the table too, so that it stays as it is while listed:
// a paragraph that changes listed bytes changes a copy.
using Block = SharedBytes::Block;
constexpr std::size_t RecentSlots = 256;
// Longer text is seldom repeated whole, and would stay alive while listed.
constexpr std::size_t MostListedBytes = 1024;
constexpr std::uint32_t MostHolders = (1u << 30) - 1;
std::array<Block*, RecentSlots> recentTexts{};

std::string_view BytesOf(const Block* block) { return {reinterpret_cast<const char*>(block + 1), block->size}; }

Block*& RecentSlotOf(std::string_view bytes) { return recentTexts[std::hash<std::string_view>{}(bytes) % RecentSlots]; }

Block* NewBlock(std::size_t capacity) {
    if (capacity > UINT32_MAX) throw std::bad_alloc();
    auto* block = static_cast<Block*>(::operator new(sizeof(Block) + capacity));
    *block = Block{0, static_cast<std::uint32_t>(capacity), 1, 0, 0};
    return block;
}

void LetGo(Block* block) {
    if (--block->holders == 0) ::operator delete(block);
}

}  // namespace

void SharedBytes::Insert(std::size_t at, std::string_view bytes) {
    if (bytes.empty()) return;
    if (size() == 0) {
        Share(bytes, true);
        return;
    }
    const std::size_t had = size();
    if (block_.get()->holders > 1) {
        std::string changed(data(), had);
        changed.insert(at, bytes);
        ShareChanged(changed);
        return;
    }
    Reserve(had + bytes.size());
    char* place = Bytes() + at;
    std::memmove(place + bytes.size(), place, had - at);
    std::memcpy(place, bytes.data(), bytes.size());
    block_.get()->size = static_cast<std::uint32_t>(had + bytes.size());
}

void SharedBytes::Erase(std::size_t from, std::size_t to) {
    if (from == to) return;
    const std::size_t had = size();
    if (block_.get()->holders > 1) {
        std::string changed(data(), had);
        changed.erase(from, to - from);
        ShareChanged(changed);
        return;
    }
    std::memmove(Bytes() + from, Bytes() + to, had - to);
    block_.get()->size = static_cast<std::uint32_t>(had - (to - from));
}

void SharedBytes::ShareChanged(std::string_view changed) {
    // The change of a text that recurred may recur too (a link's anchor put
    // into each of a report's lines of one text); the change of any other
    // text is this paragraph's own, and is not listed, so that text read
    // piece by piece is copied once and then grows in place.
    Share(changed, block_.get()->recurred);
}

void SharedBytes::Share(std::string_view bytes, bool list) {
    Release();
    if (bytes.empty()) return;
    Block*& slot = RecentSlotOf(bytes);
    if (slot && slot->holders < MostHolders && BytesOf(slot) == bytes) {
        ++slot->holders;
        slot->recurred = 1;
        block_.set(slot);
        return;
    }
    // No room beyond the text: most text never changes.
    Block* made = NewBlock(bytes.size());
    std::memcpy(made + 1, bytes.data(), bytes.size());
    made->size = static_cast<std::uint32_t>(bytes.size());
    if (list && bytes.size() <= MostListedBytes) {
        if (slot) {
            slot->listed = 0;
            LetGo(slot);
        }
        slot = made;
        made->listed = 1;
        ++made->holders;
    }
    block_.set(made);
}

void SharedBytes::Reserve(std::size_t needed) {
    if (needed <= block_.get()->capacity) return;
    Block* made = NewBlock(std::max<std::size_t>(needed, 2 * std::size_t{block_.get()->capacity}));
    std::memcpy(made + 1, data(), size());
    made->size = block_.get()->size;
    Release();
    block_.set(made);
}

void SharedBytes::Release() {
    if (!block_.get()) return;
    LetGo(block_.get());
    block_.set(nullptr);
}

}  // namespace platform::model
