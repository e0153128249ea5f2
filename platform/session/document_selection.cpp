// The selection seen as text or as elements, and the session's clipboard.
// The clipboard holds elements in the file format, so a paste shares nothing
// with the elements that were copied or cut, and works across documents.
#include <algorithm>

#include "host/api.h"
#include "platform/files/file_format.h"
#include "platform/session/documents_access.h"

namespace platform::documents {
namespace {

using namespace model;

struct Clipboard {
    std::string definitions;            // the elements' definitions and their formats, one after another
    std::vector<std::string> elements;  // each element's subtree
    std::vector<std::string> tags;      // and its tag
    bool fromCut = false;
    bool filled = false;
    int levels = 0;  // the deepest nesting inside, 1 for elements without children
};

// How many levels the subtree of `top` spans, walked without recursion.
int LevelsOf(const Element& top) {
    int deepest = 0, level = 1;
    for (const Element* element = &top; element;) {
        deepest = std::max(deepest, level);
        if (element->firstChild) {
            element = element->firstChild;
            ++level;
            continue;
        }
        while (element != &top && !element->next) element = element->parent, --level;
        element = element == &top ? nullptr : element->next;
    }
    return deepest;
}

Clipboard& TheClipboard() {
    static Clipboard clipboard;
    return clipboard;
}

struct SelectedElements {
    Element* parent = nullptr;
    std::vector<Element*> elements;
    Element* after = nullptr;  // the element after the selection, nullptr at the end
};

// Where the selected children of the selection's parent start, and the
// child where they stop (nullptr: at the end); `first` is nullptr when the
// range names no child of the parent to start at.
struct SelectedSpan {
    Element* parent = nullptr;
    Element* first = nullptr;
    Element* stop = nullptr;
};

SelectedSpan SpanOf(const Document& doc, const ElementRange& range) {
    SelectedSpan span;
    span.parent = doc.Find<Element>(range.begin.parent);
    if (!span.parent) return span;
    Element* first = doc.Find<Element>(range.begin.child);
    Element* stop = range.end.parent == range.begin.parent ? doc.Find<Element>(range.end.child) : nullptr;
    if (!first || first->parent != span.parent) return span;
    span.first = first;
    span.stop = stop && stop->parent == span.parent ? stop : nullptr;
    return span;
}

// The children of the selection's parent from its begin up to its end.
SelectedElements ElementsOf(const Document& doc, const ElementRange& range) {
    const SelectedSpan span = SpanOf(doc, range);
    SelectedElements selected;
    selected.parent = span.parent;
    if (!span.first) return selected;
    for (Element* element = span.first; element && element != span.stop; element = element->next)
        selected.elements.push_back(element);
    selected.after = span.stop;
    return selected;
}

// The last of the selected children, nullptr for none; as ElementsOf finds
// them, without a list, since finding a selection's text end is frequent.
const Element* LastSelected(const Document& doc, const ElementRange& range) {
    const SelectedSpan span = SpanOf(doc, range);
    const Element* last = nullptr;
    for (const Element* element = span.first; element && element != span.stop; element = element->next) last = element;
    return last;
}

void CollectDefinitions(const Element& element, std::vector<const ElementDef*>& defs) {
    if (std::find(defs.begin(), defs.end(), element.def) == defs.end()) defs.push_back(element.def);
    for (const Element* child = element.firstChild; child; child = child->next) CollectDefinitions(*child, defs);
}

// The paragraph formats the definitions name, each once, so that a paste
// into another document brings them along.
std::string FormatsOf(const Document& doc, const std::vector<const ElementDef*>& defs) {
    std::string xml;
    std::vector<const ParagraphFormat*> written;
    for (const ElementDef* def : defs) {
        const ParagraphFormat* format = FindParagraphFormat(doc, def->format);
        if (!format || std::find(written.begin(), written.end(), format) != written.end()) continue;
        xml += fileformat::ParagraphFormatXml(*format);
        written.push_back(format);
    }
    return xml;
}

int Fail(int error) {
    SetHostError(error);
    return error;
}

int CopySelection(const Document& doc, bool fromCut) {
    SelectedElements selected = ElementsOf(doc, SelectionAsElements(doc));
    if (selected.elements.empty()) return Fail(HostErrBadValue);
    Clipboard& clip = TheClipboard();
    clip = Clipboard{};
    std::vector<const ElementDef*> defs;
    for (const Element* element : selected.elements) {
        clip.levels = std::max(clip.levels, LevelsOf(*element));
        CollectDefinitions(*element, defs);
        clip.elements.push_back(fileformat::ElementXml(doc, *element));
        clip.tags.push_back(element->def->tag);
    }
    // Formats first, for the definitions that name them.
    clip.definitions = FormatsOf(doc, defs);
    for (const ElementDef* def : defs) clip.definitions += fileformat::DefinitionXml(*def);
    clip.fromCut = fromCut;
    clip.filled = true;
    return 0;
}

void SelectElements(Document& doc, Element* parent, Element* first, Element* after) {
    ElementLoc begin{parent->id, first ? first->id : (after ? after->id : 0), 0};
    ElementLoc end{parent->id, after ? after->id : 0, 0};
    doc.selection = Selection{true, {}, {begin, end}};
}

// A text selection inside one paragraph: its text goes, and the inline
// elements wholly inside it.
int ClearText(Document& doc, const TextRange& text) {
    auto* para = doc.Find<Paragraph>(text.begin.object);
    if (!para || text.end.object != text.begin.object) return Fail(HostErrBadValue);
    int from = std::min(text.begin.offset, text.end.offset), to = std::max(text.begin.offset, text.end.offset);
    std::vector<Element*> inside;
    for (Element* element : para->Inlines())
        if (element->Start() >= from && element->End() <= to && element->Start() < element->End()) inside.push_back(element);
    std::vector<Element*> outermost;
    for (Element* element : inside)
        if (std::find(inside.begin(), inside.end(), element->parent) == inside.end()) outermost.push_back(element);
    EraseText(doc, *para, from, to);
    for (Element* element : outermost) DestroyElement(doc, element);
    return 0;
}

int ClearSelection(Document& doc) {
    if (!doc.selection.isElementRange) return ClearText(doc, doc.selection.text);
    SelectedElements selected = ElementsOf(doc, doc.selection.elements);
    if (selected.elements.empty()) return Fail(HostErrBadValue);
    for (Element* element : selected.elements) DestroyElement(doc, element);
    SelectElements(doc, selected.parent, nullptr, selected.after);
    MarkModified(doc);
    return 0;
}

bool HoldsBlocks(const Element& element) {
    return element.Role() == TextRole::Block || element.Type() == ElemTypeFootnote;
}

}  // namespace

TextRange SelectionAsText(const Document& doc) {
    if (!doc.selection.isElementRange) return doc.selection.text;
    const ElementRange& range = doc.selection.elements;
    // A root element selected as a whole has no parent to locate it by: the
    // selection is the root's text, the whole flow.
    const Element* root = range.begin.parent == 0 ? doc.Find<Element>(range.begin.child) : nullptr;
    if (root && !root->parent && range.end.parent == 0) return ElementTextRange(doc, *root);
    // Selected elements end where the last of them ends. Up to the start of
    // the next sibling the range would take in the text between the two, and
    // its end would lie in that sibling, so that it no longer reads back as
    // the elements that were selected.
    if (const Element* last = LastSelected(doc, range))
        return {ElementLocToTextLoc(doc, range.begin), TextAfter(*last)};
    return {ElementLocToTextLoc(doc, range.begin), ElementLocToTextLoc(doc, range.end)};
}

void SelectText(Document& doc, const TextRange& text) {
    // Setting the text of an element selection back, as a plug-in does after
    // working on the document, leaves the selection as the user made it:
    // the same range of text cannot tell which of the elements that begin and
    // end with it was selected.
    const TextRange current = SelectionAsText(doc);
    const bool unchanged = current.begin.object == text.begin.object && current.begin.offset == text.begin.offset &&
                           current.end.object == text.end.object && current.end.offset == text.end.offset;
    if (doc.selection.isElementRange && unchanged) return;
    doc.selection = Selection{false, text, {}};
}

ElementRange SelectionAsElements(const Document& doc) {
    if (doc.selection.isElementRange) return doc.selection.elements;
    return {TextLocToElementLoc(doc, doc.selection.text.begin), TextLocToElementLoc(doc, doc.selection.text.end)};
}

}  // namespace platform::documents

