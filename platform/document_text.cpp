// Text in paragraphs: insertion and removal, UTF-8, character properties over
// ranges, and the conversion between element and text locations.
#include <algorithm>
#include <unordered_map>

#include "platform/document_model.h"

namespace platform::model {
namespace {

// A paragraph holds its characters, one property slot per character, its anchors and the offsets
// of its inline elements, and the editing functions here move all of them together so that they
// keep describing the same text. Character properties are slots in the document's shared table, so
// a change over a range gives characters another slot instead of editing an entry. Locations are
// converted both ways between a place in the element tree and an offset in a paragraph. Offsets
// from callers are clamped to the paragraph, and a location that cannot be resolved comes back
// empty.
bool IsAnchorElement(const Element* element) {
    int type = element->Type();
    return type == ElemTypeFootnote || type == ElemTypeMarker || type == ElemTypeCrossRef;
}

// `low` wins when the bounds cross. Callers that clamp `to` with `from` as the low bound rely on
// this: a reversed range such as 7 to 3 becomes the empty range 7 to 7.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// Where `x` ends up after [from, to) is removed.
int AfterErase(int x, int from, int to) { return x <= from ? x : x >= to ? x - (to - from) : from; }

TextLoc LocOf(const Paragraph* para, int offset) { return para ? TextLoc{para->id, offset} : TextLoc{}; }

// A block without paragraphs sits in the gap between its neighbours' text.
TextLoc GapLoc(const Element& element) {
    // The nearest text before the element is preferred, then the nearest after it, and only then
    // is the search widened to the parent's neighbours.
    for (const Element* cur = &element; cur; cur = cur->parent) {
        for (const Element* sibling = cur->prev; sibling; sibling = sibling->prev)
            if (Paragraph* para = LastParagraphOf(sibling)) return LocOf(para, para->Length());
        for (const Element* sibling = cur->next; sibling; sibling = sibling->next)
            if (Paragraph* para = FirstParagraphOf(sibling)) return LocOf(para, 0);
        // At the top of a flow with no text around, the flow itself is the location's object.
        if (!cur->parent && cur->flow) return TextLoc{cur->flow->id, 0};
        // The climb ends at a footnote, or an empty block in a note would be placed in the text
        // around the note.
        if (cur->parent && cur->parent->Type() == ElemTypeFootnote) return TextLoc{cur->parent->object->id, 0};
    }
    return {};
}

TextLoc BeginOf(const Element& element) {
    switch (element.Role()) {
        case TextRole::Inline:
            return LocOf(element.paragraph, element.start);
        case TextRole::Paragraph:
            return LocOf(element.paragraph, 0);
        case TextRole::Block:
            // The block's own text comes first; GapLoc looks only at its neighbours and would miss
            // it.
            if (Paragraph* para = FirstParagraphOf(&element)) return LocOf(para, 0);
            return GapLoc(element);
    }
    return {};
}

TextLoc EndOf(const Element& element) {
    switch (element.Role()) {
        case TextRole::Inline:
            return LocOf(element.paragraph, element.end);
        case TextRole::Paragraph:
            return LocOf(element.paragraph, element.paragraph ? element.paragraph->Length() : 0);
        case TextRole::Block:
            if (Paragraph* para = LastParagraphOf(&element)) return LocOf(para, para->Length());
            return GapLoc(element);
    }
    return {};
}

// A footnote element's content is the footnote's own text.
TextLoc FootnoteContentBegin(const Element& element) {
    // The cast is unchecked, so callers test for ElemTypeFootnote first.
    auto* note = static_cast<const Footnote*>(element.object);
    // A note without paragraphs is named by its own id, which ForEachPiece finds no paragraph for
    // and so skips.
    return note->first ? LocOf(note->first, 0) : TextLoc{note->id, 0};
}

TextLoc FootnoteContentEnd(const Element& element) {
    auto* note = static_cast<const Footnote*>(element.object);
    return note->last ? LocOf(note->last, note->last->Length()) : TextLoc{note->id, 0};
}

TextLoc ContentEnd(const Element& element) {
    // EndOf goes by the element's role and does not look into the note's own paragraphs.
    if (element.Type() == ElemTypeFootnote) return FootnoteContentEnd(element);
    return EndOf(element);
}

// `offset` characters into an element's content.
TextLoc ContentAt(const Element& element, int offset) {
    if (element.Type() == ElemTypeFootnote) return FootnoteContentBegin(element);
    switch (element.Role()) {
        case TextRole::Inline:
            // The offset counts from the element's start, not the paragraph's: in an element at 4
            // to 9, offset 3 gives 7, and offset 8 gives 12, which is held at 9.
            return LocOf(element.paragraph, Clamp(element.start + std::max(offset, 0), element.start, element.end));
        case TextRole::Paragraph:
            return LocOf(element.paragraph, element.paragraph ? Clamp(offset, 0, element.paragraph->Length()) : 0);
        case TextRole::Block:
            return GapLoc(element);
    }
    return {};
}

int ContentStartOffset(const Element& element) { return element.Role() == TextRole::Inline ? element.start : 0; }

// Together with ContentStartOffset this bounds an element's content in paragraph offsets; an
// element without a paragraph gets 0.
int ContentEndOffset(const Element& element) {
    if (element.Role() == TextRole::Inline) return element.end;
    return element.paragraph ? element.paragraph->Length() : 0;
}

// Changes one property; false when the value is not one the property takes.
bool ChangeProp(const Document& doc, TextProps& props, const PropVal& value) {
    switch (value.code) {
        case TextColor:
            // Color 0 is accepted without a lookup; any other id must be a color of this document.
            if (value.idValue != 0 && !doc.Find<Color>(value.idValue)) return false;
            props.color = value.idValue;
            return true;
        case TextUnderlining:
            if (value.intValue < UnderlineNone || value.intValue > UnderlineNumeric) return false;
            props.underlining = value.intValue;
            return true;
        case TextStrikethrough:
            props.strikethrough = value.intValue != 0;
            return true;
        case TextOverline:
            props.overline = value.intValue != 0;
            return true;
        case TextChangeBar:
            props.changeBar = value.intValue != 0;
            return true;
        // The ids are gathered aside, so one unknown id refuses the whole list and leaves `props`
        // as it was.
        case TextInConditions: {
            std::vector<ObjectId> ids;
            for (int raw : value.intsValue.values) {
                auto id = static_cast<ObjectId>(raw);
                if (!doc.Find<ConditionFormat>(id)) return false;
                ids.push_back(id);
            }
            // Order and repeats carry no meaning, so both are removed: 9, 4, 9 and 4, 9 give the
            // same list and compare equal.
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            props.conditions = std::move(ids);
            return true;
        }
        default:
            return false;
    }
}

// The lead byte tells the length, and each later byte carries six bits. U+20AC takes the third
// branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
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

}  // namespace

std::u32string FromUtf8(const std::string& text) {
    std::u32string out;
    // Enough for any input, as each character written uses up at least one byte.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes the lead byte announces; -1 for a byte that cannot
        // begin a character, such as a stray continuation byte.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? byte : extra == 1 ? byte & 0x1F : extra == 2 ? byte & 0x0F : byte & 0x07;
        // The sequence must end inside the text. The test of `extra` stands first because -1 would
        // turn into a huge size in the cast.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Malformed bytes become U+FFFD instead of being dropped or misread; so
        // does a NUL, which no file can hold.
        if (!valid || c == 0 || c > 0x10FFFF || c == AnchorChar) {
            // Only one byte is skipped, so reading picks up again at the next one: E2 82 41 gives
            // two U+FFFD and then "A". AnchorChar is replaced as well, since in a paragraph it
            // stands for an anchored object and here there is none.
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Anchor characters are written out like any other; VisibleText leaves them out.
std::string ToUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

std::string VisibleText(const Paragraph& para, int from, int to) {
    std::string out;
    from = Clamp(from, 0, para.Length());
    to = Clamp(to, from, para.Length());
    for (int i = from; i < to; ++i)
        if (para.text[static_cast<std::size_t>(i)] != AnchorChar) AppendUtf8(out, para.text[static_cast<std::size_t>(i)]);
    return out;
}

void InsertText(Document& doc, Paragraph& para, int offset, const std::u32string& text) {
    if (text.empty()) return;
    offset = Clamp(offset, 0, para.Length());
    auto n = static_cast<int>(text.size());
    // New text looks like the character before it; at the start of the paragraph it takes after
    // the first character, and in an empty one it gets slot 0.
    std::uint32_t inherited = para.props.empty() ? 0 : para.props[static_cast<std::size_t>(offset > 0 ? offset - 1 : 0)];
    para.text.insert(static_cast<std::size_t>(offset), text);
    // `props` must stay as long as `text`, since both are read with the same index.
    para.props.insert(para.props.begin() + offset, text.size(), inherited);
    // An anchor at the insertion point moves right with its character, so the new text lands
    // before it.
    for (Anchor& anchor : para.anchors)
        if (anchor.offset >= offset) anchor.offset += n;
    for (Element* element : para.inlines) {
        // Text at an element's end joins it, text at its start does not, and an empty element
        // takes in text put at its place. With two characters inserted, an element at 3 to 6
        // becomes 3 to 8 for offset 6 and 5 to 8 for offset 3. Anchor elements never grow, as they
        // stand for their anchor character alone.
        bool grows = !IsAnchorElement(element) &&
                     ((element->start < offset && offset <= element->end) ||
                      (element->start == offset && element->end == offset));
        if (grows) {
            element->end += n;
        } else if (element->start >= offset) {
            element->start += n;
            element->end += n;
        }
    }
    MarkModified(doc);
}

void EraseText(Document& doc, Paragraph& para, int from, int to) {
    from = Clamp(from, 0, para.Length());
    to = Clamp(to, from, para.Length());
    // Returns before MarkModified, so erasing nothing does not make the document count as changed.
    if (from == to) return;
    para.text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    para.props.erase(para.props.begin() + from, para.props.begin() + to);
    std::vector<Anchor> kept;
    for (Anchor anchor : para.anchors) {
        if (anchor.offset >= from && anchor.offset < to) {
            // Anchors of elements go with their elements; a bare marker goes here.
            auto* marker = doc.Find<Marker>(anchor.object);
            if (marker && !marker->element) doc.Forget(anchor.object);
            continue;
        }
        // Anchors outside the range keep their order, which the binary search in AnchorAt needs.
        anchor.offset = AfterErase(anchor.offset, from, to);
        kept.push_back(anchor);
    }
    para.anchors = std::move(kept);
    for (Element* element : para.inlines) {
        // After erasing 4 to 7, an element at 5 to 9 stands at 4 to 6. One that lay wholly inside
        // becomes empty at 4 but stays in the list; taking it out is left to the caller.
        element->start = AfterErase(element->start, from, to);
        element->end = AfterErase(element->end, from, to);
    }
    MarkModified(doc);
}

void ForEachPiece(const Document& doc, const TextRange& range,
                  const std::function<void(Paragraph&, int, int)>& visit) {
    // A location in an empty flow or footnote names no paragraph, and nothing is visited.
    Paragraph* begin = doc.Find<Paragraph>(range.begin.object);
    if (!begin) return;
    Paragraph* end = doc.Find<Paragraph>(range.end.object);
    int from = Clamp(range.begin.offset, 0, begin->Length());
    if (end == begin) {
        int to = Clamp(range.end.offset, 0, begin->Length());
        // Within one paragraph the ends may come in either order.
        visit(*begin, std::min(from, to), std::max(from, to));
        return;
    }
    // The end may be missing, lie before the beginning or belong to another chain of paragraphs.
    // This is settled before any visit, because the loop below stops only at `end` and would
    // otherwise run off the chain. In those cases only the rest of the first paragraph is visited.
    bool reachable = false;
    for (Paragraph* para = begin->next; end && para; para = para->next)
        if (para == end) {
            reachable = true;
            break;
        }
    visit(*begin, from, begin->Length());
    if (!reachable) return;
    for (Paragraph* para = begin->next; para != end; para = para->next) visit(*para, 0, para->Length());
    visit(*end, 0, Clamp(range.end.offset, 0, end->Length()));
}

bool ApplyOverRange(Document& doc, const TextRange& range, const PropVal& value) {
    TextProps probe;
    // Tried on a scratch value first, so a refused value leaves the document untouched. ChangeProp
    // judges the value without regard to the old properties, so the answer holds for every slot
    // met later.
    if (!ChangeProp(doc, probe, value)) return false;
    // From old slot to new one. A long range usually has few distinct slots, and each is worked
    // out and interned once instead of once per character.
    std::unordered_map<std::uint32_t, std::uint32_t> changed;
    bool valid = true;
    ForEachPiece(doc, range, [&](Paragraph& para, int from, int to) {
        for (int i = from; valid && i < to; ++i) {
            std::uint32_t& slot = para.props[static_cast<std::size_t>(i)];
            auto known = changed.find(slot);
            if (known == changed.end()) {
                // A copy, because other characters outside the range may share this table entry.
                TextProps props = doc.propTable[slot];
                valid = ChangeProp(doc, props, value);
                known = changed.emplace(slot, doc.Intern(props)).first;
            }
            if (valid) slot = known->second;
        }
    });
    MarkModified(doc);
    // True says that the value was accepted, even when the range held no characters.
    return true;
}

TextLoc ElementLocToTextLoc(const Document& doc, const ElementLoc& loc) {
    const Element* parent = doc.Find<Element>(loc.parent);
    if (!parent) return {};
    const Element* child = doc.Find<Element>(loc.child);
    // A child counts only when it really belongs to the parent; otherwise the offset decides.
    if (child && child->parent == parent) return BeginOf(*child);
    // Tested before the offset is used as a count, because ObjEndOffset is a mark for the end and
    // not a distance.
    if (loc.offset == ObjEndOffset) return ContentEnd(*parent);
    // Offset 0 after the children is the position right after the last one;
    // any other offset counts into the parent's content, so that the text
    // after the last child converts back to where it came from.
    if (parent->lastChild && loc.offset == 0) return EndOf(*parent->lastChild);
    // Also reached with offset 0 when the parent has no children, which gives the start of its
    // content.
    return ContentAt(*parent, loc.offset);
}

ElementLoc TextLocToElementLoc(const Document& doc, const TextLoc& loc) {
    const Paragraph* para = doc.Find<Paragraph>(loc.object);
    // Text that belongs to no element has no element location.
    if (!para || !para->element) return {};
    int offset = Clamp(loc.offset, 0, para->Length());
    const Element* holder = para->element;
    // Goes down to the innermost element with the offset strictly inside it. On an element's edge
    // the location stays with the outer one, and anchor elements are passed over since their
    // single character has no inside.
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (const Element* child = holder->firstChild; child; child = child->next)
            if (!IsAnchorElement(child) && child->start < offset && offset < child->end) {
                holder = child;
                deeper = true;
                break;
            }
    }
    // The place just before a child is named by that child, so this comes before the tests for the
    // end and for plain offsets.
    for (const Element* child = holder->firstChild; child; child = child->next)
        if (child->start >= offset) return {holder->id, child->id, 0};
    if (offset >= ContentEndOffset(*holder)) return {holder->id, 0, ObjEndOffset};
    // Counted from the holder's content: in an inline holder at 4 to 12 whose only child is at 5
    // to 7, offset 9 gives 5, and ElementLocToTextLoc turns it back into 4 + 5 = 9. An inline
    // holder starts before the offset, so the count is never the 0 that would mean "after the last
    // child".
    return {holder->id, 0, offset - ContentStartOffset(*holder)};
}

TextRange ElementTextRange(const Document&, const Element& element) {
    // For a footnote the range is the note's own text, not the anchor character in the paragraph
    // that refers to it.
    if (element.Type() == ElemTypeFootnote) return {FootnoteContentBegin(element), FootnoteContentEnd(element)};
    return {BeginOf(element), EndOf(element)};
}

// Uses EndOf and not ContentEnd, which would answer with a place inside a footnote's own text.
TextLoc TextAfter(const Element& element) { return EndOf(element); }

ObjectId AnchorAt(const Paragraph& para, int offset) {
    // Relies on the anchors being sorted by offset, which inserting, erasing and NewMarkerAt all
    // preserve.
    auto it = std::lower_bound(para.anchors.begin(), para.anchors.end(), offset,
                               [](const Anchor& anchor, int value) { return anchor.offset < value; });
    return it != para.anchors.end() && it->offset == offset ? it->object : 0;
}

void ForEachTextPiece(const Paragraph& para, int from, int to, const std::function<void(const TextPiece&)>& visit) {
    from = Clamp(from, 0, para.Length());
    to = Clamp(to, from, para.Length());
    std::string utf8;
    // Each turn yields one run of equal slots without anchors, or a single anchor. With one slot
    // throughout, two letters, an anchor and two letters give 0 to 2, 2 to 3 and 3 to 5.
    for (int i = from; i < to;) {
        TextPiece piece;
        piece.from = i;
        piece.props = para.props[static_cast<std::size_t>(i)];
        if (para.text[static_cast<std::size_t>(i)] == AnchorChar) {
            piece.anchor = AnchorAt(para, i);
            piece.to = ++i;
            visit(piece);
            continue;
        }
        utf8.clear();
        // The character at `i` always passes both tests the first time, so every turn moves
        // forward.
        while (i < to && para.props[static_cast<std::size_t>(i)] == piece.props &&
               para.text[static_cast<std::size_t>(i)] != AnchorChar)
            AppendUtf8(utf8, para.text[static_cast<std::size_t>(i++)]);
        piece.to = i;
        piece.text = utf8;
        visit(piece);
    }
}

void RemoveOverrides(Document& doc) {
    // Remembers the stripped slot for each slot met, as the whole document shares one table.
    std::unordered_map<std::uint32_t, std::uint32_t> plain;
    doc.ForEach<Paragraph>([&doc, &plain](Paragraph& para) {
        for (std::uint32_t& slot : para.props) {
            auto known = plain.find(slot);
            if (known == plain.end())
                known = plain.emplace(slot, doc.Intern(doc.propTable[slot].WithoutOverrides())).first;
            slot = known->second;
        }
    });
    MarkModified(doc);
}

void RemoveOverrides(Document& doc, const Element& element) {
    auto strip = [&doc](Paragraph& para, int from, int to) {
        for (int i = from; i < to; ++i) {
            std::uint32_t& slot = para.props[static_cast<std::size_t>(i)];
            slot = doc.Intern(doc.propTable[slot].WithoutOverrides());
        }
    };
    // For a footnote this covers the note's text only, so its anchor character is handled
    // separately below.
    ForEachPiece(doc, ElementTextRange(doc, element), strip);
    // A footnote's anchor belongs to the element too.
    if (element.Type() == ElemTypeFootnote && element.paragraph) strip(*element.paragraph, element.start, element.end);
    MarkModified(doc);
}

Marker* NewMarkerAt(Document& doc, Paragraph& para, int offset) {
    // Made before the text is touched, so a failure leaves the paragraph as it was.
    auto* marker = doc.Make<Marker>();
    if (!marker) return nullptr;
    offset = Clamp(offset, 0, para.Length());
    // Must come before the new anchor is added, or InsertText would move that one too. With
    // anchors at 2 and 5 and a marker put at 5, the old one moves to 6 and the new one goes
    // between them.
    InsertText(doc, para, offset, std::u32string(1, AnchorChar));
    marker->paragraph = &para;
    auto it = std::lower_bound(para.anchors.begin(), para.anchors.end(), offset,
                               [](const Anchor& anchor, int value) { return anchor.offset < value; });
    para.anchors.insert(it, Anchor{offset, marker->id});
    return marker;
}

}  // namespace platform::model
