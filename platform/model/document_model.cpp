/*
 * Keeps the records of each document and changes its element tree and its paragraph sequences in
 * step. A record is made by its document, found by object id, and destroyed through
 * `Document::Forget` or with the document. An element is first created unlinked, then joined to a
 * parent or a flow; block elements then get their paragraphs placed in the flow's or footnote's
 * sequence, at the spot the tree gives. Destroying goes the other way: text out of the sequence,
 * element out of the tree, records last, since each step still needs what the next one takes away.
 */
#include "platform/model/document_model.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <limits>
#include <queue>
#include <tuple>

#include "platform/base/object_ids.h"
#include "platform/base/sanitizer_build.h"
#include "platform/model/active_history.h"

namespace platform::model {
namespace {

// Slots of one record size, taken from large chunks instead of one
// allocation each: records made by the hundred thousand (elements,
// paragraphs) then cost no allocator header and no trip through malloc.
template <std::size_t SlotSize>
class SlotPool {
  public:
    SlotPool() = default;
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;
    // Chunks go back whole, without running destructors of records still in them, so the records
    // must be gone by then.
    ~SlotPool() {
        for (void* chunk : chunks_) ::operator delete(chunk);
    }
    // Anything not of the slot's size (a derived record) is allocated as
    // usual, and so is every record under AddressSanitizer, so that a use
    // after deletion is still caught.
    void* New(std::size_t size) { return Pooled(size) ? Take() : ::operator new(size); }
    // `size` must be the one given to New: it alone tells whether the memory is a slot or an
    // allocation of its own.
    void Delete(void* pointer, std::size_t size) {
        if (Pooled(size))
            free_.push(pointer);
        else
            ::operator delete(pointer);
    }