using namespace platform;
using namespace platform::documents;

int F_ApiCopy(ObjectId doc, int) {
    model::Document* owner = RequireDocument(doc);
    return owner ? CopySelection(*owner, false) : HostErrBadObject;
}

int F_ApiCut(ObjectId doc, int) {
    model::Document* owner = RequireDocument(doc);
    if (!owner) return HostErrBadObject;
    int copied = CopySelection(*owner, true);
    return copied != 0 ? copied : ClearSelection(*owner);
}

int F_ApiClear(ObjectId doc, int) {
    model::Document* owner = RequireDocument(doc);
    return owner ? ClearSelection(*owner) : HostErrBadObject;
}

int F_ApiPaste(ObjectId doc, int) {
    model::Document* owner = RequireDocument(doc);
    if (!owner) return HostErrBadObject;
    Clipboard& clip = TheClipboard();
    if (!clip.filled) return Fail(HostErrClipboardEmpty);
    ElementRange range = SelectionAsElements(*owner);
    auto* parent = owner->Find<model::Element>(range.begin.parent);
    // Refused before the selection is replaced, so that nothing is lost.
    if (!parent || !HoldsBlocks(*parent) || NestingOf(parent) + clip.levels > MaxNesting)
        return Fail(HostErrCannotInsert);
    std::string error;
    if (!fileformat::ReadDefinitions(*owner, clip.definitions, &error)) return Fail(HostErrBadValue);
    // Only block and paragraph elements can go where a block goes.
    for (const std::string& tag : clip.tags) {
        model::ElementDef* def = model::FindDef(*owner, tag);
        if (!def || def->role == model::TextRole::Inline || !model::FitsUnder(parent, *def))
            return Fail(HostErrCannotInsert);
    }
    SelectedElements replaced = ElementsOf(*owner, range);
    model::Element* before = replaced.elements.empty() ? owner->Find<model::Element>(range.begin.child) : replaced.after;
    if (before && before->parent != parent) before = nullptr;
    for (model::Element* element : replaced.elements) model::DestroyElement(*owner, element);
    model::Element* first = nullptr;
    for (const std::string& xml : clip.elements) {
        model::Element* pasted = fileformat::ReadElementInto(*owner, xml, parent, before, clip.fromCut, &error);
        if (!pasted) return Fail(HostErrCannotInsert);
        if (!first) first = pasted;
    }
    SelectElements(*owner, parent, first, before);
    model::MarkModified(*owner);
    return 0;
}

void F_ApiDeselectAll(ObjectId doc) {
    if (model::Document* owner = RequireDocument(doc)) owner->selection = model::Selection{};
}
