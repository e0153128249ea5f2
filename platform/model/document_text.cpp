// Text in paragraphs: insertion and removal, UTF-8, character properties over
// ranges, and the conversion between element and text locations.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <unordered_map>

#include "platform/model/document_model.h"
#include "platform/model/utf8.h"

namespace platform::model {
namespace {

bool IsAnchorElement(const Element* element) {
    int type = element->Type();
    return type == ElemTypeFootnote || type == ElemTypeMarker || type == ElemTypeCrossRef;
}

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// Where `x` ends up after [from, to) is removed.
int AfterErase(int x, int from, int to) { return x <= from ? x : x >= to ? x - (to - from) : from; }

TextLoc LocOf(const Paragraph* para, int offset) { return para ? TextLoc{para->id, offset} : TextLoc{}; }

// A block without paragraphs sits in the gap between its neighbours' text.
TextLoc GapLoc(const Element& element) {
    for (const Element* cur = &element; cur; cur = cur->parent) {
        for (const Element* sibling = cur->prev; sibling; sibling = sibling->prev)
            if (Paragraph* para = LastParagraphOf(sibling)) return LocOf(para, para->Length());
        for (const Element* sibling = cur->next; sibling; sibling = sibling->next)
            if (Paragraph* para = FirstParagraphOf(sibling)) return LocOf(para, 0);
        if (const Flow* flow = FlowOfRoot(cur)) return TextLoc{flow->id, 0};
        if (cur->parent && cur->parent->Type() == ElemTypeFootnote) return TextLoc{cur->parent->OwnObject()->id, 0};
    }
    return {};
}

TextLoc BeginOf(const Element& element) {
    switch (element.Role()) {
        case TextRole::Inline:
            return LocOf(element.paragraph, element.Start());
        case TextRole::Paragraph:
            return LocOf(element.paragraph, 0);
        case TextRole::Block:
            if (Paragraph* para = FirstParagraphOf(&element)) return LocOf(para, 0);
            return GapLoc(element);
    }
    return {};
}

TextLoc EndOf(const Element& element) {
    switch (element.Role()) {
        case TextRole::Inline:
            return LocOf(element.paragraph, element.End());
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
    auto* note = static_cast<const Footnote*>(element.OwnObject());
    return note->first ? LocOf(note->first, 0) : TextLoc{note->id, 0};
}

TextLoc FootnoteContentEnd(const Element& element) {
    auto* note = static_cast<const Footnote*>(element.OwnObject());
    return note->last ? LocOf(note->last, note->last->Length()) : TextLoc{note->id, 0};
}

TextLoc ContentEnd(const Element& element) {
    if (element.Type() == ElemTypeFootnote) return FootnoteContentEnd(element);
    return EndOf(element);
}

// `offset` characters into an element's content.
TextLoc ContentAt(const Element& element, int offset) {
    if (element.Type() == ElemTypeFootnote) return FootnoteContentBegin(element);
    switch (element.Role()) {
        case TextRole::Inline:
            return LocOf(element.paragraph, Clamp(element.Start() + std::max(offset, 0), element.Start(), element.End()));
        case TextRole::Paragraph:
            return LocOf(element.paragraph, element.paragraph ? Clamp(offset, 0, element.paragraph->Length()) : 0);
        case TextRole::Block:
            return GapLoc(element);
    }
    return {};
}

int ContentStartOffset(const Element& element) { return element.Role() == TextRole::Inline ? element.Start() : 0; }

int ContentEndOffset(const Element& element) {
    if (element.Role() == TextRole::Inline) return element.End();
    return element.paragraph ? element.paragraph->Length() : 0;
}

// Changes one property; false when the value is not one the property takes.
bool ChangeProp(const Document& doc, TextProps& props, const PropVal& value) {
    switch (value.code) {
        case TextColor:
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
        case TextInConditions: {
            std::vector<ObjectId> ids;
            for (int raw : value.intsValue.values) {
                auto id = static_cast<ObjectId>(raw);
                if (!doc.Find<ConditionFormat>(id)) return false;
                ids.push_back(id);
            }
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            props.conditions = std::move(ids);
            return true;
        }
        default:
            return false;
    }
}

// Whether the anchor character may stand in the text: not in a paragraph's,
// where it stands for an anchor.
enum class AnchorCharacter { Replaced, Kept };

// Appends `text` made safe. Malformed bytes become U+FFFD instead of being
// dropped or misread; so do a NUL and a UTF-16 surrogate, which no file can
// hold, and the anchor character where `anchor` says so.
void AppendSafe(std::string& out, std::string_view text, AnchorCharacter anchor) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t plain = PlainAsciiPrefix(text.substr(i));
        out.append(text.substr(i, plain));
        i += plain;
        if (i == text.size()) break;
        const Decoded decoded = Decode(text, i);
        const bool surrogate = decoded.c >= 0xD800 && decoded.c <= 0xDFFF;
        if (!decoded.valid || decoded.c == 0 || decoded.c > 0x10FFFF || surrogate ||
            (decoded.c == AnchorChar && anchor == AnchorCharacter::Replaced)) {
            AppendUtf8(out, U'\uFFFD');
            ++i;
            continue;
        }
        AppendUtf8(out, decoded.c);
        i += decoded.size;
    }
}

std::size_t AnchorIndex(const Paragraph& para, int offset) {
    const auto& anchors = para.Anchors();
    auto it = std::lower_bound(anchors.begin(), anchors.end(), offset,
                               [](const Anchor& anchor, int value) { return anchor.offset < value; });
    return static_cast<std::size_t>(it - anchors.begin());
}

// --- Property runs ---------------------------------------------------------------

std::size_t RunIndexAt(const Paragraph& para, int offset) {
    const auto& runs = para.Runs();
    auto it = std::upper_bound(runs.begin(), runs.end(), offset,
                               [](int value, const PropRun& run) { return value < run.start; });
    return static_cast<std::size_t>(it - runs.begin()) - 1;
}

// Neighbours alike become one run, and text all plain needs none.
void CoalesceRuns(Paragraph& para) {
    if (para.Runs().empty()) return;
    auto& runs = para.EditRuns();
    auto last = std::unique(runs.begin(), runs.end(),
                            [](const PropRun& before, const PropRun& run) { return before.props == run.props; });
    runs.erase(last, runs.end());
    if (runs.size() == 1 && runs.front().props == 0) runs.clear();
}

// A run starts at `offset` (inside the text), split off the one holding it.
void SplitRunAt(Paragraph& para, int offset) {
    if (offset <= 0 || offset >= para.Length()) return;
    std::size_t index = RunIndexAt(para, offset);
    auto& runs = para.EditRuns();
    if (runs[index].start == offset) return;
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(index) + 1, PropRun{offset, runs[index].props});
}

