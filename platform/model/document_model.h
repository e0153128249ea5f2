// The host's document model: documents, their catalog and formats, flows,
// paragraphs, the element tree over the text, tables, footnotes, markers and
// cross-references.
//
// Text model (docs/file-format.md describes it for file writers too):
//   - Text lives only in paragraphs. A paragraph belongs to a text container
//     (a flow, a table cell, a table title or a footnote) and sits in the
//     document-order sequence of its flow (cells and titles of tables in the
//     flow included) or of its footnote.
//   - An element definition's text role says how its elements meet the text:
//     block elements hold other elements, paragraph elements own exactly one
//     paragraph, inline elements are ranges [start, end) inside the paragraph
//     of their nearest paragraph ancestor.
//   - Footnote, marker and cross-reference elements are inline elements that
//     cover exactly one anchor character; a footnote element's children are
//     the paragraph elements of the footnote's own text.
//   - Offsets count code points; anchors are code points too (AnchorChar),
//     left out of the text handed to callers.
//   - A paragraph holds its text as UTF-8 and its character properties as
//     runs, so that its memory follows the text and the number of format
//     changes.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/codes.h"
#include "host/records.h"
#include "platform/base/object_ids.h"
#include "platform/model/compact_lists.h"
#include "platform/model/compact_text.h"

namespace platform::model {

struct Document;
struct Element;
struct Paragraph;

// A record of the document. Records carry no virtual table: the kind of an
// object is its id's (KindOfIssued), and the document destroys each owned
// record as what its kind says it is.
struct Object {
    explicit Object(ObjectId objectId) : id(objectId) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ObjectId id;
    // The id of the document that owns it, 0 for a document: half the bytes
    // of a pointer, and a record is made by the hundred thousand.
    ObjectId owner = 0;
};

// A link between records of a document, held as the id of the record it
// names rather than a pointer: half the bytes, and the records a report
// makes by the hundred thousand carry six or four of them. Reading it looks
// the id up in the object table, so a link to a record gone reads nullptr.
template <class Record>
class Link {
  public:
    Link() = default;
    Link(Record* record) : id_(record ? record->id : 0) {}  // NOLINT: stands in for a pointer
    Link& operator=(Record* record) {
        id_ = record ? record->id : 0;
        return *this;
    }
    Record* get() const { return id_ ? static_cast<Record*>(LookupObject(id_)) : nullptr; }
    operator Record*() const { return get(); }  // NOLINT: stands in for a pointer
    Record* operator->() const { return get(); }
    // Down to the record's own kind, as a pointer casts.
    template <class Kind>
        requires std::is_base_of_v<Record, Kind>
    explicit operator Kind*() const {
        return static_cast<Kind*>(get());
    }

