// The F_Api calls on a document's structure, text, tables and formats.
#include <algorithm>
#include <optional>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/model/book_model.h"
#include "platform/session/documents_access.h"

namespace {

using namespace platform;
using namespace platform::model;
using platform::documents::Require;
using platform::documents::RequireDocument;
using platform::documents::RequireElement;

// Turns object ids from the host into live objects, checks each request and hands the change to
// the model's functions. Failures leave through SetHostError, a null, empty or error-code result,
// or both, and most refusals come before anything is changed. A new element goes one of two ways:
// HoldsBlocks sends it among block children, or else into a paragraph at a character offset, where
// footnotes, markers and cross-references also get an anchor character. Condition searches walk
// paragraphs run by run and step into footnotes and back out through those anchors. Imports match
// definitions by tag and colors, conditions and marker types by name.
bool IsAnchorType(int type) { return type == ElemTypeFootnote || type == ElemTypeMarker || type == ElemTypeCrossRef; }

// The values as the document may hold them (SafeString).
AttributeEntry SafeEntry(const AttributeEntry& entry) {
    AttributeEntry safe{entry.name, {}};
    for (const std::string& value : entry.values.items) safe.values.items.push_back(SafeString(value));
    return safe;
}

// A footnote counts whatever its role, because its text is a paragraph sequence of its own.
// F_ApiNewElement relies on this to choose between the block and the inline path.
bool HoldsBlocks(const Element& element) {
    return element.Role() == TextRole::Block || element.Type() == ElemTypeFootnote;
}

// Refuses what could not be saved into a file that opens again.
Element* NewBlockElement(Document& doc, ElementDef* def, Element* parent, Element* before) {
    // All refusals that can be known beforehand come before CreateElement, so they leave no
    // unlinked element behind. A parent already at MaxNesting takes no child, as the child would
    // lie one level too deep.
    if (def->role == TextRole::Inline || !FitsUnder(parent, *def) || NestingOf(parent) >= MaxNesting) return nullptr;
    Element* element = CreateElement(doc, def);
    if (!element) return nullptr;
    LinkBlock(doc, parent, before, element);
    return element;
}

// Puts the anchor character of a footnote, marker or cross-reference
// element into the paragraph.
void PlaceAnchor(Document& doc, Paragraph& para, int offset, const Element& element) {
    InsertAnchor(doc, para, offset, element.OwnObject()->id);
    // An id has one kind, so at most one of these lookups matches. The stored paragraph is the way
    // back from the object to its anchor: FindConditioned uses it to leave a footnote.
    if (auto* note = doc.Find<Footnote>(element.OwnObject()->id)) note->anchorParagraph = &para;
    if (auto* marker = doc.Find<Marker>(element.OwnObject()->id)) marker->paragraph = &para;
    if (auto* xref = doc.Find<CrossRef>(element.OwnObject()->id)) xref->paragraph = &para;
}

// Works only under a holder that lies in a paragraph. The position is settled first, as a sibling
// to link before and a character offset, and the element is created only once both are known.
Element* NewInlineElement(Document& doc, ElementDef* def, Element* holder, const ElementLoc& where) {
    if (def->role != TextRole::Inline || !holder->paragraph || NestingOf(holder) >= MaxNesting) return nullptr;
    TextLoc at = ElementLocToTextLoc(doc, where);
    // The location has to resolve to the holder's own paragraph, since the element's range is kept
    // as offsets into that paragraph.
    if (at.object != holder->paragraph->id) return nullptr;
    Element* before = doc.Find<Element>(where.child);
    // A child that is missing or belongs to another parent is no use as a sibling, so the place
    // follows from the offset: before the first child starting at or after it. With children
    // starting at 2, 5 and 9 and offset 5, the new element goes before the second; with offset 10
    // it goes last, as before ends up null.
    if (!before || before->parent != holder) {
        before = holder->firstChild;
        while (before && before->Start() < at.offset) before = before->next;
    }
    Element* element = CreateElement(doc, def);
    if (!element) return nullptr;
    Paragraph& para = *holder->paragraph;
    if (IsAnchorType(def->type)) PlaceAnchor(doc, para, at.offset, *element);
    LinkInline(holder, before, element);
    // Set after the anchor is inserted, so that the insertion cannot shift it. At offset 5 an
    // anchored element covers 5 to 6, its one anchor character, and any other element starts out
    // empty at 5 to 5.
    element->Range().start = at.offset;
    element->Range().end = at.offset + (IsAnchorType(def->type) ? 1 : 0);
    // The anchor went in at the holders' start, which moved them past it.
    for (Element* ancestor = holder; ancestor && ancestor->Role() == TextRole::Inline; ancestor = ancestor->parent) {
        // Widens each inline ancestor to enclose the new element again. A holder covering 5 to 9
        // that an anchor at 5 pushed to 6 to 10 becomes 5 to 10.
        ancestor->Range().start = std::min(ancestor->Start(), element->Start());
        ancestor->Range().end = std::max(ancestor->End(), element->End());
    }
    return element;
}

// One shared condition is enough; the text need not carry all the wanted ones.
bool HasAnyCondition(const Document& doc, std::uint32_t props, const std::vector<ObjectId>& wanted) {
    for (ObjectId id : doc.propTable[props].conditions)
        if (std::find(wanted.begin(), wanted.end(), id) != wanted.end()) return true;
    return false;
}

// The first run of text carrying one of the conditions, from (para, offset)
// to the end of that sequence; a footnote's text is searched at its anchor.
std::optional<TextRange> ScanSequence(const Document& doc, Paragraph* para, int offset,
                                      const std::vector<ObjectId>& wanted) {
    // The offset counts only for the first paragraph; the ones after it are searched from their
    // start.
    for (; para; para = para->next, offset = 0) {
        // Moves forward together with the runs, so each anchor is passed once. This needs the
        // anchors in ascending order of offset.
        auto anchor = para->Anchors().begin();
        for (int i = std::max(offset, 0); i < para->Length();) {
            RunSpan run = RunAt(*para, i);
            if (HasAnyCondition(doc, run.props, wanted)) {
                // The match extends over adjoining runs as long as each carries any wanted
                // condition, and stops at the paragraph's end. If A covers 4 to 7 and B covers 7
                // to 9, a search for both returns 4 to 9.
                int j = run.end;
                while (j < para->Length() && HasAnyCondition(doc, RunAt(*para, j).props, wanted)) j = RunAt(*para, j).end;
                return TextRange{{para->id, i}, {para->id, j}};
            }
            for (; anchor != para->Anchors().end() && anchor->offset < run.end; ++anchor) {
                // Anchors ahead of the starting offset are skipped, so a search begun in
                // mid-paragraph does not go back into earlier footnotes.
                if (anchor->offset < i) continue;
                if (auto* note = doc.Find<Footnote>(anchor->object))
                    if (auto found = ScanSequence(doc, note->first, 0, wanted)) return found;
            }
            i = run.end;
        }
    }
    return std::nullopt;
}

// Scans the sequence holding the start, then, if that was a footnote's text, goes on in the
// paragraph that anchors it, and so outward. The search ends with the outermost sequence and does
// not wrap around. A start that names no paragraph finds nothing.
std::optional<TextRange> FindConditioned(const Document& doc, const TextLoc& start, const std::vector<ObjectId>& wanted) {
    auto* para = doc.Find<Paragraph>(start.object);
    int offset = start.offset;
    while (para) {
        if (auto found = ScanSequence(doc, para, offset, wanted)) return found;
        // The end of a footnote's text continues after its anchor.
        auto* note = para->container ? doc.Find<Footnote>(para->container->id) : nullptr;
        if (!note || !note->anchorParagraph) break;
        para = note->anchorParagraph;
        // One past the anchor character, so the footnote just searched is not entered again: with
        // the anchor at 12, the scan resumes at 13.
        offset = note->element->Start() + 1;
    }
    return std::nullopt;
}

PropVal PropAt(const Document& doc, const Paragraph& para, int offset, int prop) {
    // An offset at or past the end reads the last character: in a paragraph of 10, offset 10 gives
    // index 9. An empty paragraph gives -1, which selects entry 0 of the property table.
    int index = std::min(std::max(offset, 0), para.Length() - 1);
    const TextProps& props = doc.propTable[index < 0 ? 0 : RunAt(para, index).props];
    PropVal value;
    value.code = prop;
    switch (prop) {
        case TextColor:
            value.type = PropTypeId;
            value.idValue = props.color;
            break;
        case TextUnderlining:
            value.intValue = props.underlining;
            break;
        case TextStrikethrough:
            value.intValue = props.strikethrough;
            break;
        case TextOverline:
            value.intValue = props.overline;
            break;
        case TextChangeBar:
            value.intValue = props.changeBar;
            break;
        case TextInConditions:
            value.type = PropTypeInts;
            for (ObjectId id : props.conditions) value.intsValue.values.push_back(static_cast<int>(id));
            break;
        default:
            SetHostError(HostErrBadProperty);
            return {};
    }
    return value;
}

bool Declares(const ElementDef& def, const std::string& name) {
    return std::any_of(def.attributes.begin(), def.attributes.end(),
                       [&name](const AttributeDef& declared) { return declared.name == name; });
}

// Values of attributes that an element's definition no longer declares go,
// as the file format admits only declared ones.
void DropUndeclaredValues(Document& doc) {
    doc.ForEach<Element>([](Element& element) {
        auto& held = element.attributes;
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [&element](const AttributeEntry& entry) { return !Declares(*element.def, entry.name); }),
                   held.end());
    });
}