// Gives each run of [from, to) the properties `change` makes of its own.
template <class Change>
void ChangeRuns(Paragraph& para, int from, int to, Change&& change) {
    if (from >= to) return;
    if (para.Runs().empty()) {
        // Plain text that stays plain needs no runs made and dropped again.
        if (change(0) == 0) return;
        para.EditRuns().push_back(PropRun{0, 0});
    }
    SplitRunAt(para, from);
    SplitRunAt(para, to);
    auto& runs = para.EditRuns();
    for (std::size_t i = RunIndexAt(para, from); i < runs.size() && runs[i].start < to; ++i)
        runs[i].props = change(runs[i].props);
    CoalesceRuns(para);
}

// Inserted text takes the properties of the character before it, or at the
// start of the first: its run grows, and those after it move.
void GrowRunsAt(Paragraph& para, int offset, int count) {
    const int inheritedFrom = offset > 0 ? offset - 1 : 0;
    if (para.Runs().empty()) return;
    for (PropRun& run : para.EditRuns())
        if (run.start > inheritedFrom) run.start += count;
}

// Runs after [from, to) is removed (the text still holds it): a run that
// lost all its text goes, and the one holding `to` starts at `from`.
void EraseRuns(Paragraph& para, int from, int to) {
    const int length = para.Length() - (to - from);
    if (para.Runs().empty()) return;
    auto& runs = para.EditRuns();
    std::size_t kept = 0;
    for (const PropRun& run : runs) {
        PropRun moved{AfterErase(run.start, from, to), run.props};
        if (moved.start >= length) break;
        if (kept > 0 && runs[kept - 1].start == moved.start)
            runs[kept - 1] = moved;
        else
            runs[kept++] = moved;
    }
    runs.truncate(kept);
    CoalesceRuns(para);
}

