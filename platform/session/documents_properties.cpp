// The property calls of the document domain: the session's document lists,
// documents, books and everything inside a document.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/base/property_domains.h"
#include "platform/control/document_control.h"
#include "platform/model/book_model.h"
#include "platform/session/documents_access.h"

namespace platform::documents {
namespace {

using namespace model;

void BadProperty() { SetHostError(HostErrBadProperty); }

// The error for a property the object lacks: the object may be unknown too.
void Missing(const Document& doc, ObjectId obj) {
    SetHostError(doc.Holds(obj) || obj == doc.id ? HostErrBadProperty : HostErrBadObject);
}

ObjectId IdOf(const Object* object) { return object ? object->id : 0; }

ObjectId NextOpenDocument(ObjectId doc) {
    const auto& list = Documents();
    auto it = std::find_if(list.begin(), list.end(), [doc](const Document* open) { return open->id == doc; });
    return it == list.end() || it + 1 == list.end() ? 0 : (*(it + 1))->id;
}

ObjectId NextOpenBook(ObjectId book) {
    const auto& list = books::Books();
    auto it = std::find_if(list.begin(), list.end(), [book](const books::Book* open) { return open->id == book; });
    return it == list.end() || it + 1 == list.end() ? 0 : (*(it + 1))->id;
}

ObjectId SessionId(int prop) {
    switch (prop) {
        case SessActiveDoc:
            return FindDocument(ActiveDocument()) ? ActiveDocument() : 0;
        case SessActiveBook:
            return books::FindBook(books::ActiveBook()) ? books::ActiveBook() : 0;
        case SessFirstOpenDoc:
            return Documents().empty() ? 0 : Documents().front()->id;
        case SessFirstOpenBook:
            return books::Books().empty() ? 0 : books::Books().front()->id;
        default:
            BadProperty();
            return 0;
    }
}

ObjectId BookId(ObjectId obj, int prop) {
    if (books::Book* book = books::FindBook(obj)) {
        if (prop == BookNextOpenBook) return NextOpenBook(obj);
        if (prop == BookFirstComponent) return book->components.empty() ? 0 : book->components.front()->id;
        BadProperty();
        return 0;
    }
    books::Book* book = books::BookOfComponent(obj);
    if (!book) {
        SetHostError(HostErrBadObject);
        return 0;
    }
    if (prop != ComponentNext) {
        BadProperty();
        return 0;
    }
    auto& list = book->components;
    auto it = std::find_if(list.begin(), list.end(), [obj](const auto& owned) { return owned->id == obj; });
    return it == list.end() || it + 1 == list.end() ? 0 : (*(it + 1))->id;
}

ObjectId DocumentId(Document& doc, int prop) {
    switch (prop) {
        case DocNextOpenDoc:
            return NextOpenDocument(doc.id);
        case DocFirstFlow:
            return doc.flows.empty() ? 0 : doc.flows.front()->id;
        case DocMainFlow:
            return IdOf(doc.mainFlow);
        case DocFirstXRef:
            return doc.xrefs.empty() ? 0 : doc.xrefs.front()->id;
        case DocFirstTable:
            return doc.tables.empty() ? 0 : doc.tables.front()->id;
        case DocCurrentPage:
            return doc.currentPage;
        default:
            BadProperty();
            return 0;
    }
}

ObjectId ElementId(const Element& element, int prop) {
    switch (prop) {
        case ElemDefinition:
            return element.def->id;
        case ElemParent:
            return IdOf(element.parent);
        case ElemFirstChild:
            return IdOf(element.firstChild);
        case ElemPrevSibling:
            return IdOf(element.prev);
        case ElemNextSibling:
            return IdOf(element.next);
        case ElemObject:
            return IdOf(element.OwnObject());
        default:
            BadProperty();
            return 0;
    }
}

// Ids of objects inside a document other than the document and its elements.
ObjectId InnerId(Document& doc, ObjectId obj, int prop) {
    static std::size_t flowHint = 0, tableHint = 0, xrefHint = 0;
    if (auto* flow = doc.Find<Flow>(obj)) {
        if (prop == FlowNext) return IdOf(NextInList(doc.flows, flow, flowHint));
        if (prop == FlowRootElement) return IdOf(flow->root);
        if (prop == ObjFirstParagraph) return IdOf(flow->first);
        if (prop == ObjLastParagraph) return IdOf(flow->last);
    } else if (auto* para = doc.Find<Paragraph>(obj)) {
        if (prop == ParagraphNext) return para->next && para->next->container == para->container ? para->next->id : 0;
        if (prop == ParagraphInFrame) {
            const Flow* shownIn = FlowOf(*para);
            return shownIn ? shownIn->frame : 0;
        }
    } else if (KindOfId(obj) == KindTextFrame) {
        bool known = std::any_of(doc.flows.begin(), doc.flows.end(), [obj](const Flow* f) { return f->frame == obj; });
        if (!known) {
            SetHostError(HostErrBadObject);
            return 0;
        }
        if (prop == FrameParent) return 0;
        if (prop == FramePage) return doc.page;
    } else if (auto* table = doc.Find<Table>(obj)) {
        if (prop == TableNext) return IdOf(NextInList(doc.tables, table, tableHint));
        if (prop == TableFirstRow) return IdOf(FirstRow(*table));
        if (prop == ObjFirstParagraph) return IdOf(ContainerFirst(doc, table));
        if (prop == ObjLastParagraph) return IdOf(ContainerLast(doc, table));
    } else if (auto* row = doc.Find<TableRow>(obj)) {
        if (prop == RowNext) return IdOf(NextRow(*row));
        if (prop == RowTable) return IdOf(TableOfRow(*row));
        if (prop == RowConditionable) return row->id;
    } else if (auto* cell = doc.Find<TableCell>(obj)) {
        if (prop == ObjFirstParagraph) return IdOf(ContainerFirst(doc, cell));
        if (prop == ObjLastParagraph) return IdOf(ContainerLast(doc, cell));
    } else if (auto* note = doc.Find<Footnote>(obj)) {
        if (prop == ObjFirstParagraph) return IdOf(note->first);
        if (prop == ObjLastParagraph) return IdOf(note->last);
    } else if (auto* marker = doc.Find<Marker>(obj)) {
        if (prop == MarkerTypeOf) return marker->type;
    } else if (auto* xref = doc.Find<CrossRef>(obj)) {
        if (prop == XRefNext) return IdOf(NextInList(doc.xrefs, xref, xrefHint));
    } else {
        SetHostError(HostErrBadObject);
        return 0;
    }
    BadProperty();
    return 0;
}

// The settings a document only keeps for whoever set them, each in its slot
// of `storedInts`, in this order.
constexpr int StoredIntProps[] = {DocTitleFixed, DocViewOnlySetting, DocSetting382,
                                  DocSetting383, DocSetting388,      DocSetting1484};
static_assert(std::size(StoredIntProps) == std::tuple_size_v<decltype(Document::storedInts)>);

int* StoredIntSlot(Document& doc, int prop) {
    const auto* found = std::find(std::begin(StoredIntProps), std::end(StoredIntProps), prop);
    return found == std::end(StoredIntProps) ? nullptr : &doc.storedInts[static_cast<std::size_t>(found - StoredIntProps)];
}

int* DocumentIntSlot(Document& doc, int prop) {
    switch (prop) {
        case DocWindowLeft:
        case DocWindowTop:
        case DocWindowWidth:
        case DocWindowHeight:
            return &doc.window[prop - DocWindowLeft];
        case DocIsOnScreen:
            return &doc.shown;
        case DocModified:
            return &doc.modified;
        case DocShowAllConditions:
            return &doc.showAllConditions;
        default:
            return StoredIntSlot(doc, prop);
    }
}

bool BeginsWithAnchor(const Document& doc, const Element& element) {
    TextRange range = ElementTextRange(doc, element);
    const Paragraph* para = doc.Find<Paragraph>(range.begin.object);
    return para && range.begin.offset >= 0 && range.begin.offset < para->Length() &&
           para->text.IsAnchorAt(range.begin.offset);
}

std::string* NamedFormatName(Document& doc, ObjectId obj) {
    if (auto* def = doc.Find<ElementDef>(obj)) return &def->tag;
    if (auto* color = doc.Find<Color>(obj)) return &color->name;
    if (auto* condition = doc.Find<ConditionFormat>(obj)) return &condition->name;
    if (auto* type = doc.Find<MarkerType>(obj)) return &type->name;
    if (auto* flow = doc.Find<Flow>(obj)) return &flow->name;
    return nullptr;
}

std::vector<ObjectId> ConditionIdsOf(const Document& doc, const IntList& list, bool* valid) {
    std::vector<ObjectId> ids;
    *valid = true;
    for (int raw : list.values) {
        auto id = static_cast<ObjectId>(raw);
        if (!doc.Find<ConditionFormat>(id)) *valid = false;
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::string BookString(ObjectId obj, int prop) {
    if (books::Book* book = books::FindBook(obj)) {
        if (prop == PropName) return book->path;
        BadProperty();
        return "";
    }
    books::Component* component = books::FindComponent(obj);
    if (!component) {
        SetHostError(HostErrBadObject);
        return "";
    }
    if (prop == PropName) return component->path;
    if (prop == ComponentRemovalMark) return component->removalMark;
    BadProperty();
    return "";
}

void SetBookString(ObjectId obj, int prop, const std::string& value) {
    books::Component* component = books::FindComponent(obj);
    if (!component) {
        SetHostError(books::FindBook(obj) ? HostErrBadProperty : HostErrBadObject);
        return;
    }
    if (prop == PropName)
        component->path = SafeString(value);
    else if (prop == ComponentRemovalMark)
        component->removalMark = SafeString(value);
    else
        return BadProperty();
    books::BookOfComponent(obj)->modified = 1;
}

// The file's size and an FNV-1a hash of its bytes: two stamps are equal only
// when the content is, whatever the clock says about the save.
std::string FileStamp(const std::string& path) {
    std::error_code ignored;
    if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) return "";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t size = 0;
    for (char c; in.get(c); ++size) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    std::ostringstream stamp;
    stamp << size << '-' << std::hex << hash;
    return stamp.str();
}

bool IsBookObject(ObjectId obj) { return KindOfIssued(obj) == KindBook || KindOfIssued(obj) == KindBookComponent; }

}  // namespace

ObjectId GetId(ObjectId doc, ObjectId obj, int prop) {
    if (obj == 0) return SessionId(prop);
    if (IsBookObject(obj)) return BookId(obj, prop);
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return 0;
    if (obj == owner->id) return DocumentId(*owner, prop);
    if (auto* element = owner->Find<Element>(obj)) return ElementId(*element, prop);
    return InnerId(*owner, obj, prop);
}

void SetId(ObjectId doc, ObjectId obj, int prop, ObjectId value) {
    if (obj == 0) {
        const bool activated = (prop == SessActiveDoc && SetActiveDocument(value)) ||
                               (prop == SessActiveBook && books::SetActiveBook(value));
        if (!activated)
            SetHostError(prop == SessActiveDoc || prop == SessActiveBook ? HostErrBadValue : HostErrBadProperty);
        return;
    }
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return;
    if (obj == owner->id && prop == DocCurrentPage) {
        if (value == owner->page)
            owner->currentPage = value;
        else
            SetHostError(HostErrBadValue);
        return;
    }
    if (auto* element = owner->Find<Element>(obj); element && prop == ElemDefinition) {
        // Only re-applying the element's own definition is supported: it
        // drops the element's format overrides.
        if (value != element->def->id) return SetHostError(HostErrBadValue);
        RemoveOverrides(*owner, *element);
        return;
    }
    if (auto* marker = owner->Find<Marker>(obj); marker && prop == MarkerTypeOf) {
        if (!owner->Find<MarkerType>(value)) return SetHostError(HostErrBadValue);
        marker->type = value;
        MarkModified(*owner);
        return;
    }
    Missing(*owner, obj);
}

int GetInt(ObjectId doc, ObjectId obj, int prop) {
    if (IsBookObject(obj)) {
        books::Book* book = books::FindBook(obj);
        if (book && prop == DocModified) return book->modified;
        if (book && prop == DocIsOnScreen) return book->shown;
        SetHostError(book || books::FindComponent(obj) ? HostErrBadProperty : HostErrBadObject);
        return 0;
    }
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return 0;
    if (obj == owner->id) {
        if (int* slot = DocumentIntSlot(*owner, prop)) return *slot;
    } else if (auto* element = owner->Find<Element>(obj)) {
        if (prop == PropUniqueId) return element->uniqueId;
        if (prop == ElemType) return element->Type();
        if (prop == ElemBeginsWithAnchor) return BeginsWithAnchor(*owner, *element) ? 1 : 0;
    } else if (auto* condition = owner->Find<ConditionFormat>(obj)) {
        if (prop == CondShown) return condition->shown;
    } else if (auto* table = owner->Find<Table>(obj)) {
        if (prop == TableTitlePosition) return table->titlePosition;
    }
    Missing(*owner, obj);
    return 0;
}

void SetInt(ObjectId doc, ObjectId obj, int prop, int value) {
    if (IsBookObject(obj)) {
        books::Book* book = books::FindBook(obj);
        if (book && prop == DocIsOnScreen) {
            books::SetShown(*book, value != 0);
            return;
        }
        return SetHostError(book || books::FindComponent(obj) ? HostErrBadProperty : HostErrBadObject);
    }
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return;
    if (obj == owner->id) {
        if (prop == DocIsOnScreen) return SetShown(*owner, value != 0);
        int* slot = DocumentIntSlot(*owner, prop);
        if (!slot) return BadProperty();
        *slot = prop == DocModified || prop == DocShowAllConditions ? value != 0 : value;
        if (prop == DocShowAllConditions) MarkModified(*owner);
        return;
    }
    if (auto* condition = owner->Find<ConditionFormat>(obj); condition && prop == CondShown) {
        condition->shown = value != 0;
        MarkModified(*owner);
        return;
    }
    if (auto* table = owner->Find<Table>(obj); table && prop == TableTitlePosition) {
        if (value < TitleNone || value > TitleBelow) return SetHostError(HostErrBadValue);
        SetTitlePosition(*owner, *table, value);
        return;
    }
    Missing(*owner, obj);
}

std::string GetString(ObjectId doc, ObjectId obj, int prop) {
    if (obj == 0 && prop == SessLastFileError) return LastFileError();
    if (IsBookObject(obj)) return BookString(obj, prop);
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return "";
    if (obj == owner->id) {
        if (prop == PropName) return owner->path;
        if (prop == PropLabel) return owner->title;
        if (prop == DocFileStamp) return FileStamp(owner->path);
    } else if (std::string* name = NamedFormatName(*owner, obj); name && prop == PropName) {
        return *name;
    } else if (auto* marker = owner->Find<Marker>(obj); marker && prop == MarkerText) {
        return marker->text;
    } else if (auto* xref = owner->Find<CrossRef>(obj); xref && prop == XRefSourceFile) {
        return xref->sourceFile;
    }
    Missing(*owner, obj);
    return "";
}

void SetString(ObjectId doc, ObjectId obj, int prop, const std::string& value) {
    if (IsBookObject(obj)) return SetBookString(obj, prop, value);
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return;
    if (obj == owner->id && prop == PropLabel) {
        owner->title = SafeString(value);
        return;
    }
    if (auto* marker = owner->Find<Marker>(obj); marker && prop == MarkerText) {
        marker->text = SafeString(value);
        MarkModified(*owner);
        return;
    }
    if (auto* xref = owner->Find<CrossRef>(obj); xref && prop == XRefSourceFile) {
        xref->sourceFile = SafeString(value);
        MarkModified(*owner);
        return;
    }
    Missing(*owner, obj);
}

StringList GetStrings(ObjectId, ObjectId, int) {
    BadProperty();
    return {};
}

void SetStrings(ObjectId, ObjectId, int, const StringList&) { BadProperty(); }

IntList GetInts(ObjectId doc, ObjectId obj, int prop) {
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return {};
    auto* row = owner->Find<TableRow>(obj);
    if (!row) {
        Missing(*owner, obj);
        return {};
    }
    if (prop != TextInConditions) {
        BadProperty();
        return {};
    }
    IntList list;
    for (ObjectId id : row->conditions) list.values.push_back(static_cast<int>(id));
    return list;
}

void SetInts(ObjectId doc, ObjectId obj, int prop, const IntList& value) {
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return;
    auto* row = owner->Find<TableRow>(obj);
    if (!row) return Missing(*owner, obj);
    if (prop != TextInConditions) return BadProperty();
    bool valid = false;
    std::vector<ObjectId> ids = ConditionIdsOf(*owner, value, &valid);
    if (!valid) return SetHostError(HostErrBadValue);
    row->conditions = std::move(ids);
    MarkModified(*owner);
}

TextRange GetTextRange(ObjectId doc, ObjectId obj, int prop) {
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return {};
    if (obj == owner->id && prop == DocTextSelection) return SelectionAsText(*owner);
    if (auto* element = owner->Find<Element>(obj); element && prop == ElemTextRange)
        return ElementTextRange(*owner, *element);
    Missing(*owner, obj);
    return {};
}

void SetTextRange(ObjectId doc, ObjectId obj, int prop, const TextRange& value) {
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return;
    if (obj != owner->id || prop != DocTextSelection)
        return Missing(*owner, obj);
    SelectText(*owner, value);
}

ElementRange GetElementRange(ObjectId doc, ObjectId obj, int prop) {
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return {};
    if (obj == owner->id && prop == DocElementSelection) return SelectionAsElements(*owner);
    Missing(*owner, obj);
    return {};
}

void SetElementRange(ObjectId doc, ObjectId obj, int prop, const ElementRange& value) {
    Document* owner = ResolveDocument(doc, obj);
    if (!owner) return;
    if (obj != owner->id || prop != DocElementSelection)
        return Missing(*owner, obj);
    owner->selection = Selection{true, {}, value};
}

// A name is held as SafeString makes it, and so found.
ObjectId GetNamedObject(ObjectId doc, int kind, const std::string& given) {
    Document* owner = RequireDocument(doc);
    if (!owner) return 0;
    const std::string name = SafeString(given);
    switch (kind) {
        case KindElementDef:
            return IdOf(FindDef(*owner, name));
        case KindColor:
            return IdOf(FindColor(*owner, name));
        case KindConditionFormat:
            return IdOf(FindCondition(*owner, name));
        case KindMarkerType:
            return IdOf(FindMarkerType(*owner, name));
        case KindFlow:
            for (const Flow* flow : owner->flows)
                if (flow->name == name) return flow->id;
            return 0;
        default:
            SetHostError(HostErrBadValue);
            return 0;
    }
}

ObjectId NewNamedObject(ObjectId doc, int kind, const std::string& given) {
    Document* owner = RequireDocument(doc);
    if (!owner) return 0;
    const std::string name = SafeString(given);
    if (name.empty()) {
        SetHostError(HostErrBadValue);
        return 0;
    }
    ObjectId made = 0;
    switch (kind) {
        case KindElementDef:
            made = IdOf(AddDef(*owner, name));
            break;
        case KindColor:
            made = IdOf(AddColor(*owner, name));
            break;
        case KindConditionFormat:
            made = IdOf(AddCondition(*owner, name));
            break;
        case KindMarkerType:
            made = IdOf(AddMarkerType(*owner, name));
            break;
        default:
            SetHostError(HostErrBadValue);
            return 0;
    }
    MarkModified(*owner);
    return made;
}

}  // namespace platform::documents