// Definitions are matched by tag. A new one is copied whole, together with the paragraph format it
// names; for an existing one only the attribute list is replaced.
void CopyDefinitions(Document& doc, const Document& from) {
    for (const ElementDef* source : from.defs) {
        ElementDef* def = FindDef(doc, source->tag);
        if (!def) {
            def = AddDef(doc, source->tag);
            if (!def) return;
            def->type = source->type;
            def->role = source->role;
            def->date = source->date;
            def->format = source->format;
            if (const ParagraphFormat* format = FindParagraphFormat(from, source->format))
                AddParagraphFormat(doc, *format);
        }
        // An existing definition keeps how its elements meet the text.
        def->attributes = source->attributes;
    }
    // Has to follow the loop, since replacing attribute lists is what can leave elements with
    // undeclared values.
    DropUndeclaredValues(doc);
}

}  // namespace

// Gives one entry per declared attribute, in the definition's order, and leaves the values empty
// where the element holds none. With A, B and C declared and only B set, the list still has three
// entries.
AttributeList F_ApiGetAttributes(ObjectId doc, ObjectId element) {
    Element* found = RequireElement(doc, element, nullptr);
    if (!found) return {};
    AttributeList list;
    for (const AttributeDef& def : found->def->attributes) {
        AttributeEntry entry{def.name, {}};
        for (const AttributeEntry& held : found->attributes)
            if (held.name == def.name) entry.values = held.values;
        list.entries.push_back(std::move(entry));
    }
    return list;
}