  private:
    ObjectId id_ = 0;
};

enum class TextRole { Block, Paragraph, Inline };

// A paragraph definition may have its elements show the current date after
// their own text when the document is shown.
enum class DateForm { None, Short, Long };

struct ElementDef : Object {
    static constexpr int Kind = KindElementDef;
    using Object::Object;
    std::string tag;
    int type = ElemTypeContainer;
    TextRole role = TextRole::Block;
    DateForm date = DateForm::None;
    std::string format;  // the catalog's paragraph format its paragraphs show in; "" for none
    std::vector<AttributeDef> attributes;
};

// How the paragraphs of the definitions that name it look wherever the
// document is shown. Lengths are in hundredths of a point; what is left
// unset keeps the page's own look. The words are those the file format
// admits (platform/files/file_format_names.h), which are also CSS's.
struct ParagraphFormat {
    std::string name;
    std::optional<int> size;
    std::string weight;  // "normal" or "bold"
    std::string style;   // "normal" or "italic"
    std::string family;  // a generic family: "serif", "sans-serif", "monospace", ...
    std::optional<int> spaceAbove;
    std::optional<int> spaceBelow;
    std::optional<int> indent;  // of the whole paragraph, from the left
    bool preformatted = false;  // keeps its line breaks and runs of spaces
};

struct NamedFormat : Object {
    using Object::Object;
    std::string name;
};
struct Color : NamedFormat {
    static constexpr int Kind = KindColor;
    using NamedFormat::NamedFormat;
};
struct ConditionFormat : NamedFormat {
    static constexpr int Kind = KindConditionFormat;
    using NamedFormat::NamedFormat;
    int shown = 1;
};
struct MarkerType : NamedFormat {
    static constexpr int Kind = KindMarkerType;
    using NamedFormat::NamedFormat;
};

// Character properties of one code point. Conditions are kept sorted.
struct TextProps {
    ObjectId color = 0;
    int underlining = UnderlineNone;
    int strikethrough = 0;
    int overline = 0;
    int changeBar = 0;
    std::vector<ObjectId> conditions;
    bool operator==(const TextProps&) const = default;
    bool operator<(const TextProps& other) const;
    // Everything but the conditions back to the definition's formatting.
    TextProps WithoutOverrides() const;
};

// A change of one text property that takes one value (all but the
// conditions) to one value, from one interned set of properties.
struct PropChangeKey {
    std::uint32_t from = 0;
    std::uint32_t value = 0;
    int code = 0;
    bool operator==(const PropChangeKey&) const = default;
};
struct PropChangeHash {
    std::size_t operator()(const PropChangeKey& key) const {
        return std::hash<std::uint64_t>{}((std::uint64_t{key.from} << 32 | key.value) ^
                                          static_cast<std::uint64_t>(key.code) * 0x9E3779B97F4A7C15u);
    }
};

// Character properties from `start` up to the next run's start.
struct PropRun {
    int start = 0;
    std::uint32_t props = 0;  // index into the document's propTable
};

struct Anchor {
    int offset = 0;
    ObjectId object = 0;  // the marker, footnote or cross-reference
};

// What only some paragraphs have: formatted text, anchors, inline elements.
// Each list's address lies on an 8-byte boundary, where a leak checker
// looks for pointers, so that the lists of a document still open at the end
// are not taken for leaks.
struct alignas(8) ParagraphPart {
    // In order, the first at 0, no two neighbours alike; none at all while
    // every character has the plain properties (index 0).
    CompactVector<PropRun> runs;
    CompactVector<Element*> inlines;  // inline elements inside, any depth
    SmallList<Anchor> anchors;        // sorted by offset
};
// Never destroyed: paragraphs of documents still open at the end of the
// process may be destroyed after any other global is gone.
extern PartTable<ParagraphPart>& paragraphParts;

struct Paragraph : Object {
    static constexpr int Kind = KindParagraph;
    using Object::Object;
    CodePointText text;
    std::uint32_t part = 0;  // its ParagraphPart, 0 while it needs none
    Link<Element> element;   // the paragraph element that owns it
    Link<Object> container;  // flow, cell, table (its title) or footnote
    Link<Paragraph> prev;    // document-order sequence
    Link<Paragraph> next;
    ~Paragraph() {
        if (part != 0) paragraphParts.Release(part);
    }
    int Length() const { return text.Length(); }
    const ParagraphPart& Part() const { return paragraphParts[part]; }  // place 0: empty lists
    // What is changed is then the paragraph's own part.
    ParagraphPart& EditPart() {
        if (part == 0) part = paragraphParts.Take();
        return paragraphParts[part];
    }
    const CompactVector<PropRun>& Runs() const { return Part().runs; }
    const SmallList<Anchor>& Anchors() const { return Part().anchors; }
    const CompactVector<Element*>& Inlines() const { return Part().inlines; }
    CompactVector<PropRun>& EditRuns() { return EditPart().runs; }
    SmallList<Anchor>& EditAnchors() { return EditPart().anchors; }
    CompactVector<Element*>& EditInlines() { return EditPart().inlines; }
    // Paragraphs come from a pool, as elements do.
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size);
};

struct Flow : Object {
    static constexpr int Kind = KindFlow;
    using Object::Object;
    std::string name;
    Element* root = nullptr;
    Paragraph* first = nullptr;  // sequence of the flow's paragraphs
    Paragraph* last = nullptr;
    ObjectId frame = 0;          // the one text frame that shows the flow
};

struct Footnote : Object {
    static constexpr int Kind = KindFootnote;
    using Object::Object;
    Element* element = nullptr;
    Paragraph* anchorParagraph = nullptr;
    Paragraph* first = nullptr;  // the footnote's own sequence
    Paragraph* last = nullptr;
};

