// The parts of elements kept beside them (InlinePart, BlockPart), in two
// tables whose parts stay where they are while others are made, so that a
// reference to one holds across the making of another.
#include <cassert>
#include <memory>
#include <vector>

#include "platform/document_model.h"

namespace platform::model {
namespace {

// The top bit of a part's number tells an inline part from a block part.
constexpr std::uint32_t InlineBit = 1u << 31;

// Parts in chunks of a fixed size, so that a part never moves and its place
// is found by a shift and a mask.
template <class Part>
class PartTable {
  public:
    Part& operator[](std::uint32_t place) { return chunks_[place >> ChunkShift][place & (ChunkSize - 1)]; }
    std::uint32_t Take() {
        if (!free_.empty()) {
            const std::uint32_t place = free_.back();
            free_.pop_back();
            (*this)[place] = Part{};
            return place;
        }
        if ((made_ >> ChunkShift) == chunks_.size()) chunks_.push_back(std::make_unique<Part[]>(ChunkSize));
        assert(made_ < InlineBit);
        return made_++;
    }
    void Release(std::uint32_t place) { free_.push_back(place); }

  private:
    static constexpr std::uint32_t ChunkShift = 10;
    static constexpr std::uint32_t ChunkSize = 1u << ChunkShift;
    std::vector<std::unique_ptr<Part[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::uint32_t made_ = 1;  // place 0 is never given out
};

// Never destroyed: elements of documents still open at the end of the
// process may be destroyed after any other global is gone.
PartTable<InlinePart>& inlineParts = *new PartTable<InlinePart>;
PartTable<BlockPart>& blockParts = *new PartTable<BlockPart>;

bool IsInline(std::uint32_t part) { return (part & InlineBit) != 0; }

}  // namespace

InlinePart* FindInlinePart(std::uint32_t part) {
    return IsInline(part) ? &inlineParts[part & ~InlineBit] : nullptr;
}

BlockPart* FindBlockPart(std::uint32_t part) {
    return part != 0 && !IsInline(part) ? &blockParts[part] : nullptr;
}

InlinePart& TakeInlinePart(std::uint32_t& part) {
    assert(part == 0 || IsInline(part));
    if (part == 0) part = inlineParts.Take() | InlineBit;
    return *FindInlinePart(part);
}

BlockPart& TakeBlockPart(std::uint32_t& part) {
    assert(!IsInline(part));
    if (part == 0) part = blockParts.Take();
    return *FindBlockPart(part);
}

void ReleasePart(std::uint32_t part) {
    if (part == 0) return;
    if (IsInline(part))
        inlineParts.Release(part & ~InlineBit);
    else
        blockParts.Release(part);
}

Object* Element::OwnObject() const {
    ObjectId held = 0;
    if (const InlinePart* inlinePart = FindInlinePart(part))
        held = inlinePart->object;
    else if (const BlockPart* blockPart = FindBlockPart(part))
        held = blockPart->object;
    return held ? LookupObject(held) : nullptr;
}

// A block element keeps its object with its paragraph answers; any other
// element with its range.
void Element::SetOwnObject(const Object* object) {
    const ObjectId held = object ? object->id : 0;
    if (Role() == TextRole::Block)
        TakeBlockPart(part).object = held;
    else
        Range().object = held;
}

}  // namespace platform::model
