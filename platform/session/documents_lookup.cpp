// Finding elements for scripts, following hypertext commands, and the text of
// an element.
#include <charconv>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/files/file_format.h"
#include "platform/model/book_model.h"
#include "platform/session/documents_access.h"

namespace platform {
namespace {

using namespace model;

// The next element in document order below `scope` (nullptr: the document's
// flows, main flow first).
Element* NextInOrder(Element* element, const Element* scope) {
    if (element->firstChild) return element->firstChild;
    for (Element* cur = element; cur && cur != scope; cur = cur->parent)
        if (cur->next) return cur->next;
    return nullptr;
}

std::vector<Element*> Roots(const Document& doc) {
    std::vector<Element*> roots;
    if (doc.mainFlow && doc.mainFlow->root) roots.push_back(doc.mainFlow->root);
    for (const Flow* flow : doc.flows)
        if (flow != doc.mainFlow && flow->root) roots.push_back(flow->root);
    return roots;
}

struct Step {
    std::string tag;
    int ordinal = 1;
    std::string attribute, value;
    bool byAttribute = false;
};

bool ParseStep(const std::string& text, Step* step) {
    std::size_t bracket = text.find('[');
    step->tag = text.substr(0, bracket);
    if (step->tag.empty()) return false;
    if (bracket == std::string::npos) return true;
    if (text.back() != ']') return false;
    std::string inside = text.substr(bracket + 1, text.size() - bracket - 2);
    if (!inside.empty() && inside[0] == '@') {
        std::size_t equals = inside.find('=');
        if (equals == std::string::npos) return false;
        step->byAttribute = true;
        step->attribute = inside.substr(1, equals - 1);
        step->value = inside.substr(equals + 1);
        return !step->attribute.empty();
    }
    auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), step->ordinal);
    return error == std::errc() && end == inside.data() + inside.size() && step->ordinal >= 1;
}

bool Matches(const Element& element, const Step& step) {
    if (element.def->tag != step.tag) return false;
    if (!step.byAttribute) return true;
    for (const AttributeEntry& entry : element.attributes)
        if (entry.name == step.attribute) return !entry.values.items.empty() && entry.values.items[0] == step.value;
    return false;
}

Element* FindStep(const Document& doc, Element* scope, const Step& step) {
    int seen = 0;
    auto visit = [&](Element* from, const Element* limit) -> Element* {
        for (Element* element = from; element; element = NextInOrder(element, limit))
            if (Matches(*element, step) && ++seen == step.ordinal) return element;
        return nullptr;
    };
    if (scope) return scope->firstChild ? visit(scope->firstChild, scope) : nullptr;
    for (Element* root : Roots(doc))
        if (Element* found = visit(root, root)) return found;
    return nullptr;
}

// Splits at '/' outside brackets, so attribute values may hold slashes.
std::vector<std::string> SplitSelector(const std::string& selector) {
    std::vector<std::string> parts;
    std::string current;
    int depth = 0;
    for (char c : selector) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == '/' && depth == 0) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

bool ParseUniqueId(const std::string& part, int* uniqueId) {
    auto [end, error] = std::from_chars(part.data() + 1, part.data() + part.size(), *uniqueId);
    return error == std::errc() && end == part.data() + part.size();
}

bool WellFormedPart(const std::string& part) {
    if (part == "root") return true;
    int uniqueId = 0;
    if (!part.empty() && part[0] == '#') return ParseUniqueId(part, &uniqueId);
    Step step;
    return ParseStep(part, &step);
}

Element* FindPart(const Document& doc, Element* scope, const std::string& part) {
    if (part == "root") return scope ? nullptr : (doc.mainFlow ? doc.mainFlow->root : nullptr);
    if (!part.empty() && part[0] == '#') {
        int uniqueId = 0;
        if (!ParseUniqueId(part, &uniqueId)) return nullptr;
        Element* found = doc.byUniqueId.Find(uniqueId);
        return found && (!scope || (found != scope && IsAncestorOrSelf(scope, found))) ? found : nullptr;
    }
    Step step;
    return ParseStep(part, &step) ? FindStep(doc, scope, step) : nullptr;
}