struct Marker : Object {
    static constexpr int Kind = KindMarker;
    using Object::Object;
    Link<Element> element;  // a marker element, when it has one
    Link<Paragraph> paragraph;
    CompactString text;
    ObjectId type = 0;
    // Markers come from a pool, as elements do: a report makes one a link.
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size);
};

struct CrossRef : Object {
    static constexpr int Kind = KindCrossRef;
    using Object::Object;
    Element* element = nullptr;
    Paragraph* paragraph = nullptr;
    std::string sourceFile;
    std::string display;  // the text it shows
};

struct Table : Object {
    static constexpr int Kind = KindTable;
    using Object::Object;
    Element* element = nullptr;
    int titlePosition = TitleNone;
};

struct TableRow : Object {
    static constexpr int Kind = KindTableRow;
    using Object::Object;
    Element* element = nullptr;
    std::vector<ObjectId> conditions;  // sorted
};

struct TableCell : Object {
    static constexpr int Kind = KindTableCell;
    using Object::Object;
    Element* element = nullptr;
};

// What only some elements have is kept beside them, found by one number
// in the element, so that the paragraph elements a report makes by the
// hundred thousand do without it: an inline element's range in its
// paragraph, a block element's first and last paragraph as last found
// (FirstParagraphOf), and for either the object the element stands for.
struct InlinePart {
    int start = 0, end = 0;  // in the element's `paragraph`
    ObjectId object = 0;
};
struct BlockPart {
    ObjectId object = 0;
    // Each answer with the tree revision it was found at (0: never).
    Paragraph* first = nullptr;
    Paragraph* last = nullptr;
    std::uint64_t firstRevision = 0;
    std::uint64_t lastRevision = 0;
};
// Never destroyed: elements of documents still open at the end of the
// process may be destroyed after any other global is gone.
extern PartTable<InlinePart>& inlineParts;
extern PartTable<BlockPart>& blockParts;
// The top bit of an element's part number tells an inline part from a block part.
constexpr std::uint32_t InlinePartBit = PartTable<InlinePart>::MostPlaces;
// The part a number names; nullptr for 0 or a part of the other kind.
inline InlinePart* FindInlinePart(std::uint32_t part) {
    return (part & InlinePartBit) != 0 ? &inlineParts[part & ~InlinePartBit] : nullptr;
}
inline BlockPart* FindBlockPart(std::uint32_t part) {
    return part != 0 && (part & InlinePartBit) == 0 ? &blockParts[part] : nullptr;
}
// The part the number names, or a new one whose number it then holds.
std::uint32_t NewInlinePart();
std::uint32_t NewBlockPart();
inline InlinePart& TakeInlinePart(std::uint32_t& part) {
    assert(FindBlockPart(part) == nullptr);
    if (part == 0) part = NewInlinePart();
    return *FindInlinePart(part);
}
inline BlockPart& TakeBlockPart(std::uint32_t& part) {
    assert(FindInlinePart(part) == nullptr);
    if (part == 0) part = NewBlockPart();
    return *FindBlockPart(part);
}
void ReleasePart(std::uint32_t part);  // nothing for 0

struct Element : Object {
    static constexpr int Kind = KindElement;
    using Object::Object;
    CompactVector<AttributeEntry> attributes;  // only those that have values
    Link<ElementDef> def;
    int uniqueId = 0;
    mutable std::uint32_t part = 0;  // its InlinePart or BlockPart, 0 for none yet
    Link<Element> parent;
    Link<Element> firstChild;
    Link<Element> lastChild;
    Link<Element> prev;
    Link<Element> next;
    Link<Paragraph> paragraph;  // paragraph elements: its own; inline: the one it is in
    ~Element() { ReleasePart(part); }
    // Inline elements: their range in `paragraph`.
    int Start() const {
        const InlinePart* found = FindInlinePart(part);
        return found ? found->start : 0;
    }
    int End() const {
        const InlinePart* found = FindInlinePart(part);
        return found ? found->end : 0;
    }
    InlinePart& Range() { return TakeInlinePart(part); }
    // The table, row, cell, footnote, marker or cross-reference it stands for.
    Object* OwnObject() const;
    void SetOwnObject(const Object* object);
    TextRole Role() const { return def->role; }
    int Type() const { return def->type; }
    // Elements come from a pool in creation order, so that a loaded
    // document's elements lie in memory in document order.
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size);
};