// Text of `props` about to be appended starts a run of its own unless the
// last run has the same.
void ContinueRuns(Paragraph& para, std::uint32_t props) {
    const auto& kept = para.Runs();
    const std::uint32_t last = kept.empty() ? 0 : kept.back().props;
    if (props == last) return;
    auto& runs = para.EditRuns();
    if (runs.empty() && para.Length() > 0) runs.push_back(PropRun{0, 0});
    runs.push_back(PropRun{para.Length(), props});
}

// Each distinct property index changed by `make` and interned once. A
// change over one element's text, as a command makes by the thousand, meets
// one or two indexes: the first few are kept in place, without the
// allocations of a map, and only any further ones in a map.
template <class Make>
auto Memoized(Document& doc, Make make) {
    struct Changed {
        std::uint32_t from = 0, to = 0;
    };
    return [&doc, make, few = std::array<Changed, 4>{}, fewCount = std::size_t{0},
            more = std::unordered_map<std::uint32_t, std::uint32_t>{}](std::uint32_t props) mutable {
        for (std::size_t i = 0; i < fewCount; ++i)
            if (few[i].from == props) return few[i].to;
        if (auto found = more.find(props); found != more.end()) return found->second;
        const std::uint32_t changed = doc.Intern(make(doc, doc.propTable[props]));
        if (fewCount < few.size())
            few[fewCount++] = Changed{props, changed};
        else
            more.emplace(props, changed);
        return changed;
    };
}

// Code points inserted as they are, with the anchors and inline elements
// after them moved.
void InsertCodePoints(Document& doc, Paragraph& para, int offset, std::string_view utf8, int count) {
    if (count == 0) return;
    GrowRunsAt(para, offset, count);
    para.text.Insert(offset, utf8, count);
    MarkModified(doc);
    if (para.part == 0) return;  // no anchors, no inline elements to move
    for (Anchor& anchor : para.EditAnchors())
        if (anchor.offset >= offset) anchor.offset += count;
    for (Element* element : para.Inlines()) {
        bool grows = !IsAnchorElement(element) &&
                     ((element->Start() < offset && offset <= element->End()) ||
                      (element->Start() == offset && element->End() == offset));
        if (grows) {
            element->Range().end += count;
        } else if (element->Start() >= offset) {
            element->Range().start += count;
            element->Range().end += count;
        }
    }
}

constexpr std::string_view AnchorText{&CodePointText::AnchorByte, 1};

}  // namespace

std::string SafeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendSafe(out, text, AnchorCharacter::Replaced);
    return out;
}