// Replaces the element's whole set: a declared attribute that is absent from the list, or given
// without values, loses what it had. The outer loop runs over the definition, so values are stored
// in its order.
void F_ApiSetAttributes(ObjectId doc, ObjectId element, const AttributeList& attributes) {
    Document* owner = nullptr;
    Element* found = RequireElement(doc, element, &owner);
    if (!found) return;
    std::vector<AttributeEntry> held;
    for (const AttributeDef& def : found->def->attributes)
        for (const AttributeEntry& entry : attributes.entries)
            if (entry.name == def.name && !entry.values.items.empty()) held.push_back(SafeEntry(entry));
    bool allDeclared = std::all_of(attributes.entries.begin(), attributes.entries.end(),
                                   [&](const AttributeEntry& e) { return Declares(*found->def, e.name); });
    found->attributes = std::move(held);
    MarkModified(*owner);
    // Raised after the declared values have been stored, so this error does not mean that nothing
    // changed.
    if (!allDeclared) SetHostError(HostErrBadValue);
}

AttributeDefList F_ApiGetAttributeDefs(ObjectId doc, ObjectId elementDef) {
    Document* owner = RequireDocument(doc);
    ElementDef* def = owner ? Require<ElementDef>(*owner, elementDef) : nullptr;
    if (!def) return {};
    return AttributeDefList{def->attributes};
}

