// Statements on documents and books: opening, saving, closing, selecting and
// editing the way a person at the editor would.
#include <algorithm>
#include <filesystem>

#include "app/script/files.h"
#include "app/script/handlers.h"
#include "app/script/session.h"
#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"

namespace kelm {
namespace {

ObjectId ActiveFile() {
    if (const ObjectId doc = F_ApiGetId(0, 0, SessActiveDoc)) return doc;
    if (const ObjectId book = F_ApiGetId(0, 0, SessActiveBook)) return book;
    throw ScriptError("no document or book is active");
}

ObjectId SaveFile(ObjectId file, const std::string& path, const std::string& shown) {
    F_ApiClearErrno();
    const ObjectId saved = F_ApiSimpleSave(file, path, 0);
    if (saved == 0) throw ScriptError("cannot save " + shown + ": " + platform::LastFileError());
    return saved;
}

// Before the element, under its parent.
ElementLoc Before(ObjectId doc, ObjectId element) { return {F_ApiGetId(doc, element, ElemParent), element, 0}; }

// After the element, under its parent.
ElementLoc After(ObjectId doc, ObjectId element) {
    return {F_ApiGetId(doc, element, ElemParent), F_ApiGetId(doc, element, ElemNextSibling), 0};
}

// At the start or the end of the element's content.
ElementLoc Inside(ObjectId doc, ObjectId element, bool atEnd) {
    if (atEnd) return {element, 0, ObjEndOffset};
    return {element, F_ApiGetId(doc, element, ElemFirstChild), 0};
}

void Select(ObjectId doc, const ElementLoc& begin, const ElementLoc& end) {
    F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{begin, end});
}

bool Same(const ElementLoc& a, const ElementLoc& b) {
    return a.parent == b.parent && a.child == b.child && a.offset == b.offset;
}

}  // namespace

ObjectId SelectedElement(ObjectId doc) {
    const ElementRange range = F_ApiGetElementRange(doc, doc, DocElementSelection);
    return Same(range.begin, range.end) ? range.begin.parent : range.begin.child;
}

std::string DescribeElement(ObjectId doc, ObjectId element) {
    if (element == 0) return "nothing";
    const ObjectId definition = F_ApiGetId(doc, element, ElemDefinition);
    return "#" + std::to_string(F_ApiGetInt(doc, element, PropUniqueId)) + " <" +
           F_ApiGetString(doc, definition, PropName) + ">";
}

void RunOpen(ScriptSession& session, const Arguments& args) {
    const std::filesystem::path path = session.Resolve(args[0]);
    std::string error;
    const ObjectId file = platform::OpenFile(path.string(), &error);
    if (file == 0) throw ScriptError("cannot open " + path.string() + ": " + error);
    session.BindFile(args.size() > 2 ? args[2] : path.filename().string(), file);
}

void RunActivate(ScriptSession& session, const Arguments& args) {
    const ObjectId file = session.OpenFile(args[0]);
    F_ApiClearErrno();
    F_ApiSetId(0, 0, KindOfId(file) == KindBook ? SessActiveBook : SessActiveDoc, file);
    if (F_ApiErrno() != 0) throw ScriptError(args[0] + " is hidden; a hidden file cannot be the active one");
}

void RunSave(ScriptSession& session, const Arguments& args) {
    const ObjectId file = args.size() > 0 ? session.File(args[0]) : ActiveFile();
    SaveFile(file, "", args.size() > 0 ? args[0] : "the active file");
}

void RunSaveAs(ScriptSession& session, const Arguments& args) {
    const std::filesystem::path path = session.Resolve(args[1]);
    try {
        MakeFolderFor(path);
    } catch (const std::exception& error) {
        throw ScriptError(error.what());
    }
    const ObjectId saved = SaveFile(session.File(args[0]), path.string(), args[0]);
    session.BindFile(args[0], saved);
}

void RunClose(ScriptSession& session, const Arguments& args) {
    const ObjectId file = session.File(args[0]);
    F_ApiClose(file, args.IsWord(1, "discard") ? 1 : 0);
    if (IsOpenFile(file)) throw ScriptError(args[0] + " has unsaved changes; 'close " + args[0] + " discard' drops them");
    session.UnbindFile(args[0]);
}

void RunSelect(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId element = session.Element(args[0], args[1]);
    Select(doc, Before(doc, element), After(doc, element));
}

void RunSelectRange(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    Select(doc, Before(doc, session.Element(args[0], args[1])), After(doc, session.Element(args[0], args[2])));
}

void RunInsertionPoint(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ElementLoc where = Inside(doc, session.Element(args[0], args[1]), args.IsWord(2, "end"));
    Select(doc, where, where);
}

void RunSetAttribute(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId element = session.Element(args[0], args[1]);
    AttributeList attributes = F_ApiGetAttributes(doc, element);
    const auto entry = std::find_if(attributes.entries.begin(), attributes.entries.end(),
                                    [&](const AttributeEntry& e) { return e.name == args[2]; });
    if (entry == attributes.entries.end()) {
        throw ScriptError(DescribeElement(doc, element) + " has no attribute " + args[2]);
    }
    entry->values.items = args.From(3);
    F_ApiSetAttributes(doc, element, attributes);
    platform::SendNotification(NotifyAttributeChanged, doc, args[2], static_cast<int>(element));
}

void RunNewElement(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId definition = F_ApiGetNamedObject(doc, KindElementDef, args[1]);
    if (definition == 0) throw ScriptError(args[0] + " has no element definition " + args[1]);
    const ElementLoc where = Inside(doc, session.Element(args[0], args[3]), args.IsWord(4, "end"));
    const ObjectId element = F_ApiNewElement(doc, definition, where);
    if (element == 0) throw ScriptError("cannot insert " + args[1] + " at " + args[3]);
    platform::SendNotification(NotifyElementInserted, doc, "", static_cast<int>(element));
}

}  // namespace kelm