  private:
    static bool Pooled(std::size_t size) { return !AddressSanitizerBuild && size == SlotSize; }
    void* Take() {
        if (!free_.empty()) {
            void* slot = free_.top();
            free_.pop();
            return slot;
        }
        // Only the last chunk can have slots never handed out. With `used_` at 4095 its last slot
        // goes out; the next call finds 4096, adds a chunk and hands out that one's slot 0.
        if (chunks_.empty() || used_ == PerChunk) {
            chunks_.push_back(::operator new(PerChunk * SlotSize));
            used_ = 0;
        }
        return static_cast<std::byte*>(chunks_.back()) + SlotSize * used_++;
    }
    static constexpr std::size_t PerChunk = 4096;
    std::vector<void*> chunks_;
    // Lowest address first, so that a document loaded into freed slots still
    // lies in memory in document order.
    std::priority_queue<void*, std::vector<void*>, std::greater<void*>> free_;
    // Slots of the last chunk handed out so far, 0 to PerChunk; freed slots go to `free_` and do
    // not lower it.
    std::size_t used_ = 0;
};
// The pools are defined before `allDocuments` so that at exit they are destroyed after it:
// documents still there then give their records back to pools that exist.
SlotPool<sizeof(Element)> elementPool;
SlotPool<sizeof(Paragraph)> paragraphPool;
SlotPool<sizeof(Marker)> markerPool;

// Owns the documents. `openDocuments` only points at those registered, so a document must leave
// that list before it is erased here.
std::unordered_map<ObjectId, std::unique_ptr<Document>> allDocuments;
std::vector<Document*> openDocuments;
ActiveHistory activeDocuments;

constexpr const char* StandardColors[] = {"Black", "White", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"};

template <class T>
T* FindByName(const std::vector<T*>& list, const std::string& name) {
    for (T* item : list)
        if (item->name == name) return item;
    return nullptr;
}

// Returns the record already bearing the name, so adding twice gives one record; nullptr when no
// new record could be made.
template <class T>
T* AddNamed(Document& doc, std::vector<T*>& list, const std::string& name) {
    if (T* existing = FindByName(list, name)) return existing;
    T* made = doc.Make<T>();
    if (!made) return nullptr;
    made->name = name;
    list.push_back(made);
    return made;
}

template <class T>
void EraseFrom(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool IsFootnote(const Element* element) { return element->Type() == ElemTypeFootnote; }

// The text container and sequence that paragraphs linked under `parent` join.
struct Sequence {
    // The addresses of the flow's or footnote's own end pointers, so that an insertion or removal
    // at either end is written there. Null when the element hangs under neither.
    Paragraph** first = nullptr;
    Paragraph** last = nullptr;
    Object* container = nullptr;
};

// The container is the nearest holder going up, the ends belong to the nearest footnote or flow.
// For a paragraph in a cell the container is the cell but the ends are the flow's; in a footnote
// inside that cell both come from the footnote, as the climb stops there.
Sequence SequenceUnder(Element* parent) {
    Sequence seq;
    for (Element* cur = parent; cur; cur = cur->parent) {
        if (IsFootnote(cur)) {
            auto* note = static_cast<Footnote*>(cur->OwnObject());
            seq.first = &note->first;
            seq.last = &note->last;
            if (!seq.container) seq.container = note;
            return seq;
        }
        // A cell's container is its own object, a title's is the table above it. The first one met
        // stays, so in nested tables the innermost counts.
        if (!seq.container && (cur->Type() == ElemTypeTableCell || cur->Type() == ElemTypeTableTitle))
            seq.container = cur->Type() == ElemTypeTableCell ? cur->OwnObject() : cur->parent ? cur->parent->OwnObject() : nullptr;
        if (Flow* flow = FlowOfRoot(cur)) {
            seq.first = &flow->first;
            seq.last = &flow->last;
            if (!seq.container) seq.container = flow;
        }
    }
    return seq;
}

// The last paragraph before `element` in its sequence, nullptr at the front.
Paragraph* ParagraphBefore(const Element* element) {
    // Tries the earlier siblings, nearest first, then those of each ancestor. For the first
    // paragraph of a table's second cell this finds the last paragraph of the first cell, or an
    // earlier one if that cell has none.
    for (const Element* cur = element; cur; cur = cur->parent) {
        for (const Element* sibling = cur->prev; sibling; sibling = sibling->prev)
            if (Paragraph* para = LastParagraphOf(sibling)) return para;
        // The text of a footnote is a sequence of its own, so nothing before the footnote may
        // count as preceding it.
        if (cur->parent && IsFootnote(cur->parent)) return nullptr;
    }
    return nullptr;
}

void PlaceParagraphs(Document& doc, Element* element);

// The element must already be linked, because both the sequence and the place in it are read from
// the tree. A root has no parent and so starts the climb at itself.
void PlaceOwnParagraph(Document& doc, Element* element) {
    Sequence seq = SequenceUnder(element->parent ? element->parent.get() : element);
    if (!seq.first) return;
    // A paragraph the element already has is placed again with its text; only an element without
    // one gets a new record.
    if (!element->paragraph) {
        NoteTreeChange();
        element->paragraph = NewParagraph(doc);
        if (!element->paragraph) return;
        element->paragraph->element = element;
    }
    Paragraph* para = element->paragraph;
    para->container = seq.container;
    InsertParagraph(*seq.first, *seq.last, ParagraphBefore(element), para);
}

// Children are placed in order, so each one finds the paragraphs of its earlier siblings already
// in the sequence. Inline elements get none: their text lies in the paragraph of their holder.
void PlaceParagraphs(Document& doc, Element* element) {
    if (element->Role() == TextRole::Paragraph) {
        PlaceOwnParagraph(doc, element);
        return;
    }
    if (element->Role() == TextRole::Block)
        for (Element* child = element->firstChild; child; child = child->next) PlaceParagraphs(doc, child);
}

// `before` must be a child of `parent`, or null to append.
void LinkSibling(Element* parent, Element* before, Element* element) {
    NoteTreeChange();
    element->parent = parent;
    element->next = before;
    // Read before `before->prev` is overwritten below. Putting B between A and C takes A from C's
    // `prev`, then sets A's `next` and C's `prev` to B.
    element->prev = before ? before->prev : parent->lastChild;
    if (element->prev)
        element->prev->next = element;
    else
        parent->firstChild = element;
    if (before)
        before->prev = element;
    else
        parent->lastChild = element;
}

// Takes the element out with its subtree still hanging on it; a root is instead cleared from its
// flow. Paragraphs are not touched.
void UnlinkFromTree(Element* element) {
    NoteTreeChange();
    if (Element* parent = element->parent) {
        (element->prev ? element->prev->next : parent->firstChild) = element->next;
        (element->next ? element->next->prev : parent->lastChild) = element->prev;
    } else if (Flow* flow = FlowOfRoot(element)) {
        flow->root = nullptr;
    }
    element->parent = element->prev = element->next = nullptr;
}

// Must run while the element is still linked, since the sequence is found by climbing from its
// parent. An inline element loses its range of the paragraph's text; others have their paragraphs
// taken out of the sequence, whose records stay until ForgetSubtree.
void RemoveTextOf(Document& doc, Element* element) {
    if (element->Role() == TextRole::Inline) {
        if (element->paragraph) EraseText(doc, *element->paragraph, element->Start(), element->End());
        return;
    }
    Paragraph* first = FirstParagraphOf(element);
    Paragraph* last = LastParagraphOf(element);
    if (!first) return;
    Sequence seq = SequenceUnder(element->parent ? element->parent.get() : element);
    if (!seq.first) return;
    for (Paragraph* para = first; para;) {
        // Read first, since RemoveParagraph clears the links of `para`. Stopping at `last` keeps
        // the paragraphs that follow the element.
        Paragraph* following = para == last ? nullptr : para->next;
        RemoveParagraph(*seq.first, *seq.last, para);
        para = following;
    }
}

void ForgetAnchoredObject(Document& doc, ObjectId anchored) {
    // A cross-reference leaves the document's list before its record is destroyed, else the list
    // would point at freed memory.
    if (auto* xref = doc.Find<CrossRef>(anchored)) EraseFrom(doc.xrefs, xref);
    doc.Forget(anchored);
}

// Destroys the children before the element, and reads each next sibling before the child holding
// that link is gone.
void ForgetSubtree(Document& doc, Element* element) {
    for (Element* child = element->firstChild; child;) {
        Element* following = child->next;
        ForgetSubtree(doc, child);
        child = following;
    }
    doc.byUniqueId.Erase(element->uniqueId);
    // The paragraph may outlive its inline element, so the element is struck from the paragraph's
    // list.
    if (element->Role() == TextRole::Inline && element->paragraph) {
        auto& inlines = element->paragraph->EditInlines();
        inlines.erase(std::remove(inlines.begin(), inlines.end(), element), inlines.end());
    }
    // Markers without an element hang only on the paragraph's anchors, so they are destroyed here.
    // A marker with an element goes with that element.
    if (element->Role() == TextRole::Paragraph && element->paragraph) {
        for (const Anchor& anchor : element->paragraph->Anchors())
            if (doc.Find<Marker>(anchor.object) && !doc.Find<Marker>(anchor.object)->element)
                ForgetAnchoredObject(doc, anchor.object);
        doc.Forget(element->paragraph->id);
    }
    if (const Object* own = element->OwnObject()) {
        if (auto* table = doc.Find<Table>(own->id)) EraseFrom(doc.tables, table);
        ForgetAnchoredObject(doc, own->id);
    }
    doc.Forget(element->id);
}

// The first free unique id from `from` on, going round to 1 after the
// largest int, so that a file holding that id never makes an id overflow.
int FreeUniqueIdFrom(const Document& doc, int from) {
    int id = std::max(from, 1);
    while (doc.byUniqueId.Holds(id)) id = id == std::numeric_limits<int>::max() ? 1 : id + 1;
    return id;
}

// `wanted` when it is free, else the next free one.
int TakeUniqueId(Document& doc, int wanted) {
    // With `nextUniqueId` at 10, a free 25 is taken as it is and the next becomes 26. Asking for
    // 25 again then gives 26, if that is free. A free 7 is granted without moving the next one.
    if (wanted <= 0 || doc.byUniqueId.Holds(wanted)) wanted = FreeUniqueIdFrom(doc, doc.nextUniqueId);
    if (wanted >= doc.nextUniqueId) doc.nextUniqueId = wanted == std::numeric_limits<int>::max() ? 1 : wanted + 1;
    return wanted;
}

bool IsTablePart(int type) {
    switch (type) {
        case ElemTypeTableTitle:
        case ElemTypeTableHeading:
        case ElemTypeTableBody:
        case ElemTypeTableFooting:
        case ElemTypeTableRow:
        case ElemTypeTableCell:
            return true;
        default:
            return false;
    }
}

// The type of the parent a table part needs.
int PlaceOfTablePart(int type) {
    // For a row the heading stands for any of the three row groups; FitsUnder widens it so.
    switch (type) {
        case ElemTypeTableRow:
            return ElemTypeTableHeading;
        case ElemTypeTableCell:
            return ElemTypeTableRow;
        default:
            return ElemTypeTable;
    }
}

bool IsRowGroup(int type) {
    return type == ElemTypeTableHeading || type == ElemTypeTableBody || type == ElemTypeTableFooting;
}

// Must name the same types as CreateObjectFor: a type named only here could never be created,
// since CreateElement refuses an element whose object is absent.
bool NeedsObject(int type) {
    switch (type) {
        case ElemTypeTable:
        case ElemTypeTableRow:
        case ElemTypeTableCell:
        case ElemTypeFootnote:
        case ElemTypeMarker:
        case ElemTypeCrossRef:
            return true;
        default:
            return false;
    }
}

// Links element and object both ways. When no record can be made the element is left without one,
// which CreateElement checks.
void CreateObjectFor(Document& doc, Element* element) {
    switch (element->Type()) {
        case ElemTypeTable: {
            auto* table = doc.Make<Table>();
            if (!table) return;
            table->element = element;
            doc.tables.push_back(table);
            element->SetOwnObject(table);
            return;
        }
        case ElemTypeTableRow:
            if (auto* row = doc.Make<TableRow>()) row->element = element, element->SetOwnObject(row);
            return;
        case ElemTypeTableCell:
            if (auto* cell = doc.Make<TableCell>()) cell->element = element, element->SetOwnObject(cell);
            return;
        case ElemTypeFootnote:
            if (auto* note = doc.Make<Footnote>()) note->element = element, element->SetOwnObject(note);
            return;
        case ElemTypeMarker:
            if (auto* marker = doc.Make<Marker>()) marker->element = element, element->SetOwnObject(marker);
            return;
        case ElemTypeCrossRef:
            if (auto* xref = doc.Make<CrossRef>()) {
                xref->element = element;
                element->SetOwnObject(xref);
                doc.xrefs.push_back(xref);
            }
            return;
        default:
            return;
    }
}

}  // namespace

// Compares field by field, color first. Two sets count as equal only if all six fields agree, so a
// field left out of either side would make different sets look the same.
bool TextProps::operator<(const TextProps& other) const {
    return std::tie(color, underlining, strikethrough, overline, changeBar, conditions) <
           std::tie(other.color, other.underlining, other.strikethrough, other.overline, other.changeBar,
                    other.conditions);
}

// Conditions are kept and every other property returns to its default.
TextProps TextProps::WithoutOverrides() const {
    TextProps plain;
    plain.conditions = conditions;
    return plain;
}

void* Element::operator new(std::size_t size) { return elementPool.New(size); }
void Element::operator delete(void* pointer, std::size_t size) { elementPool.Delete(pointer, size); }
void* Paragraph::operator new(std::size_t size) { return paragraphPool.New(size); }
void Paragraph::operator delete(void* pointer, std::size_t size) { paragraphPool.Delete(pointer, size); }
void* Marker::operator new(std::size_t size) { return markerPool.New(size); }
void Marker::operator delete(void* pointer, std::size_t size) { markerPool.Delete(pointer, size); }

// A unique id is held by index while it is below about twice the number of
// elements, so that the index never takes more than a few words per element
// however large the ids of a file are.
bool UniqueIdIndex::Dense(int uniqueId) const {
    // With 100 elements and a small index, ids up to 263 are held by index (2 * 100 + 64 = 264).
    // An id already within the index's size always is.
    return static_cast<std::size_t>(uniqueId) < std::max(dense_.size(), 2 * count_ + 64);
}

Element* UniqueIdIndex::Find(int uniqueId) const {
    if (uniqueId <= 0) return nullptr;
    // The size of the index alone decides where to look. The index holds object ids, which are
    // looked up to reach the element; the map holds the element itself.
    if (static_cast<std::size_t>(uniqueId) < dense_.size())
        return static_cast<Element*>(LookupObject(dense_[static_cast<std::size_t>(uniqueId)]));
    auto found = sparse_.find(uniqueId);
    return found == sparse_.end() ? nullptr : found->second;
}

void UniqueIdIndex::Put(int uniqueId, Element* element) {
    assert(uniqueId > 0 && !Holds(uniqueId));
    // Counted before Dense is asked, so the new element adds to its own allowance: the very first
    // one may have an id up to 65 by index.
    ++count_;
    const auto at = static_cast<std::size_t>(uniqueId);
    if (!Dense(uniqueId)) {
        sparse_.emplace(uniqueId, element);
        return;
    }
    if (at >= dense_.size()) {
        // At least doubles, so that ids coming in rising order do not cause a copy each time. From
        // size 66, id 70 makes it 132 rather than 71.
        dense_.resize(std::max(at + 1, 2 * dense_.size()), 0);
        // Ids that were far out may now be within reach of the index.
        for (auto it = sparse_.begin(); it != sparse_.end();) {
            if (static_cast<std::size_t>(it->first) >= dense_.size()) {
                ++it;
                continue;
            }
            dense_[static_cast<std::size_t>(it->first)] = it->second->id;
            it = sparse_.erase(it);
        }
    }
    dense_[at] = element->id;
}

// An id not held changes nothing, so `count_` stays the number of ids held. The index keeps its
// size.
void UniqueIdIndex::Erase(int uniqueId) {
    if (!Holds(uniqueId)) return;
    --count_;
    if (static_cast<std::size_t>(uniqueId) < dense_.size())
        dense_[static_cast<std::size_t>(uniqueId)] = 0;
    else
        sparse_.erase(uniqueId);
}

void UniqueIdIndex::Reserve(std::size_t count) {
    // One more than `count` because ids start at 1 and slot 0 stays unused.
    if (count + 1 > dense_.size()) dense_.resize(count + 1, 0);
}

namespace {

// Destroys `object` as the first of `Kinds` that its id's kind names (an id
// keeps its kind once its object is detached).
template <class... Kinds>
void DestroyAs(Object* object) {
    // The fold stops at the first kind that matches, and deleting through the exact type runs its
    // destructor and its own operator delete. A kind absent from `Kinds` trips the assert.
    const int kind = KindOfIssued(object->id);
    [[maybe_unused]] const bool destroyed =
        ((kind == Kinds::Kind ? (delete static_cast<Kinds*>(object), true) : false) || ...);
    assert(destroyed);
}

// Every kind of record a document owns.
void DestroyOwned(Object* object) {
    DestroyAs<Element, Paragraph, Marker, ElementDef, Color, ConditionFormat, MarkerType, Flow, Footnote, CrossRef,
              Table, TableRow, TableCell>(object);
}

}  // namespace

// Records are detached before they are destroyed, so that a lookup by id does not reach one
// already gone. The document's own id goes last.
Document::~Document() {
    ForEachObjectAfter(id, [this](Object* object) {
        if (object->owner != id) return;
        DetachObject(object->id);
        DestroyOwned(object);
    });
    DetachObject(id);
}

// From here on the document owns the record and will delete it. Forget and the destructor go by
// `owner`, so it must be set.
void Document::Adopt(Object* object) {
    object->owner = id;
    AttachObject(object->id, object);
}

// Does nothing for an unknown id or another document's record. Lists such as `tables` and `xrefs`
// are not touched; the caller strikes the record from them first.
void Document::Forget(ObjectId objectId) {
    Object* gone = LookupObject(objectId);
    if (!gone || gone->owner != id) return;
    DetachObject(objectId);
    DestroyOwned(gone);
}

// Runs before NewDocument attaches the document's id, so the records made here belong to a
// document not yet found by that id.
Document::Document(ObjectId objectId) : Object(objectId) {
    for (const char* name : StandardColors) AddColor(*this, name);
    AddMarkerType(*this, "Hypertext");
    page = NewObjectId(KindBodyPage);
    currentPage = page;
}

// Equal sets share one index: the first set gets 0, a different one 1, and the first again 0. New
// sets are added at the end, so indexes given out stay valid.
std::uint32_t Document::Intern(const TextProps& props) {
    auto it = propIndex.find(props);
    if (it != propIndex.end()) return it->second;
    auto index = static_cast<std::uint32_t>(propTable.size());
    propTable.push_back(props);
    propIndex.emplace(props, index);
    return index;
}

// Returns nullptr when no id is left. The document is owned by `allDocuments` at once but appears
// in Documents() only after RegisterDocument.
Document* NewDocument() {
    ObjectId id = NewObjectId(KindDocument);
    if (id == 0) return nullptr;
    auto owned = std::make_unique<Document>(id);
    Document* doc = owned.get();
    AttachObject(id, doc);
    allDocuments.emplace(id, std::move(owned));
    return doc;
}

void RegisterDocument(Document* doc) { openDocuments.push_back(doc); }

void DiscardDocument(ObjectId doc) {
    // The list goes first because the search reads `open->id`; the erase from `allDocuments`
    // destroys the document, and all pointers to it and its records end there.
    openDocuments.erase(std::remove_if(openDocuments.begin(), openDocuments.end(),
                                       [doc](const Document* open) { return open->id == doc; }),
                        openDocuments.end());
    activeDocuments.Forget(doc);
    allDocuments.erase(doc);
}

const std::vector<Document*>& Documents() { return openDocuments; }
ObjectId ActiveDocument() { return activeDocuments.Active(); }

bool SetActiveDocument(ObjectId doc) { return activeDocuments.Activate(FindDocument(doc)); }
void SetShown(Document& doc, bool shown) { activeDocuments.SetShown(doc, shown); }

ElementDef* FindDef(const Document& doc, std::string_view tag) {
    for (ElementDef* def : doc.defs)
        if (def->tag == tag) return def;
    return nullptr;
}

ElementDef* AddDef(Document& doc, const std::string& tag) {
    if (ElementDef* existing = FindDef(doc, tag)) return existing;
    auto* def = doc.Make<ElementDef>();
    if (!def) return nullptr;
    def->tag = tag;
    doc.defs.push_back(def);
    return def;
}

// An empty name never matches, so AddParagraphFormat accepts several formats without a name but
// refuses a second one with the same name.
const ParagraphFormat* FindParagraphFormat(const Document& doc, std::string_view name) {
    for (const ParagraphFormat& format : doc.paragraphFormats)
        if (!name.empty() && format.name == name) return &format;
    return nullptr;
}

bool AddParagraphFormat(Document& doc, const ParagraphFormat& format) {
    if (FindParagraphFormat(doc, format.name)) return false;
    doc.paragraphFormats.push_back(format);
    return true;
}

Color* FindColor(const Document& doc, const std::string& name) { return FindByName(doc.colors, name); }
Color* AddColor(Document& doc, const std::string& name) { return AddNamed(doc, doc.colors, name); }
ConditionFormat* FindCondition(const Document& doc, const std::string& name) {
    return FindByName(doc.conditions, name);
}
ConditionFormat* AddCondition(Document& doc, const std::string& name) { return AddNamed(doc, doc.conditions, name); }
MarkerType* FindMarkerType(const Document& doc, const std::string& name) { return FindByName(doc.markerTypes, name); }
MarkerType* AddMarkerType(Document& doc, const std::string& name) { return AddNamed(doc, doc.markerTypes, name); }

// Unlike colors and conditions, flows are not looked up by name first, so two may share one.
Flow* AddFlow(Document& doc, const std::string& name) {
    auto* flow = doc.Make<Flow>();
    if (!flow) return nullptr;
    flow->name = name;
    flow->frame = NewObjectId(KindTextFrame);
    doc.flows.push_back(flow);
    return flow;
}


// `def` must not be null. The element comes back unlinked, with a unique id of its own: `uniqueId`
// if positive and free, else another.
Element* CreateElement(Document& doc, ElementDef* def, int uniqueId) {
    auto* element = doc.Make<Element>();
    if (!element) return nullptr;
    element->def = def;
    element->uniqueId = TakeUniqueId(doc, uniqueId);
    doc.byUniqueId.Put(element->uniqueId, element);
    CreateObjectFor(doc, element);
    if (NeedsObject(def->type) && !element->OwnObject()) {
        // Out of ids: an element without its table, row, cell, footnote,
        // marker or cross-reference cannot stand.
        DestroyElement(doc, element);
        return nullptr;
    }
    return element;
}

// The link comes first, as the placing reads the tree. The paragraphs of `element` must not lie in
// a sequence at this point, since inserting overwrites their links.
void LinkBlock(Document& doc, Element* parent, Element* before, Element* element) {
    LinkSibling(parent, before, element);
    PlaceParagraphs(doc, element);
}

void LinkInline(Element* holder, Element* before, Element* element) {
    LinkSibling(holder, before, element);
    element->paragraph = holder->paragraph;
    // Added at the end of the list whatever `before` is, so the list follows the order of linking.
    if (element->paragraph) element->paragraph->EditInlines().push_back(element);
}

void LinkRoot(Document& doc, Flow* flow, Element* element) {
    NoteTreeChange();
    // Set before the paragraphs are placed: they find their sequence by asking which flow has this
    // root.
    flow->root = element;
    PlaceParagraphs(doc, element);
}

void DestroyElement(Document& doc, Element* element) {
    RemoveTextOf(doc, element);
    UnlinkFromTree(element);
    ForgetSubtree(doc, element);
}

// Gives nullptr for an element with a parent and for one not linked anywhere, so climbing code may
// ask it at every level.
Flow* FlowOfRoot(const Element* element) {
    const Document* owner = FindDocument(element->owner);
    if (element->parent || !owner) return nullptr;
    for (Flow* flow : owner->flows)
        if (flow->root == element) return flow;
    return nullptr;
}

namespace {

// The flow whose text holds the element: its root's, or for the text of a
// footnote the flow of the footnote's anchor.
Flow* FlowAbove(const Element* element) {
    for (const Element* cur = element; cur; cur = cur->parent) {
        // The paragraph of a footnote element is the one holding its anchor. For a footnote
        // anchored in a table cell, FlowOf goes on from that cell up to the root and its flow.
        if (IsFootnote(cur)) return cur->paragraph ? FlowOf(*cur->paragraph) : nullptr;
        if (!cur->parent) return FlowOfRoot(cur);
    }
    return nullptr;
}

}  // namespace

Flow* FlowOf(const Paragraph& para) {
    if (!para.container) return nullptr;
    switch (KindOfIssued(para.container->id)) {
        case KindFlow:
            return static_cast<Flow*>(para.container.get());
        case KindFootnote:
            return FlowAbove(static_cast<const Footnote*>(para.container.get())->element);
        case KindTable:
            return FlowAbove(static_cast<const Table*>(para.container.get())->element);
        case KindTableCell:
            return FlowAbove(static_cast<const TableCell*>(para.container.get())->element);
        default:
            return nullptr;
    }
}

// A root counts as 1, null as 0.
int NestingOf(const Element* element) {
    int levels = 0;
    for (; element; element = element->parent) ++levels;
    return levels;
}

// Checks only the table structure. A row fits under a body but not directly under a table; an
// ordinary element fits in a cell or title but not in a row. Without a parent the type is 0, so no
// table part fits.
bool FitsUnder(const Element* parent, const ElementDef& def) {
    const int parentType = parent ? parent->Type() : 0;
    const bool partOfTable = parentType == ElemTypeTable || IsRowGroup(parentType) || parentType == ElemTypeTableRow;
    if (!IsTablePart(def.type)) return !partOfTable;
    const int place = PlaceOfTablePart(def.type);
    return place == ElemTypeTableHeading ? IsRowGroup(parentType) : parentType == place;
}

bool IsAncestorOrSelf(const Element* ancestor, const Element* element) {
    for (; element; element = element->parent)
        if (element == ancestor) return true;
    return false;
}

Paragraph* NewParagraph(Document& doc) { return doc.Make<Paragraph>(); }

// A null `after` puts the paragraph at the front. In an empty sequence both ends then become
// `para`.
void InsertParagraph(Paragraph*& first, Paragraph*& last, Paragraph* after, Paragraph* para) {
    Paragraph* next = after ? after->next.get() : first;
    para->prev = after;
    para->next = next;
    if (next) next->prev = para; else last = para;
    if (after) after->next = para; else first = para;
}

// `first` and `last` must be the ends of the sequence `para` lies in, since they change when it is
// at an end. The record itself lives on.
void RemoveParagraph(Paragraph*& first, Paragraph*& last, Paragraph* para) {
    Paragraph* prev = para->prev;
    Paragraph* next = para->next;
    if (prev) prev->next = next; else first = next;
    if (next) next->prev = prev; else last = prev;
    para->prev = para->next = nullptr;
}

// A cell has no ends of its own, as its paragraphs lie in the surrounding sequence, so they are
// found through its element. A table as container means its title, which must be its first child;
// without one there is no text.
Paragraph* ContainerFirst(const Document& doc, const Object* container) {
    if (!container) return nullptr;
    if (auto* flow = doc.Find<Flow>(container->id)) return flow->first;
    if (auto* note = doc.Find<Footnote>(container->id)) return note->first;
    if (auto* cell = doc.Find<TableCell>(container->id)) return FirstParagraphOf(cell->element);
    if (auto* table = doc.Find<Table>(container->id)) {
        Element* title = table->element->firstChild;
        return title && title->Type() == ElemTypeTableTitle ? FirstParagraphOf(title) : nullptr;
    }
    return nullptr;
}

// Follows the same cases as ContainerFirst, so that both ends describe the same stretch of
// paragraphs.
Paragraph* ContainerLast(const Document& doc, const Object* container) {
    if (!container) return nullptr;
    if (auto* flow = doc.Find<Flow>(container->id)) return flow->last;
    if (auto* note = doc.Find<Footnote>(container->id)) return note->last;
    if (auto* cell = doc.Find<TableCell>(container->id)) return LastParagraphOf(cell->element);
    if (auto* table = doc.Find<Table>(container->id)) {
        Element* title = table->element->firstChild;
        return title && title->Type() == ElemTypeTableTitle ? LastParagraphOf(title) : nullptr;
    }
    return nullptr;
}

void MarkModified(Document& doc) { doc.modified = 1; }

}  // namespace platform::model