ObjectId F_ApiNewElement(ObjectId doc, ObjectId elementDef, const ElementLoc& where) {
    Document* owner = nullptr;
    Element* parent = RequireElement(doc, where.parent, &owner);
    if (!parent) return 0;
    ElementDef* def = Require<ElementDef>(*owner, elementDef);
    if (!def) return 0;
    Element* made = nullptr;
    if (HoldsBlocks(*parent)) {
        Element* before = owner->Find<Element>(where.child);
        // A child that is not under this parent is ignored and the new element goes last. Among
        // blocks the location's offset plays no part.
        made = NewBlockElement(*owner, def, parent, before && before->parent == parent ? before : nullptr);
    } else {
        made = NewInlineElement(*owner, def, parent, where);
    }
    if (!made) {
        SetHostError(HostErrCannotInsert);
        return 0;
    }
    MarkModified(*owner);
    return made->id;
}

int F_ApiDelete(ObjectId doc, ObjectId obj) {
    // Book components are looked up before the document, so for them the doc argument is not
    // consulted.
    if (books::Book* book = books::BookOfComponent(obj)) {
        int result = books::DeleteComponent(*book, obj);
        if (result != 0) SetHostError(result);
        return result;
    }
    Document* owner = RequireDocument(doc);
    if (!owner) return HostErrBadObject;
    if (Element* element = owner->Find<Element>(obj)) {
        DestroyElement(*owner, element);
        MarkModified(*owner);
        return 0;
    }
    // Only a marker without an element is deleted by its own id; one that belongs to an element
    // goes by deleting that element.
    if (Marker* marker = owner->Find<Marker>(obj); marker && !marker->element && marker->paragraph) {
        Paragraph& para = *marker->paragraph;
        for (const Anchor& anchor : para.Anchors())
            if (anchor.object == obj) {
                // Erasing the anchor character changes the anchors being walked, so the call must
                // return at once instead of continuing the loop.
                EraseText(*owner, para, anchor.offset, anchor.offset + 1);
                return 0;
            }
    }
    SetHostError(HostErrBadObject);
    return HostErrBadObject;
}

ObjectId F_ApiNewAnchoredObject(ObjectId doc, int kind, const TextLoc& where) {
    Document* owner = RequireDocument(doc);
    if (!owner) return 0;
    if (kind != KindMarker) {
        SetHostError(HostErrBadValue);
        return 0;
    }
    Paragraph* para = Require<Paragraph>(*owner, where.object);
    if (!para) return 0;
    Marker* marker = NewMarkerAt(*owner, *para, where.offset);
    if (!marker) return 0;
    // A new marker starts with the document's first marker type, which relies on the document
    // having at least one.
    marker->type = owner->markerTypes.front()->id;
    return marker->id;
}

TextLoc F_ApiElementLocToTextLoc(ObjectId doc, const ElementLoc& where) {
    Document* owner = RequireDocument(doc);
    return owner ? ElementLocToTextLoc(*owner, where) : TextLoc{};
}

ElementLoc F_ApiTextLocToElementLoc(ObjectId doc, const TextLoc& where) {
    Document* owner = RequireDocument(doc);
    return owner ? TextLocToElementLoc(*owner, where) : ElementLoc{};
}

TextLoc F_ApiAddText(ObjectId doc, const TextLoc& where, const std::string& text) {
    Document* owner = RequireDocument(doc);
    Paragraph* para = owner ? Require<Paragraph>(*owner, where.object) : nullptr;
    if (!para) return {};
    int offset = std::min(std::max(where.offset, 0), para->Length());
    const int before = para->Length();
    InsertText(*owner, *para, offset, text);
    // The end is computed from how much the paragraph grew, not from the size of the given text,
    // so it fits what was really stored. Growing from 10 to 13 characters with an insertion at 4
    // returns 7.
    return {para->id, offset + para->Length() - before};
}

std::string F_ApiGetText(ObjectId doc, ObjectId obj) {
    Document* owner = RequireDocument(doc);
    if (!owner) return "";
    if (auto* para = owner->Find<Paragraph>(obj)) return VisibleText(*para, 0, para->Length());
    if (owner->Find<Element>(obj)) return platform::ElementText(doc, obj);
    SetHostError(HostErrBadObject);
    return "";
}