std::string SafeString(std::string_view text) {
    if (PlainAsciiPrefix(text) == text.size()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    AppendSafe(out, text, AnchorCharacter::Kept);
    return out;
}

namespace {

// Calls `use(utf8, count)` with the text made safe and its number of code
// points; with the text itself when it needs no change, as most does.
template <class Use>
void WithSafeText(std::string_view text, Use&& use) {
    if (PlainAsciiPrefix(text) == text.size()) return use(text, static_cast<int>(text.size()));
    const std::string safe = SafeUtf8(text);
    use(std::string_view(safe), CodePoints(safe));
}

}  // namespace

int CodePoints(std::string_view utf8) {
    int count = 0;
    for (char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

RunSpan RunAt(const Paragraph& para, int offset) {
    const auto& runs = para.Runs();
    if (runs.empty()) return {0, para.Length()};
    std::size_t index = RunIndexAt(para, offset);
    int end = index + 1 < runs.size() ? runs[index + 1].start : para.Length();
    return {runs[index].props, end};
}

std::string VisibleText(const Paragraph& para, int from, int to) {
    std::string out;
    ForEachTextPiece(para, from, to, [&out](const TextPiece& piece) { out += piece.text; });
    return out;
}

void InsertText(Document& doc, Paragraph& para, int offset, std::string_view utf8) {
    offset = Clamp(offset, 0, para.Length());
    WithSafeText(utf8, [&](std::string_view safe, int count) { InsertCodePoints(doc, para, offset, safe, count); });
}

void InsertAnchor(Document& doc, Paragraph& para, int offset, ObjectId object) {
    offset = Clamp(offset, 0, para.Length());
    InsertCodePoints(doc, para, offset, AnchorText, 1);
    const std::size_t index = AnchorIndex(para, offset);
    auto& anchors = para.EditAnchors();
    anchors.insert(anchors.begin() + static_cast<std::ptrdiff_t>(index), Anchor{offset, object});
}

void AppendText(Paragraph& para, std::string_view utf8, std::uint32_t props) {
    if (utf8.empty()) return;
    ContinueRuns(para, props);
    WithSafeText(utf8, [&para](std::string_view safe, int count) { para.text.Insert(para.Length(), safe, count); });
}

void AppendAnchor(Paragraph& para, ObjectId object, std::uint32_t props) {
    ContinueRuns(para, props);
    para.EditAnchors().push_back(Anchor{para.Length(), object});
    para.text.Insert(para.Length(), AnchorText, 1);
}

void EraseText(Document& doc, Paragraph& para, int from, int to) {
    from = Clamp(from, 0, para.Length());
    to = Clamp(to, from, para.Length());
    if (from == to) return;
    EraseRuns(para, from, to);
    para.text.Erase(from, to);
    MarkModified(doc);
    if (para.part == 0) return;  // no anchors, no inline elements to move
    auto& anchors = para.EditAnchors();
    std::size_t kept = 0;
    for (Anchor anchor : anchors) {
        if (anchor.offset >= from && anchor.offset < to) {
            // Anchors of elements go with their elements; a bare marker goes here.
            auto* marker = doc.Find<Marker>(anchor.object);
            if (marker && !marker->element) doc.Forget(anchor.object);
            continue;
        }
        anchor.offset = AfterErase(anchor.offset, from, to);
        anchors[kept++] = anchor;
    }
    anchors.truncate(kept);
    for (Element* element : para.Inlines()) {
        element->Range().start = AfterErase(element->Start(), from, to);
        element->Range().end = AfterErase(element->End(), from, to);
    }
}

void ForEachPiece(const Document& doc, const TextRange& range,
                  const std::function<void(Paragraph&, int, int)>& visit) {
    Paragraph* begin = doc.Find<Paragraph>(range.begin.object);
    if (!begin) return;
    Paragraph* end = doc.Find<Paragraph>(range.end.object);
    int from = Clamp(range.begin.offset, 0, begin->Length());
    if (end == begin) {
        int to = Clamp(range.end.offset, 0, begin->Length());
        visit(*begin, std::min(from, to), std::max(from, to));
        return;
    }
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

namespace {

// The set of properties that a change of a property taking one value (all
// but the conditions) makes of `props`, interned once for the document.
std::uint32_t KeptChange(Document& doc, std::uint32_t props, const PropVal& value) {
    const auto set = value.code == TextColor ? value.idValue : static_cast<std::uint32_t>(value.intValue);
    auto [kept, fresh] = doc.propChanges.try_emplace(PropChangeKey{props, set, value.code}, 0);
    if (fresh) {
        TextProps changed = doc.propTable[props];
        ChangeProp(doc, changed, value);
        kept->second = doc.Intern(changed);
    }
    return kept->second;
}

}  // namespace

bool ApplyOverRange(Document& doc, const TextRange& range, const PropVal& value) {
    TextProps probe;
    if (!ChangeProp(doc, probe, value)) return false;
    // A value the property takes fits every set of properties alike.
    auto changeOver = [&](auto&& changed) {
        ForEachPiece(doc, range, [&](Paragraph& para, int from, int to) { ChangeRuns(para, from, to, changed); });
    };
    if (value.code == TextInConditions) {
        changeOver(Memoized(doc, [&value](const Document& owner, TextProps props) {
            ChangeProp(owner, props, value);
            return props;
        }));
    } else {
        changeOver([&](std::uint32_t props) { return KeptChange(doc, props, value); });
    }
    MarkModified(doc);
    return true;
}

TextLoc ElementLocToTextLoc(const Document& doc, const ElementLoc& loc) {
    const Element* parent = doc.Find<Element>(loc.parent);
    if (!parent) return {};
    const Element* child = doc.Find<Element>(loc.child);
    if (child && child->parent == parent) return BeginOf(*child);
    if (loc.offset == ObjEndOffset) return ContentEnd(*parent);
    // Offset 0 after the children is the position right after the last one;
    // any other offset counts into the parent's content, so that the text
    // after the last child converts back to where it came from.
    if (parent->lastChild && loc.offset == 0) return EndOf(*parent->lastChild);
    return ContentAt(*parent, loc.offset);
}

ElementLoc TextLocToElementLoc(const Document& doc, const TextLoc& loc) {
    const Paragraph* para = doc.Find<Paragraph>(loc.object);
    if (!para || !para->element) return {};
    int offset = Clamp(loc.offset, 0, para->Length());
    const Element* holder = para->element;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (const Element* child = holder->firstChild; child; child = child->next)
            if (!IsAnchorElement(child) && child->Start() < offset && offset < child->End()) {
                holder = child;
                deeper = true;
                break;
            }
    }
    for (const Element* child = holder->firstChild; child; child = child->next)
        if (child->Start() >= offset) return {holder->id, child->id, 0};
    if (offset >= ContentEndOffset(*holder)) return {holder->id, 0, ObjEndOffset};
    return {holder->id, 0, offset - ContentStartOffset(*holder)};
}

TextRange ElementTextRange(const Document&, const Element& element) {
    if (element.Type() == ElemTypeFootnote) return {FootnoteContentBegin(element), FootnoteContentEnd(element)};
    return {BeginOf(element), EndOf(element)};
}

TextLoc TextAfter(const Element& element) { return EndOf(element); }

ObjectId AnchorAt(const Paragraph& para, int offset) {
    std::size_t index = AnchorIndex(para, offset);
    return index < para.Anchors().size() && para.Anchors()[index].offset == offset ? para.Anchors()[index].object : 0;
}

void ForEachTextPiece(const Paragraph& para, int from, int to, const std::function<void(const TextPiece&)>& visit) {
    from = Clamp(from, 0, para.Length());
    to = Clamp(to, from, para.Length());
    const std::string_view utf8 = para.text.Utf8();
    std::size_t byte = para.text.ByteOffset(from);
    for (int at = from; at < to;) {
        RunSpan run = RunAt(para, at);
        TextPiece piece;
        piece.from = at;
        piece.props = run.props;
        std::size_t first = byte;
        if (utf8[byte] == CodePointText::AnchorByte) {
            piece.anchor = AnchorAt(para, at);
            ++at;
            ++byte;
        } else {
            at = para.text.TextEnd(at, std::min(to, run.end), &byte);
            piece.text = utf8.substr(first, byte - first);
        }
        piece.to = at;
        visit(piece);
    }
}

void RemoveOverrides(Document& doc) {
    auto plain = Memoized(doc, [](const Document&, const TextProps& props) { return props.WithoutOverrides(); });
    doc.ForEach<Paragraph>([&plain](Paragraph& para) { ChangeRuns(para, 0, para.Length(), plain); });
    MarkModified(doc);
}

void RemoveOverrides(Document& doc, const Element& element) {
    auto plain = Memoized(doc, [](const Document&, const TextProps& props) { return props.WithoutOverrides(); });
    auto strip = [&plain](Paragraph& para, int from, int to) { ChangeRuns(para, from, to, plain); };
    ForEachPiece(doc, ElementTextRange(doc, element), strip);
    // A footnote's anchor belongs to the element too.
    if (element.Type() == ElemTypeFootnote && element.paragraph) strip(*element.paragraph, element.Start(), element.End());
    MarkModified(doc);
}

Marker* NewMarkerAt(Document& doc, Paragraph& para, int offset) {
    auto* marker = doc.Make<Marker>();
    if (!marker) return nullptr;
    InsertAnchor(doc, para, offset, marker->id);
    marker->paragraph = &para;
    return marker;
}

}  // namespace platform::model