std::string JoinParagraphs(const Paragraph* first, const Paragraph* last) {
    std::string text;
    for (const Paragraph* para = first; para; para = para->next) {
        if (para != first) text += '\n';
        text += VisibleText(*para, 0, para->Length());
        if (para == last) break;
    }
    return text;
}

void SelectWhole(Document& doc, const Element& element) {
    ObjectId parent = element.parent ? element.parent->id : 0;
    ElementLoc begin{parent, element.id, 0};
    ElementLoc end{parent, element.next ? element.next->id : 0, 0};
    doc.selection = Selection{true, {}, {begin, end}};
}

ObjectId FailFollow(std::string* error, const std::string& message) {
    if (error) *error = message;
    return 0;
}

}  // namespace

ObjectId FindElement(ObjectId doc, const std::string& selector) {
    const Document* owner = FindDocument(doc);
    if (!owner || selector.empty()) return 0;
    if (selector == "/") return owner->mainFlow && owner->mainFlow->root ? owner->mainFlow->root->id : 0;
    Element* scope = nullptr;
    for (const std::string& part : SplitSelector(selector)) {
        scope = FindPart(*owner, scope, part);
        if (!scope) return 0;
    }
    return scope->id;
}

bool SelectorIsWellFormed(const std::string& selector) {
    if (selector == "/") return true;
    int depth = 0;
    for (char c : selector) {
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (depth < 0) return false;
    }
    if (depth != 0) return false;
    for (const std::string& part : SplitSelector(selector))
        if (!WellFormedPart(part)) return false;
    return true;
}

ObjectId FindElementByUniqueId(ObjectId doc, int uniqueId) {
    const Document* owner = FindDocument(doc);
    if (!owner) return 0;
    const Element* found = owner->byUniqueId.Find(uniqueId);
    return found ? found->id : 0;
}

std::string ElementText(ObjectId doc, ObjectId element) {
    const Document* owner = FindDocument(doc);
    const Element* found = owner ? owner->Find<Element>(element) : nullptr;
    if (!found) return "";
    if (found->Type() == ElemTypeFootnote) {
        auto* note = static_cast<const Footnote*>(found->OwnObject());
        return JoinParagraphs(note->first, note->last);
    }
    if (found->Role() == TextRole::Inline)
        return found->paragraph ? VisibleText(*found->paragraph, found->Start(), found->End()) : "";
    return JoinParagraphs(FirstParagraphOf(found), LastParagraphOf(found));
}

std::optional<HypertextTarget> ParseHypertext(const std::string& command) {
    const std::size_t space = command.find(' ');
    const std::string verb = command.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : command.substr(space + 1);
    if (verb == "openlink") {
        const std::size_t colon = rest.rfind(':');
        return HypertextTarget{colon == std::string::npos ? rest : rest.substr(0, colon), std::nullopt};
    }
    if (verb != "openObjectId") return std::nullopt;
    const std::size_t last = rest.rfind(' ');
    const std::size_t colon = rest.rfind(':', last);
    if (last == std::string::npos || colon == std::string::npos) return std::nullopt;
    const std::string number = rest.substr(last + 1);
    int uniqueId = 0;
    const auto [end, fault] = std::from_chars(number.data(), number.data() + number.size(), uniqueId);
    if (fault != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return HypertextTarget{rest.substr(0, colon), uniqueId};
}

ObjectId FollowHypertext(const std::string& command, const std::string& folder, std::string* error) {
    const std::optional<HypertextTarget> target = ParseHypertext(command);
    if (!target) return FailFollow(error, "not a hypertext command: " + command);
    std::string path = target->path;
    if (!path.empty()) path = fileformat::AbsolutePath(path, folder);
    std::string message;
    ObjectId opened = OpenFile(path, &message);
    if (!opened) return FailFollow(error, message);
    if (KindOfId(opened) == KindBook) {
        books::SetActiveBook(opened);
        return opened;
    }
    SetActiveDocument(opened);
    if (const std::optional<int> uniqueId = target->uniqueId) {
        Document* doc = FindDocument(opened);
        Element* found = doc->byUniqueId.Find(*uniqueId);
        if (!found) return FailFollow(error, "no element with unique id " + std::to_string(*uniqueId) + " in " + path);
        SelectWhole(*doc, *found);
    }
    return opened;
}

}  // namespace platform
