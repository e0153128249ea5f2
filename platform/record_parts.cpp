// The parts of records kept beside them: an element's InlinePart or
// BlockPart, a paragraph's ParagraphPart.
#include <cassert>

#include "platform/document_model.h"

namespace platform::model {
namespace {

bool IsInline(std::uint32_t part) { return (part & InlinePartBit) != 0; }

}  // namespace

PartTable<InlinePart>& inlineParts = *new PartTable<InlinePart>;
PartTable<BlockPart>& blockParts = *new PartTable<BlockPart>;
PartTable<ParagraphPart>& paragraphParts = *new PartTable<ParagraphPart>;
const ParagraphPart noParagraphPart{};

InlinePart& TakeInlinePart(std::uint32_t& part) {
    assert(part == 0 || IsInline(part));
    if (part == 0) part = inlineParts.Take() | InlinePartBit;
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
        inlineParts.Release(part & ~InlinePartBit);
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