// Elements by unique id. Ids in a file may be anything up to the largest
// int and far apart, so only those up to about twice the number of elements
// are found by index; the others, rare, in a hash map.
class UniqueIdIndex {
  public:
    Element* Find(int uniqueId) const;
    bool Holds(int uniqueId) const { return Find(uniqueId) != nullptr; }
    void Put(int uniqueId, Element* element);
    void Erase(int uniqueId);
    // Room for `count` elements numbered from 1, as a file's usually are.
    void Reserve(std::size_t count);

  private:
    bool Dense(int uniqueId) const;
    std::vector<ObjectId> dense_;  // element ids by unique id, half the bytes of pointers
    std::unordered_map<int, Element*> sparse_;
    std::size_t count_ = 0;
};

// Text selection and element selection are one selection seen two ways; the
// form last set is kept and the other derived from it.
struct Selection {
    bool isElementRange = false;
    TextRange text{};
    ElementRange elements{};
};

struct Document : Object {
    static constexpr int Kind = KindDocument;
    explicit Document(ObjectId objectId);
    ~Document();
    std::string path;   // "" for an untitled document
    std::string title;
    UniqueIdIndex byUniqueId;
    int nextUniqueId = 1;
    std::vector<ElementDef*> defs;
    std::vector<ParagraphFormat> paragraphFormats;  // in the catalog's order
    std::vector<Color*> colors;
    std::vector<ConditionFormat*> conditions;
    std::vector<MarkerType*> markerTypes;
    std::vector<Flow*> flows;
    Flow* mainFlow = nullptr;
    std::vector<Table*> tables;    // document order as loaded, new ones at the end
    std::vector<CrossRef*> xrefs;  // likewise
    std::vector<TextProps> propTable{TextProps{}};
    std::map<TextProps, std::uint32_t> propIndex{{TextProps{}, 0}};
    // The interned set each such change made before: a command sets the same
    // few values over thousands of ranges.
    std::unordered_map<PropChangeKey, std::uint32_t, PropChangeHash> propChanges;
    ObjectId page = 0;
    ObjectId currentPage = 0;
    Selection selection;
    // Settings kept for their writers, one slot for each of StoredIntProps.
    std::array<int, 6> storedInts{};
    int window[4] = {0, 0, 800, 600};
    int shown = 1;
    int modified = 0;
    int showAllConditions = 0;
    // There is no screen: scrolls and redisplays are only counted.
    TextRange lastScroll{};
    int scrolls = 0;
    int redisplays = 0;

    template <class T>
    T* Find(ObjectId objectId) const {
        Object* found = LookupObject(objectId, T::Kind);
        return found && found->owner == id ? static_cast<T*>(found) : nullptr;
    }
    // True when the id names an object inside this document.
    bool Holds(ObjectId objectId) const {
        Object* found = LookupObject(objectId);
        return found && found->owner == id;
    }
    // A new object of the document; nullptr when the ids are used up.
    template <class T>
    T* Make() {
        const ObjectId made = NewObjectId(T::Kind);
        if (made == 0) return nullptr;
        T* object = new T(made);
        Adopt(object);
        return object;
    }
    // Destroys the document's object of that id, if it has one.
    void Forget(ObjectId objectId);
    // The document's objects have the ids issued after its own, among those
    // of the documents opened since, so it finds them in the object table
    // rather than keeping a list of its own.
    template <class T, class Visit>
    void ForEach(Visit visit) {
        ForEachObjectAfter(id, [this, &visit](Object* object) {
            if (object->owner == id && KindOfIssued(object->id) == T::Kind) visit(static_cast<T&>(*object));
        });
    }
    std::uint32_t Intern(const TextProps& props);

  private:
    void Adopt(Object* object);
};

