// Lists for records made by the hundred thousand: a pointer that needs no
// padding in a record of four-byte members, a vector and a list that cost
// little while empty or short, and a table of parts kept beside records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::model {

// A pointer kept in bytes of four-byte alignment, so that a record of
// four-byte members that holds one needs no padding.
template <class T>
class PackedPointer {
  public:
    T* get() const {
        T* pointer = nullptr;
        std::memcpy(&pointer, bytes_, sizeof pointer);
        return pointer;
    }
    void set(T* pointer) { std::memcpy(bytes_, &pointer, sizeof pointer); }
    T* release() {
        T* pointer = get();
        set(nullptr);
        return pointer;
    }

  private:
    alignas(4) unsigned char bytes_[sizeof(T*)] = {};
};

// A vector for the lists that most records keep empty or short: one
// pointer, its size and capacity kept in front of the items in their one
// allocation, so that an empty list costs eight bytes and no allocation (a
// std::vector costs twenty-four). Insertion inside the list is for plain
// records only.
template <class T>
class CompactVector {
  public:
    CompactVector() = default;
    CompactVector(const CompactVector&) = delete;
    CompactVector& operator=(const CompactVector&) = delete;
    CompactVector(CompactVector&& other) noexcept { block_.set(other.block_.release()); }
    CompactVector& operator=(CompactVector&& other) noexcept {
        if (this != &other) {
            clear();
            block_.set(other.block_.release());
        }
        return *this;
    }
    ~CompactVector() { clear(); }
    CompactVector& operator=(std::vector<T>&& items) {
        clear();
        Reserve(items.size());
        if (Block* block = block_.get()) block->size = static_cast<std::uint32_t>(items.size());
        std::uninitialized_move(items.begin(), items.end(), begin());
        return *this;
    }
    T* begin() { return Items(); }
    T* end() { return Items() + size(); }
    const T* begin() const { return Items(); }
    const T* end() const { return Items() + size(); }
    const T* data() const { return Items(); }
    std::size_t size() const {
        const Block* block = block_.get();
        return block ? block->size : 0;
    }
    bool empty() const { return size() == 0; }
    T& operator[](std::size_t index) { return Items()[index]; }
    const T& operator[](std::size_t index) const { return Items()[index]; }
    T& front() { return Items()[0]; }
    T& back() { return Items()[size() - 1]; }
    const T& back() const { return Items()[size() - 1]; }
    void push_back(T item) {
        Reserve(size() + 1);
        new (end()) T(std::move(item));
        ++block_.get()->size;
    }
    // `item` is a copy, so that it may be one of the list's own.
    T* insert(T* at, T item) { return insert(at, &item, 1); }
    // Inserts `count` items (not of this vector) before `at`.
    T* insert(T* at, const T* items, std::size_t count) {
        static_assert(std::is_trivially_copyable_v<T>);
        const std::size_t index = static_cast<std::size_t>(at - begin()), had = size();
        if (count == 0) return at;
        Reserve(had + count);
        T* place = Items() + index;
        std::memmove(static_cast<void*>(place + count), place, (had - index) * sizeof(T));
        std::memcpy(static_cast<void*>(place), items, count * sizeof(T));
        block_.get()->size = static_cast<std::uint32_t>(had + count);
        return place;
    }
    T* erase(T* first, T* last) {
        if (first == last) return first;
        T* kept = std::move(last, end(), first);
        std::destroy(kept, end());
        block_.get()->size = static_cast<std::uint32_t>(kept - begin());
        return first;
    }
    // Keeps the first `count` items (no more than there are).
    void truncate(std::size_t count) {
        if (count < size()) erase(begin() + count, end());
    }
    // Empty, and its memory given back.
    void clear() {
        Block* block = block_.get();
        if (!block) return;
        std::destroy(begin(), end());
        ::operator delete(block);
        block_.set(nullptr);
    }

  private:
    struct alignas(8) Block {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    static_assert(alignof(T) <= alignof(Block));
    // The first allocation takes as many items as the allocator's smallest
    // block holds anyway (24 bytes on 64-bit glibc, the header included), so
    // that a list that grows by one or two, or text that starts with an
    // anchor, is not made again at once.
    static constexpr std::size_t FirstCapacity = std::max<std::size_t>(1, (24 - sizeof(Block)) / sizeof(T));
    static T* ItemsOf(Block* block) { return block ? reinterpret_cast<T*>(block + 1) : nullptr; }
    T* Items() const { return ItemsOf(block_.get()); }
    void Reserve(std::size_t needed) {
        const Block* block = block_.get();
        const std::size_t capacity = block ? block->capacity : 0;
        if (needed <= capacity) return;
        if (needed > UINT32_MAX) throw std::bad_alloc();
        const std::size_t grown = std::min<std::size_t>(UINT32_MAX, std::max({needed, capacity * 2, FirstCapacity}));
        auto* moved = static_cast<Block*>(::operator new(sizeof(Block) + grown * sizeof(T)));
        moved->size = static_cast<std::uint32_t>(size());
        moved->capacity = static_cast<std::uint32_t>(grown);
        std::uninitialized_move(begin(), end(), ItemsOf(moved));
        clear();
        block_.set(moved);
    }
    PackedPointer<Block> block_;
};

// A list for plain records that most holders keep at one item or none: the
// one item lies in the list's own bytes, and only a second sends them all
// to a block apart, so that the list costs twelve bytes and no allocation
// until then (a report gives each of its link lines one anchor).
template <class T>
class SmallList {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(void*) && alignof(T) <= 4);

