// The parts of records kept beside them: an element's InlinePart or
// BlockPart, a paragraph's ParagraphPart.
#include <cassert>

#include "platform/document_model.h"

namespace platform::model {
namespace {

// The top bit of an element's part number tells an inline part from a block part.
constexpr std::uint32_t InlineBit = 1u << 31;
static_assert(InlineBit == PartTable<InlinePart>::MostPlaces);

// Never destroyed: elements of documents still open at the end of the
// process may be destroyed after any other global is gone.
PartTable<InlinePart>& inlineParts = *new PartTable<InlinePart>;
PartTable<BlockPart>& blockParts = *new PartTable<BlockPart>;

bool IsInline(std::uint32_t part) { return (part & InlineBit) != 0; }

}  // namespace

PartTable<ParagraphPart>& paragraphParts = *new PartTable<ParagraphPart>;
const ParagraphPart noParagraphPart{};

InlinePart* FindInlinePart(std::uint32_t part) { return IsInline(part) ? &inlineParts[part & ~InlineBit] : nullptr; }

BlockPart* FindBlockPart(std::uint32_t part) { return part != 0 && !IsInline(part) ? &blockParts[part] : nullptr; }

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