// --- The session's documents ------------------------------------------------
inline Document* FindDocument(ObjectId doc) { return static_cast<Document*>(LookupObject(doc, KindDocument)); }
Document* NewDocument();
void RegisterDocument(Document* doc);            // appends to the open list
void DiscardDocument(ObjectId doc);             // closes without any check
const std::vector<Document*>& Documents();
ObjectId ActiveDocument();
// Only an open, shown document can be active; false for any other.
bool SetActiveDocument(ObjectId doc);
// A hidden document stops being the active one.
void SetShown(Document& doc, bool shown);

// --- Catalog and formats ----------------------------------------------------
ElementDef* FindDef(const Document& doc, std::string_view tag);
ElementDef* AddDef(Document& doc, const std::string& tag);
// nullptr for "" or a name the catalog does not hold.
const ParagraphFormat* FindParagraphFormat(const Document& doc, std::string_view name);
// Adds the format unless the catalog holds one of its name, which then stays
// as it is; false in that case.
bool AddParagraphFormat(Document& doc, const ParagraphFormat& format);
Color* FindColor(const Document& doc, const std::string& name);
Color* AddColor(Document& doc, const std::string& name);
ConditionFormat* FindCondition(const Document& doc, const std::string& name);
ConditionFormat* AddCondition(Document& doc, const std::string& name);
MarkerType* FindMarkerType(const Document& doc, const std::string& name);
MarkerType* AddMarkerType(Document& doc, const std::string& name);
Flow* AddFlow(Document& doc, const std::string& name);

// --- The element tree ---------------------------------------------------------
// A new element of `def`, not yet in the tree. Paragraph elements get their
// paragraph when linked; tables, rows, cells get their objects at once.
Element* CreateElement(Document& doc, ElementDef* def, int uniqueId = 0);
// Links `element` under `parent` before `before` (nullptr: at the end) and
// puts its paragraphs into the text. For an inline element, `start` is its
// offset in the parent's paragraph (text must already be there).
void LinkBlock(Document& doc, Element* parent, Element* before, Element* element);
void LinkRoot(Document& doc, Flow* flow, Element* element);
// Links an inline element under `holder` (a paragraph or inline element)
// before `before` (nullptr: at the end) and registers it with the paragraph;
// its start and end are the caller's.
void LinkInline(Element* holder, Element* before, Element* element);
// Removes the element, its descendants and their text from the document.
void DestroyElement(Document& doc, Element* element);
bool IsAncestorOrSelf(const Element* ancestor, const Element* element);
// The flow whose root `element` is; nullptr for any other element. A
// document has few flows, so no element keeps its own.
Flow* FlowOfRoot(const Element* element);
// The flow a paragraph's container is in (for a footnote's text, the flow of
// its anchor); nullptr for a paragraph outside any flow. Found from the
// container rather than kept, as it is asked for far less often than a
// paragraph is made.
Flow* FlowOf(const Paragraph& para);
// The deepest element nesting a document may have: every walk over the tree
// (reading, writing, showing, the plug-in's passes) recurses once per level,
// and this keeps the deepest well inside the stack, under the sanitizers too.
constexpr int MaxNesting = 2000;
// 1 for a root element, one more for each ancestor.
int NestingOf(const Element* element);
// Whether an element of `def` may stand directly under `parent` (nullptr: as
// a flow's root): the parts of a table stand only in their own places, and
// nothing else stands among them.
bool FitsUnder(const Element* parent, const ElementDef& def);

// --- Paragraphs -------------------------------------------------------------
Paragraph* NewParagraph(Document& doc);
// Inserts `para` into `seq` (the flow's or a footnote's sequence) after `after`
// (nullptr: at the front).
void InsertParagraph(Paragraph*& first, Paragraph*& last, Paragraph* after, Paragraph* para);
void RemoveParagraph(Paragraph*& first, Paragraph*& last, Paragraph* para);
// The first/last paragraph of an element's text in its own sequence (a
// footnote's paragraphs are not in its parent's sequence); nullptr if none.
// Answers are kept on the elements until the tree changes, so a walk that
// asks for every element's text stays linear at any depth.
Paragraph* FirstParagraphOf(const Element* element);
Paragraph* LastParagraphOf(const Element* element);
// Called on every change of the element tree or of which paragraph an
// element owns: kept answers about the tree are then found again.
void NoteTreeChange();
// The first/last paragraph of a text container (flow, cell, title table, footnote).
Paragraph* ContainerFirst(const Document& doc, const Object* container);
Paragraph* ContainerLast(const Document& doc, const Object* container);

