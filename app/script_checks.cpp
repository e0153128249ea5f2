// The checks of a session script. A check that does not hold says what it
// found instead, and the run goes on.
#include <algorithm>
#include <array>
#include <filesystem>

#include "app/script_files.h"
#include "app/script_handlers.h"
#include "app/script_session.h"
#include "app/script_signature.h"
#include "host/api.h"
#include "platform/document_control.h"
#include "platform/session_control.h"

namespace kelm {
namespace {

// An empty list shows as the bare word none, so that a message does not end in nothing; real
// entries go through QuoteText.
std::string QuoteAll(const std::vector<std::string>& texts) {
    if (texts.empty()) return "none";
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + QuoteText(text);
    return joined;
}

// The message is an ordinary argument and is built even when the check holds, so the expressions
// in it must also work on a pass. ExpectNoElement, for one, describes element 0 then.
void Require(ScriptSession& session, bool holds, const std::string& what) {
    if (!holds) session.Fail(what);
}

struct TextPropertyName {
    std::string_view name;
    int code;
};

// The names a script may use in place of the numeric codes. The spelling must match exactly.
constexpr std::array TextPropertyNames{
    TextPropertyName{"color", TextColor},
    TextPropertyName{"underline", TextUnderlining},
    TextPropertyName{"strikethrough", TextStrikethrough},
    TextPropertyName{"overline", TextOverline},
    TextPropertyName{"change-bar", TextChangeBar},
    TextPropertyName{"conditions", TextInConditions},
};

// The code of a text property written as a number or a name; 0 when unknown.
int TextPropertyCode(const std::string& written) {
    int code = 0;
    // A number is taken as it stands, whether or not the table has it, so properties without a
    // name can still be checked. A written 0 comes out the same as an unknown name.
    if (ParseInteger(written, &code)) return code;
    for (const TextPropertyName& entry : TextPropertyNames) {
        if (entry.name == written) return entry.code;
    }
    return 0;
}

// A text property as a script writes it: a color by name, conditions as
// their names, anything else as numbers.
std::vector<std::string> ShownTextProperty(ObjectId doc, int code, const PropVal& value) {
    // A color arrives as the id of an object in the document. Its name is shown because ids mean
    // nothing to a script's writer. This test comes before the one for plain ids, which would
    // print the number.
    if (code == TextColor) return {F_ApiGetString(doc, value.idValue, PropName)};
    if (value.type == PropTypeInts) {
        std::vector<std::string> names;
        // The integers are ids of conditions in the same document. Their order is kept, and the
        // comparison in ExpectTextProperty depends on it.
        for (const int condition : value.intsValue.values) {
            names.push_back(F_ApiGetString(doc, static_cast<ObjectId>(condition), PropName));
        }
        return names;
    }
    if (value.type == PropTypeId) return {std::to_string(value.idValue)};
    return {std::to_string(value.intValue)};
}

// A single value is returned as a list of one, so that ExpectItem can compare it with the rest of
// the arguments in the same way as a list of labels.
std::vector<std::string> ItemValue(const platform::ItemSnapshot& item, const std::string& what) {
    if (what == "text") return {item.text};
    if (what == "label") return {item.label};
    if (what == "state") return {std::to_string(item.state)};
    return item.labels;
}

}  // namespace

// Runs while the script is read. The signature allows any number of values at the end, but just
// labels can use that: dialog, number, word and one value make four arguments, so "text" with no
// value after it is refused.
std::string CheckItemValue(const Arguments& args) {
    if (args[2] != "labels" && args.size() != 4) return "'" + args[2] + "' takes one value";
    return "";
}

std::string CheckTextProperty(const Arguments& args) {
    // Looks at the word as written, so a misspelled property is reported with its line before the
    // script starts, not in the middle of a run.
    if (TextPropertyCode(args[2]) == 0) return "unknown text property '" + args[2] + "'";
    return "";
}

void ExpectAlert(ScriptSession& session, const Arguments& args) {
    // Copied before TakeAlert moves the mark, and in a statement of its own: the arguments of
    // Require may be evaluated in any order, so calling NewAlerts inside the message could show a
    // list that is already empty.
    const std::vector<std::string> alerts = session.NewAlerts();
    Require(session, session.TakeAlert([&](const std::string& alert) { return alert == args[0]; }),
            "no alert " + QuoteText(args[0]) + " was shown; alerts since the last alert check: " + QuoteAll(alerts));
}

// Takes alerts as ExpectAlert does, but a part of the text is enough. Without a match the new
// alerts are used up as well, so the next check starts after them.
void ExpectAlertContains(ScriptSession& session, const Arguments& args) {
    const std::vector<std::string> alerts = session.NewAlerts();
    Require(session,
            session.TakeAlert([&](const std::string& alert) { return alert.find(args[0]) != std::string::npos; }),
            "no alert containing " + QuoteText(args[0]) +
                " was shown; alerts since the last alert check: " + QuoteAll(alerts));
}

void ExpectNoAlert(ScriptSession& session, const Arguments&) {
    const std::vector<std::string> alerts = session.NewAlerts();
    // The alerts are passed whether or not the check holds, so one unexpected alert fails this
    // check and is not reported again by the next.
    session.TakeAllAlerts();
    Require(session, alerts.empty(), "alerts were shown: " + QuoteAll(alerts));
}

// Counts the alerts since the last alert check and uses them up, so a check of their texts has to
// come from a later alert, not from these.
void ExpectAlertCount(ScriptSession& session, const Arguments& args) {
    const std::vector<std::string> alerts = session.NewAlerts();
    session.TakeAllAlerts();
    Require(session, static_cast<int>(alerts.size()) == args.Integer(0),
            "expected " + args[0] + " alerts, " + std::to_string(alerts.size()) + " were shown: " + QuoteAll(alerts));
}

// Unlike alerts, the transcript has no mark: each check searches it from the beginning, and one
// line can satisfy several checks. The text has to lie within a single line.
void ExpectTranscriptContains(ScriptSession& session, const Arguments& args) {
    const std::vector<std::string>& lines = platform::Transcript();
    Require(session,
            std::any_of(lines.begin(), lines.end(),
                        [&](const std::string& line) { return line.find(args[0]) != std::string::npos; }),
            "no line of the transcript contains " + QuoteText(args[0]));
}

void ExpectItem(ScriptSession& session, const Arguments& args) {
    const std::optional<platform::ItemSnapshot> item = platform::DialogItem(args[0], args.Integer(1));
    // A missing dialog or item is a failed check and not a ScriptError, so the statements after it
    // still run.
    if (!item) {
        session.Fail("no open dialog " + args[0] + " with item " + args[1]);
        return;
    }
    const std::vector<std::string> found = ItemValue(*item, args[2]);
    // Both lists must agree in number and order. For labels without values the expected list is
    // empty, which asks for an item that has none.
    Require(session, found == args.From(3),
            args[0] + " item " + args[1] + " " + args[2] + ": expected " + QuoteAll(args.From(3)) + ", found " +
                QuoteAll(found));
}

void ExpectAttribute(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId element = session.Element(args[0], args[1]);
    const AttributeList attributes = F_ApiGetAttributes(doc, element);
    const auto entry = std::find_if(attributes.entries.begin(), attributes.entries.end(),
                                    [&](const AttributeEntry& e) { return e.name == args[2]; });
    // Kept apart from a wrong value: with no values given, the check passes for an attribute that
    // is present and empty, but fails for one that is absent.
    if (entry == attributes.entries.end()) {
        session.Fail(DescribeElement(doc, element) + " has no attribute " + args[2]);
        return;
    }
    Require(session, entry->values.items == args.From(3),
            DescribeElement(doc, element) + " " + args[2] + ": expected " + QuoteAll(args.From(3)) + ", found " +
                QuoteAll(entry->values.items));
}

void ExpectTextProperty(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId element = session.Element(args[0], args[1]);
    const TextRange text = F_ApiGetTextRange(doc, element, ElemTextRange);
    const int code = TextPropertyCode(args[2]);
    // Reads the property at the beginning of the element's text range. A change further on in the
    // text does not show here.
    const std::vector<std::string> found = ShownTextProperty(doc, code, F_ApiGetTextPropVal(doc, text.begin, code));
    Require(session, found == args.From(3),
            DescribeElement(doc, element) + " " + args[2] + ": expected " + QuoteAll(args.From(3)) + ", found " +
                QuoteAll(found));
}

void ExpectText(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId element = session.Element(args[0], args[1]);
    const std::string text = platform::ElementText(doc, element);
    // Compares the whole text exactly, spaces and letter case included; ExpectTextContains is the
    // looser form.
    Require(session, text == args[2],
            DescribeElement(doc, element) + " text: expected " + QuoteText(args[2]) + ", found " + QuoteText(text));
}

void ExpectTextContains(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId element = session.Element(args[0], args[1]);
    const std::string text = platform::ElementText(doc, element);
    Require(session, text.find(args[2]) != std::string::npos,
            DescribeElement(doc, element) + " text " + QuoteText(text) + " does not contain " + QuoteText(args[2]));
}

void ExpectNoElement(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    // FindElement and not Element, since finding nothing is the wanted outcome and Element would
    // throw. An unbound name or a malformed selector still stops the run.
    const ObjectId element = session.FindElement(args[0], args[1]);
    Require(session, element == 0, args[1] + " in " + args[0] + " finds " + DescribeElement(doc, element));
}

void ExpectModified(ScriptSession& session, const Arguments& args) {
    const ObjectId file = session.File(args[0]);
    const bool modified = F_ApiGetInt(file, file, DocModified) != 0;
    // Compares two truth values, so one line serves both words: with "no" the right side is false,
    // and the check holds when the file has no unsaved changes.
    Require(session, modified == args.IsWord(1, "yes"),
            args[0] + std::string(modified ? " has unsaved changes" : " has no unsaved changes"));
}

// Takes a path and not a name the script gave, so it can also ask about a file that was opened by
// something other than the script.
void ExpectOpen(ScriptSession& session, const Arguments& args) {
    const std::filesystem::path path = session.Resolve(args[0]);
    Require(session, platform::FindOpenFile(path.string()) != 0, path.string() + " is not open");
}

void ExpectNotOpen(ScriptSession& session, const Arguments& args) {
    const std::filesystem::path path = session.Resolve(args[0]);
    Require(session, platform::FindOpenFile(path.string()) == 0, path.string() + " is open");
}

// Compares the full list in the platform's order. Without arguments it demands that no dialog is
// open.
void ExpectDialogs(ScriptSession& session, const Arguments& args) {
    const std::vector<std::string> open = platform::OpenDialogNames();
    Require(session, open == args.From(0),
            "open dialogs: expected " + QuoteAll(args.From(0)) + ", found " + QuoteAll(open));
}

void ExpectComponents(ScriptSession& session, const Arguments& args) {
    const ObjectId book = session.File(args[0]);
    std::vector<std::string> found;
    // The components form a chain: the book gives the first, each gives the next, and 0 ends it.
    // An empty book gives 0 at once and so an empty list.
    for (ObjectId component = F_ApiGetId(book, book, BookFirstComponent); component != 0;
         component = F_ApiGetId(book, component, ComponentNext)) {
        found.push_back(F_ApiGetString(book, component, PropName));
    }
    std::vector<std::string> wanted;
    // Component names are compared as full paths, so the script's relative ones are resolved
    // first: in the folder /work, "a.fm" is compared as /work/a.fm. The order within the book
    // counts too.
    for (const std::string& path : args.From(1)) wanted.push_back(session.Resolve(path).string());
    Require(session, found == wanted,
            args[0] + " components: expected " + QuoteAll(wanted) + ", found " + QuoteAll(found));
}

void ExpectCondition(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId condition = F_ApiGetNamedObject(doc, KindConditionFormat, args[1]);
    // A missing condition is tested first, so that CondShown is not asked of object 0. The three
    // outcomes are the three words the signature allows.
    const std::string state = condition == 0                                ? "absent"
                              : F_ApiGetInt(doc, condition, CondShown) != 0 ? "shown"
                                                                            : "hidden";
    Require(session, state == args[2], "condition " + args[1] + " of " + args[0] + " is " + state);
}

void ExpectFileExists(ScriptSession& session, const Arguments& args) {
    const std::filesystem::path path = session.Resolve(args[0]);
    // Holds for a folder at that path as well as for a file.
    Require(session, std::filesystem::exists(path), "no file " + path.string());
}

void ExpectFileContains(ScriptSession& session, const Arguments& args) {
    const std::filesystem::path path = session.Resolve(args[0]);
    try {
        Require(session, ReadWholeFile(path).find(args[1]) != std::string::npos,
                path.string() + " does not contain " + QuoteText(args[1]));
    } catch (const std::runtime_error& error) {
        session.Fail(error.what());
    }
}

void ExpectMenu(ScriptSession& session, const Arguments& args) {
    const std::vector<std::string> entries = platform::MenuEntries(args[0]);
    // The entries must match in full and in order; ExpectMenuContains is the check for a single
    // entry among others.
    Require(session, entries == args.From(1),
            "menu " + args[0] + ": expected " + QuoteAll(args.From(1)) + ", found " + QuoteAll(entries));
}

void ExpectMenuContains(ScriptSession& session, const Arguments& args) {
    const std::vector<std::string> entries = platform::MenuEntries(args[0]);
    Require(session, std::find(entries.begin(), entries.end(), args[1]) != entries.end(),
            "menu " + args[0] + " has no entry " + QuoteText(args[1]) + "; it has " + QuoteAll(entries));
}

void ExpectSelected(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    // Element throws when the selector finds nothing, so wanted is not 0 and a document without a
    // selection cannot pass by accident.
    const ObjectId wanted = session.Element(args[0], args[1]);
    const ObjectId selected = SelectedElement(doc);
    Require(session, selected == wanted,
            "expected " + DescribeElement(doc, wanted) + " selected in " + args[0] + ", found " +
                DescribeElement(doc, selected));
}

void ExpectActive(ScriptSession& session, const Arguments& args) {
    const ObjectId file = session.File(args[0]);
    // The session keeps the active book and the active document apart, so the kind of the named
    // file decides which of the two is asked.
    const int kind = KindOfId(file) == KindBook ? SessActiveBook : SessActiveDoc;
    Require(session, F_ApiGetId(0, 0, kind) == file,
            args[0] + " is not the active " + std::string(kind == SessActiveBook ? "book" : "document"));
}

void ExpectResult(ScriptSession& session, const Arguments& args) {
    const std::optional<int> result = session.LastResult();
    // Before any call the result is empty, and an empty optional equals no number: "expect-result
    // 0" then fails with "no result yet" and does not pass as 0.
    Require(session, result == args.Integer(0),
            "expected the result " + args[0] + ", found " + (result ? std::to_string(*result) : "no result yet"));
}

}  // namespace kelm
