// The first and last paragraph of an element's text. A chain of nested
// elements holds its paragraphs at the bottom, so a plain search costs the
// depth on every call; each answer is therefore kept on the elements it was
// found through, until the tree changes. The search climbs by parent links
// instead of recursing, so any depth is safe.
#include "platform/model/document_model.h"

namespace platform::model {
namespace {

std::uint64_t treeRevision = 1;  // 0 marks an answer never found

enum class End { First, Last };

const Element* Outermost(const Element* element, End end) {
    return end == End::First ? element->firstChild : element->lastChild;
}

const Element* Following(const Element* element, End end) {
    return end == End::First ? element->next : element->prev;
}

// A block element's answers, with the tree revision each was found at, are
// in its BlockPart; other elements keep none.
bool Known(const Element* element, End end) {
    const BlockPart* bounds = FindBlockPart(element->part);
    return bounds && (end == End::First ? bounds->firstRevision : bounds->lastRevision) == treeRevision;
}

Paragraph* KnownAnswer(const Element* element, End end) {
    const BlockPart& bounds = *FindBlockPart(element->part);
    return end == End::First ? bounds.first : bounds.last;
}

// Only block elements keep answers: the others have theirs at hand.
void Keep(const Element* element, End end, Paragraph* answer) {
    if (element->Role() != TextRole::Block) return;
    BlockPart& bounds = TakeBlockPart(element->part);
    (end == End::First ? bounds.first : bounds.last) = answer;
    (end == End::First ? bounds.firstRevision : bounds.lastRevision) = treeRevision;
}

// The answer for `element` without looking below it; false when its children decide.
bool AnswerOfItsOwn(const Element* element, End end, Paragraph** answer) {
    if (Known(element, end)) {
        *answer = KnownAnswer(element, end);
        return true;
    }
    *answer = element->Role() == TextRole::Paragraph ? element->paragraph : nullptr;
    return element->Role() != TextRole::Block || !Outermost(element, end);
}

// Searches the subtree of `top` in document order (or backwards) for its
// first (last) paragraph. Every element left without one is kept as having
// none; once found, the answer is kept for each element from there up to `top`.
Paragraph* SearchBound(const Element* top, End end) {
    const Element* current = top;
    for (;;) {
        Paragraph* answer = nullptr;
        if (!AnswerOfItsOwn(current, end, &answer)) {
            current = Outermost(current, end);
            continue;
        }
        for (;;) {
            Keep(current, end, answer);
            if (answer) {
                for (const Element* up = current; up != top;) Keep(up = up->parent, end, answer);
                return answer;
            }
            if (current == top) return nullptr;
            if (const Element* sibling = Following(current, end)) {
                current = sibling;
                break;
            }
            current = current->parent;  // all its children have none
        }
    }
}

}  // namespace

Paragraph* FirstParagraphOf(const Element* element) { return SearchBound(element, End::First); }

Paragraph* LastParagraphOf(const Element* element) { return SearchBound(element, End::Last); }

void NoteTreeChange() { ++treeRevision; }

}  // namespace platform::model