PropVal F_ApiGetTextPropVal(ObjectId doc, const TextLoc& where, int prop) {
    Document* owner = RequireDocument(doc);
    Paragraph* para = owner ? Require<Paragraph>(*owner, where.object) : nullptr;
    return para ? PropAt(*owner, *para, where.offset, prop) : PropVal{};
}

void F_ApiSetTextPropVal(ObjectId doc, const TextRange& range, const PropVal& value) {
    Document* owner = RequireDocument(doc);
    if (!owner) return;
    // The accepted codes are the ones PropAt can read; a new property has to be added in both
    // places.
    switch (value.code) {
        case TextColor:
        case TextUnderlining:
        case TextStrikethrough:
        case TextOverline:
        case TextChangeBar:
        case TextInConditions:
            break;
        default:
            return SetHostError(HostErrBadProperty);
    }
    if (!owner->Find<Paragraph>(range.begin.object)) return SetHostError(HostErrBadObject);
    if (!ApplyOverRange(*owner, range, value)) SetHostError(HostErrBadValue);
}

// Only records the request, as the last range and a running count; nothing in the document's
// content changes.
void F_ApiScrollToText(ObjectId doc, const TextRange& range) {
    if (Document* owner = RequireDocument(doc)) {
        owner->lastScroll = range;
        ++owner->scrolls;
    }
}

void F_ApiRedisplay(ObjectId doc) {
    if (Document* owner = RequireDocument(doc)) ++owner->redisplays;
}

TextRange F_ApiFind(ObjectId doc, const TextLoc& start, const PropValList& params) {
    Document* owner = RequireDocument(doc);
    if (!owner) return {};
    int index = F_ApiGetPropIndex(params, FindConditionTags);
    if (index < 0) {
        SetHostError(HostErrBadValue);
        return {};
    }
    std::vector<ObjectId> wanted;
    // Names the document does not know are passed over. If none is left, the result is
    // HostErrNotFound without a scan, while a missing tag parameter is HostErrBadValue.
    for (const std::string& name : params.entries[static_cast<std::size_t>(index)].stringsValue.items)
        if (ConditionFormat* condition = FindCondition(*owner, name)) wanted.push_back(condition->id);
    std::optional<TextRange> found = wanted.empty() ? std::nullopt : FindConditioned(*owner, start, wanted);
    if (!found) {
        SetHostError(HostErrNotFound);
        return {};
    }
    return *found;
}

int F_ApiDeleteTableRows(ObjectId doc, ObjectId table, ObjectId firstRow, int count) {
    Document* owner = RequireDocument(doc);
    Table* found = owner ? Require<Table>(*owner, table) : nullptr;
    TableRow* row = found ? Require<TableRow>(*owner, firstRow) : nullptr;
    if (!row) return HostErrBadObject;
    int result = DeleteRows(*owner, *found, row, count);
    if (result != 0) SetHostError(result);
    return result;
}

int F_ApiSimpleImportElementDefs(ObjectId doc, ObjectId fromDoc, int flags) {
    Document* owner = RequireDocument(doc);
    Document* from = owner ? RequireDocument(fromDoc) : nullptr;
    if (!from) return HostErrBadObject;
    // A document importing from itself has nothing to copy, but the override flag below still
    // takes effect.
    if (from != owner) CopyDefinitions(*owner, *from);
    if (flags & ImportElementDefsRemoveOverrides) RemoveOverrides(*owner);
    MarkModified(*owner);
    return 0;
}

int F_ApiSimpleImportFormats(ObjectId doc, ObjectId fromDoc, int) {
    Document* owner = RequireDocument(doc);
    Document* from = owner ? RequireDocument(fromDoc) : nullptr;
    if (!from) return HostErrBadObject;
    for (const Color* color : from->colors) AddColor(*owner, color->name);
    for (const ConditionFormat* condition : from->conditions) {
        // Asked before AddCondition, after which the name would be found either way. A condition
        // the document already had keeps its own shown state.
        bool existed = FindCondition(*owner, condition->name) != nullptr;
        ConditionFormat* copy = AddCondition(*owner, condition->name);
        if (copy && !existed) copy->shown = condition->shown;
    }
    for (const MarkerType* type : from->markerTypes) AddMarkerType(*owner, type->name);
    MarkModified(*owner);
    return 0;
}
