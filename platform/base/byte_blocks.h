// Scans of text sixteen bytes at a time, for the long stretches of plain
// text that most bytes of a document are: GCC and clang lower these vectors
// to the target's vector instructions, or to plain words where it has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

using ByteBlock = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t ByteBlockSize = sizeof(ByteBlock);

// The sixteen bytes from `bytes` on.
inline ByteBlock LoadByteBlock(const char* bytes) {
    ByteBlock block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

// Whether any byte of a comparison's result is set.
template <class Hits>
bool AnyHit(Hits hits) {
    static_assert(sizeof hits == 2 * sizeof(std::uint64_t));
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

}  // namespace platform