  public:
    SmallList() = default;
    SmallList(const SmallList&) = delete;
    SmallList& operator=(const SmallList&) = delete;
    SmallList(SmallList&& other) noexcept { TakeFrom(other); }
    SmallList& operator=(SmallList&& other) noexcept {
        if (this != &other) {
            Free();
            TakeFrom(other);
        }
        return *this;
    }
    ~SmallList() { Free(); }
    T* begin() { return Items(); }
    T* end() { return Items() + size(); }
    const T* begin() const { return Items(); }
    const T* end() const { return Items() + size(); }
    std::size_t size() const { return size_ & ~ApartBit; }
    bool empty() const { return size() == 0; }
    T& operator[](std::size_t index) { return Items()[index]; }
    const T& operator[](std::size_t index) const { return Items()[index]; }
    void push_back(T item) { insert(end(), item); }
    T* insert(T* at, T item) {
        const std::size_t index = static_cast<std::size_t>(at - begin()), had = size();
        Reserve(had + 1);
        T* items = Items();
        std::memmove(static_cast<void*>(items + index + 1), items + index, (had - index) * sizeof(T));
        items[index] = item;
        SetSize(had + 1);
        return items + index;
    }
    // Keeps the first `count` items (no more than there are).
    void truncate(std::size_t count) {
        if (count < size()) SetSize(count);
    }

  private:
    static constexpr std::uint32_t ApartBit = 1u << 31;
    struct Block {
        std::uint32_t capacity;
    };
    bool Apart() const { return (size_ & ApartBit) != 0; }
    Block* BlockApart() const {
        Block* block = nullptr;
        std::memcpy(&block, bytes_, sizeof block);
        return block;
    }
    T* Items() const {
        if (Apart()) return reinterpret_cast<T*>(BlockApart() + 1);
        return std::launder(reinterpret_cast<T*>(const_cast<unsigned char*>(bytes_)));
    }
    void SetSize(std::size_t size) { size_ = static_cast<std::uint32_t>(size) | (size_ & ApartBit); }
    void Reserve(std::size_t needed) {
        const std::size_t capacity = Apart() ? BlockApart()->capacity : 1;
        if (needed <= capacity) return;
        if (needed >= ApartBit) throw std::bad_alloc();
        const std::size_t grown = std::min<std::size_t>(ApartBit - 1, std::max(needed, 2 * capacity));
        auto* block = static_cast<Block*>(::operator new(sizeof(Block) + grown * sizeof(T)));
        block->capacity = static_cast<std::uint32_t>(grown);
        std::memcpy(static_cast<void*>(block + 1), Items(), size() * sizeof(T));
        Free();
        std::memcpy(bytes_, &block, sizeof block);
        size_ |= ApartBit;
    }
    void Free() {
        if (Apart()) ::operator delete(BlockApart());
        size_ &= ~ApartBit;
    }
    void TakeFrom(SmallList& other) {
        size_ = std::exchange(other.size_, 0);
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    }
    // The one item, or the address of the block apart; first, so that the
    // address lies where a leak checker looks for one (see ParagraphPart).
    alignas(4) unsigned char bytes_[sizeof(void*)] = {};
    std::uint32_t size_ = 0;  // with ApartBit while the items are in a block apart
};

// Parts of records kept beside them, for what only some records of a kind
// have: the records made by the hundred thousand then do without it. The
// parts lie in chunks of a fixed size, so that a part never moves while
// others are made (a reference to one holds) and its place is found by a
// shift and a mask. Place 0 is never given out: a record's 0 is "none", and
// the part there stays as made, for reading what a record without one has.
template <class Part>
class PartTable {
  public:
    static constexpr std::uint32_t MostPlaces = 1u << 31;
    PartTable() { chunks_.push_back(std::make_unique<Part[]>(ChunkSize)); }
    Part& operator[](std::uint32_t place) { return chunks_[place >> ChunkShift][place & (ChunkSize - 1)]; }
    std::uint32_t Take() {
        if (!free_.empty()) {
            const std::uint32_t place = free_.back();
            free_.pop_back();
            return place;
        }
        if ((made_ >> ChunkShift) == chunks_.size()) chunks_.push_back(std::make_unique<Part[]>(ChunkSize));
        if (made_ >= MostPlaces) throw std::bad_alloc();
        return made_++;
    }
    // The part goes back to as it was made, its lists given back at once.
    void Release(std::uint32_t place) {
        (*this)[place] = Part{};
        free_.push_back(place);
    }

  private:
    static constexpr std::uint32_t ChunkShift = 10;
    static constexpr std::uint32_t ChunkSize = 1u << ChunkShift;
    std::vector<std::unique_ptr<Part[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::uint32_t made_ = 1;
};

}  // namespace platform::model
