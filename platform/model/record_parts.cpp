// The parts of records kept beside them: an element's InlinePart or
// BlockPart, a paragraph's ParagraphPart.
#include <cstddef>

#include "platform/model/document_model.h"

namespace platform::model {
namespace {

// A leak checker finds the lists of a paragraph's part only at 8-byte
// boundaries; the parts lie side by side in their table's chunks.
static_assert(alignof(ParagraphPart) % 8 == 0 && offsetof(ParagraphPart, inlines) % 8 == 0 &&
              offsetof(ParagraphPart, anchors) % 8 == 0);

bool IsInline(std::uint32_t part) { return (part & InlinePartBit) != 0; }

}  // namespace

PartTable<InlinePart>& inlineParts = *new PartTable<InlinePart>;
PartTable<BlockPart>& blockParts = *new PartTable<BlockPart>;
PartTable<ParagraphPart>& paragraphParts = *new PartTable<ParagraphPart>;

std::uint32_t NewInlinePart() { return inlineParts.Take() | InlinePartBit; }

std::uint32_t NewBlockPart() { return blockParts.Take(); }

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