// --- Text -----------------------------------------------------------------------
// Inserts text with the properties of the character before (or at) the
// insertion point; shifts anchors and inline elements. The text is made
// safe as SafeUtf8 makes it.
void InsertText(Document& doc, Paragraph& para, int offset, std::string_view utf8);
// Inserts the anchor character of a marker, footnote or cross-reference, as
// InsertText inserts text.
void InsertAnchor(Document& doc, Paragraph& para, int offset, ObjectId object);
// Text and anchors at the end of a paragraph being read, with the properties
// given; the text is made safe as SafeUtf8 makes it.
void AppendText(Paragraph& para, std::string_view utf8, std::uint32_t props);
void AppendAnchor(Paragraph& para, ObjectId object, std::uint32_t props);
// Removes [from, to) of a paragraph; anchors inside are destroyed.
void EraseText(Document& doc, Paragraph& para, int from, int to);
// Text as a paragraph may hold it: each malformed byte, NUL, UTF-16
// surrogate and AnchorChar becomes U+FFFD, and every character is written in
// its shortest form.
std::string SafeUtf8(std::string_view text);
// Any other string of a document or book (an attribute value, a name, a
// marker's text, a path) as it may hold it: the same, but AnchorChar stays.
// Every setter takes strings so, so that what the host holds is what it
// saves and what opens again.
std::string SafeString(std::string_view text);
// The number of code points of well-formed UTF-8.
int CodePoints(std::string_view utf8);
// The properties of the character at an offset inside the text, and where
// the run of equal properties holding it ends.
struct RunSpan {
    std::uint32_t props = 0;
    int end = 0;
};
RunSpan RunAt(const Paragraph& para, int offset);
// The visible text of [from, to), anchors left out.
std::string VisibleText(const Paragraph& para, int from, int to);
// Sets one property over a range running through the document-order
// sequence; false (nothing changed) when the value does not fit the property.
bool ApplyOverRange(Document& doc, const TextRange& range, const PropVal& value);
// Calls `visit(paragraph, from, to)` for each piece of the range, in order.
// A range whose end does not follow its begin in the begin's sequence is cut
// at the end of the begin's paragraph.
void ForEachPiece(const Document& doc, const TextRange& range,
                  const std::function<void(Paragraph&, int, int)>& visit);
TextLoc ElementLocToTextLoc(const Document& doc, const ElementLoc& loc);
ElementLoc TextLocToElementLoc(const Document& doc, const TextLoc& loc);
TextRange ElementTextRange(const Document& doc, const Element& element);
// The text location right after the element (for a footnote: after its anchor).
TextLoc TextAfter(const Element& element);
// The anchor object at an offset, or 0.
ObjectId AnchorAt(const Paragraph& para, int offset);
// A stretch of a paragraph's text as writers and renderers take it: either
// one anchor character, or characters of equal properties with no anchor.
struct TextPiece {
    int from = 0, to = 0;     // code-point offsets in the paragraph
    ObjectId anchor = 0;      // the anchored object of an anchor piece, else 0
    std::uint32_t props = 0;  // index into the document's propTable
    std::string_view text;    // the run's text in UTF-8; empty for an anchor
};
// Calls `visit` for each piece of [from, to), in order. The text a piece
// shows lives only until `visit` returns.
void ForEachTextPiece(const Paragraph& para, int from, int to, const std::function<void(const TextPiece&)>& visit);
void MarkModified(Document& doc);
// Format overrides of all text in the document (or of one element) removed.
void RemoveOverrides(Document& doc);
void RemoveOverrides(Document& doc, const Element& element);

// --- Tables ----------------------------------------------------------------------
TableRow* FirstRow(const Table& table);
TableRow* NextRow(const TableRow& row);
Table* TableOfRow(const TableRow& row);
int DeleteRows(Document& doc, Table& table, TableRow* first, int count);
void SetTitlePosition(Document& doc, Table& table, int position);

// --- Markers ---------------------------------------------------------------------
Marker* NewMarkerAt(Document& doc, Paragraph& para, int offset);

}  // namespace platform::model
