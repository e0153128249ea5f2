// The checks of a session script. A check that does not hold says what it
// found instead, and the run goes on.
#include <algorithm>
#include <array>
#include <filesystem>

#include "app/script/files.h"
#include "app/script/handlers.h"
#include "app/script/session.h"
#include "app/script/signature.h"
#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"

namespace kelm {
namespace {

// Lists values for a failure message. An empty list reads "none", so that the message still says
// something; otherwise the quoted texts follow each other with one space between them.
std::string QuoteAll(const std::vector<std::string>& texts) {
    if (texts.empty()) return "none";
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + QuoteText(text);
    return joined;
}

// Records a failure when `holds` is false and does nothing otherwise. The caller builds `what`
// before the call, on a pass as well, so whatever the message reads must be valid in both cases;
// that is why some callers guard an end iterator or an empty optional inside the message.
void Require(ScriptSession& session, bool holds, const std::string& what) {
    if (!holds) session.Fail(what);
}

struct TextPropertyName {
    std::string_view name;
    int code;
};

// The whole set of properties a script may check. A number is accepted only when its code is in
// this table too, and an entry added here also needs a form in ShownTextProperty that a script can
// write.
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
    // `number` decides what is searched: a written integer is matched against the codes, anything
    // else against the names, so `color` and the number of TextColor give the same code.
    const bool number = ParseInteger(written, &code);
    for (const TextPropertyName& entry : TextPropertyNames) {
        if (number ? entry.code == code : entry.name == written) return entry.code;
    }
    return 0;
}

std::string TextPropertyFault(const std::string& written) {
    return TextPropertyCode(written) == 0 ? "unknown text property '" + written + "'" : "";
}

// A text property as a script writes it: a color by name, conditions as
// their names, anything else as numbers.
std::vector<std::string> ShownTextProperty(ObjectId doc, int code, const PropVal& value) {
    // Color is picked by its code and not by the value's type. It is held as an object id, and the
    // general PropTypeId case below would show the bare number instead of the name.
    if (code == TextColor) return {F_ApiGetString(doc, value.idValue, PropName)};
    if (value.type == PropTypeInts) {
        // Conditions come as a list of ids and are shown by name in the order the host gives them.
        // An empty list stays empty, which matches a statement that lists no values.
        std::vector<std::string> names;
        for (const int condition : value.intsValue.values) {
            names.push_back(F_ApiGetString(doc, static_cast<ObjectId>(condition), PropName));
        }
        return names;
    }
    if (value.type == PropTypeId) return {std::to_string(value.idValue)};
    return {std::to_string(value.intValue)};
}

std::string YesOrNo(bool yes) { return yes ? "yes" : "no"; }

std::optional<std::string> FirstTranscriptLineWith(const std::string& text) {
    const std::vector<std::string>& lines = platform::Transcript();
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const std::string& each) { return each.find(text) != std::string::npos; });
    if (line == lines.end()) return std::nullopt;
    return *line;
}

enum class Holds { Yes, No };

// `expect file-contains` (Yes) and `expect file-lacks` (No): a file that
// cannot be read fails both.
void ExpectFileHolding(ScriptSession& session, const Arguments& args, Holds wanted) {
    const std::filesystem::path path = session.Resolve(args[0]);
    try {
        const bool holds = ReadWholeFile(path).find(args[1]) != std::string::npos;
        // Comparing `holds` with the wanted answer serves both statements: a text that is found
        // passes for Yes and fails for No. The message states what was found, so it is right for
        // either failure.
        Require(session, holds == (wanted == Holds::Yes),
                path.string() + (holds ? " contains " : " does not contain ") + QuoteText(args[1]));
    } catch (const std::runtime_error& error) {
        session.Fail(error.what());
    }
}

// `wanted` is the active document (SessActiveDoc) or book (SessActiveBook);
// 0 for none.
void ExpectActiveOfKind(ScriptSession& session, int kind, ObjectId wanted) {
    const ObjectId active = F_ApiGetId(0, 0, kind);
    const std::string what = kind == SessActiveBook ? "book" : "document";
    Require(session, active == wanted,
            "the active " + what + ": expected " + session.DescribeFile(wanted) + ", found " +
                session.DescribeFile(active));
}

enum class OnScreen { Shown, Hidden };

void ExpectOnScreen(ScriptSession& session, const std::string& name, OnScreen wanted) {
    const ObjectId file = session.OpenFile(name);
    const bool shown = F_ApiGetInt(file, file, DocIsOnScreen) != 0;
    Require(session, shown == (wanted == OnScreen::Shown), name + (shown ? " is shown" : " is hidden"));
}

// A check of a menu that does not exist fails, so that a misspelt name is
// never taken for an empty menu.
bool MenuExists(ScriptSession& session, const std::string& menu) {
    // Existence is read from the label: no value means no such menu. The failure is recorded here,
    // so the callers just return on false.
    if (platform::MenuLabel(menu)) return true;
    session.Fail("no menu " + menu);
    return false;
}

// Gives one aspect of a dialog item as a list, the form in which a script's values arrive, so that
// single values and `labels` compare alike. Any word not named here falls through to the labels;
// ItemCheckFault holds the list of accepted words, and the two must change together.
std::vector<std::string> ItemValue(const platform::ItemSnapshot& item, const std::string& what) {
    if (what == "text") return {item.text};
    if (what == "label") return {item.label};
    if (what == "state") return {std::to_string(item.state)};
    if (what == "enabled") return {YesOrNo(item.enabled != 0)};
    if (what == "visible") return {YesOrNo(item.visible != 0)};
    return item.labels;
}

// The text property (argument `property` on) of each character from
// `offset` on, `count` of them; paragraph breaks have none and are passed
// over. Fails the check at the first character that differs.
void ExpectTextPropertyOn(ScriptSession& session, const Arguments& args, int offset, int count, std::size_t property) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId element = session.Element(args[0], args[1]);
    const int code = TextPropertyCode(args[property]);
    // Everything after the property is the expected value, so conditions are compared as a list,
    // in number and order.
    const std::vector<std::string> wanted = args.From(property + 1);
    const std::vector<TextLoc> characters = platform::ElementCharacters(doc, element);
    const std::string what = DescribeElement(doc, element) + " " + args[property];
    const long long last = static_cast<long long>(offset) + count - 1;  // no overflow for any two ints
    const std::string range = "characters " + std::to_string(offset) + " to " + std::to_string(last);
    // The whole range must lie in the text before any character is read. With offset 2 and count
    // 3, `last` is 4, so the element needs at least 5 characters. A count of 0 would put `last`
    // before `offset`, and the loop would compare nothing.
    if (offset < 0 || count < 1 || last >= static_cast<long long>(characters.size())) {
        session.Fail(what + ": " + range + " are not all in its text of " + std::to_string(characters.size()) +
                     " characters");
        return;
    }
    // Stays false when the range holds nothing but paragraph breaks; without it such a range would
    // pass with no property compared.
    bool checked = false;
    for (int at = offset; at <= last; ++at) {
        const TextLoc where = characters[static_cast<std::size_t>(at)];
        // A paragraph break is in the list as a location without an object. It still takes up an
        // offset, so offsets count it though no property is read there.
        if (where.object == 0) continue;
        checked = true;
        const std::vector<std::string> found = ShownTextProperty(doc, code, F_ApiGetTextPropVal(doc, where, code));
        if (found != wanted) {
            session.Fail(what + " at offset " + std::to_string(at) + ": expected " + QuoteAll(wanted) + ", found " +
                         QuoteAll(found));
            return;
        }
    }
    // A break between paragraphs alone has no properties to hold.
    Require(session, checked, what + ": " + range + " are only a break between paragraphs");
}

}  // namespace

std::string CheckItemValue(const Arguments& args) { return ItemCheckFault(args[2], args.From(3)); }

// Vets the aspect and its values without looking at a dialog; an empty result means no fault.
std::string ItemCheckFault(const std::string& what, const std::vector<std::string>& values) {
    constexpr std::array Known{"text", "label", "state", "labels", "enabled", "visible"};
    if (std::find(Known.begin(), Known.end(), what) == Known.end()) {
        return "expected text|label|state|labels|enabled|visible, found '" + what + "'";
    }
    // `labels` alone takes a list of any length, even an empty one. This test has to stand before
    // the next, which reads values[0].
    if (what != "labels" && values.size() != 1) return "'" + what + "' takes one value";
    if ((what == "enabled" || what == "visible") && values[0] != "yes" && values[0] != "no") {
        return "'" + what + "' takes yes or no";
    }
    return "";
}

// Returns the fault as text instead of recording it, and ExpectItem hands it to Require. A closed
// dialog and a missing item give the same message; an empty string means the item shows exactly
// `values`.
std::string DialogItemFault(const std::string& dialog, int item, const std::string& what,
                            const std::vector<std::string>& values) {
    const std::optional<platform::ItemSnapshot> found = platform::DialogItem(dialog, item);
    if (!found) return "no open dialog " + dialog + " with item " + std::to_string(item);
    const std::vector<std::string> shown = ItemValue(*found, what);
    if (shown == values) return "";
    return dialog + " item " + std::to_string(item) + " " + what + ": expected " + QuoteAll(values) + ", found " +
           QuoteAll(shown);
}

// The property stands at a different position in each statement: 2 here, 3 after an offset, 4
// after an offset and a count. These indexes must agree with those the matching Expect functions
// use.
std::string CheckTextProperty(const Arguments& args) { return TextPropertyFault(args[2]); }
std::string CheckTextPropertyAt(const Arguments& args) { return TextPropertyFault(args[3]); }
std::string CheckTextPropertyOver(const Arguments& args) { return TextPropertyFault(args[4]); }

// Only `enabled` and `number` restrict their value; for the other aspects any text is accepted,
// and ExpectCommand compares it with what the command has.
std::string CheckCommandValue(const Arguments& args) {
    int number = 0;
    if (args[1] == "enabled" && args[2] != "yes" && args[2] != "no") return "'enabled' takes yes or no";
    if (args[1] == "number" && !ParseInteger(args[2], &number)) return "'number' takes a number";
    return "";
}

void ExpectAlert(ScriptSession& session, const Arguments& args) {
    // The list is fetched before TakeAlert is called, so that the message does not depend on what
    // TakeAlert changes in the session.
    const std::vector<std::string> alerts = session.NewAlerts();
    Require(session, session.TakeAlert([&](const std::string& alert) { return alert == args[0]; }),
            "no alert " + QuoteText(args[0]) + " was shown; alerts since the last alert check: " + QuoteAll(alerts));
}

// Same steps as ExpectAlert, with a part of the text in place of the whole: `disk` matches an
// alert "The disk is full". Case counts.
void ExpectAlertContains(ScriptSession& session, const Arguments& args) {
    const std::vector<std::string> alerts = session.NewAlerts();
    Require(session,
            session.TakeAlert([&](const std::string& alert) { return alert.find(args[0]) != std::string::npos; }),
            "no alert containing " + QuoteText(args[0]) +
                " was shown; alerts since the last alert check: " + QuoteAll(alerts));
}

void ExpectNoAlert(ScriptSession& session, const Arguments&) {
    const std::vector<std::string> alerts = session.NewAlerts();
    // Taken before the verdict, so on a failure too: the alerts reported here are not left for the
    // next alert check.
    session.TakeAllAlerts();
    Require(session, alerts.empty(), "alerts were shown: " + QuoteAll(alerts));
}

// Unlike ExpectNoAlert this takes nothing: the alerts stay for later checks, including one that
// was found here.
void ExpectNoAlertContains(ScriptSession& session, const Arguments& args) {
    const std::vector<std::string> alerts = session.NewAlerts();
    const auto shown = std::find_if(alerts.begin(), alerts.end(),
                                    [&](const std::string& alert) { return alert.find(args[0]) != std::string::npos; });
    // The message is built on a pass too, when `shown` is the end iterator and must not be
    // dereferenced.
    Require(session, shown == alerts.end(),
            "an alert containing " + QuoteText(args[0]) +
                " was shown: " + QuoteText(shown == alerts.end() ? "" : *shown));
}

void ExpectAlertCount(ScriptSession& session, const Arguments& args) {
    const std::vector<std::string> alerts = session.NewAlerts();
    session.TakeAllAlerts();
    Require(session, static_cast<int>(alerts.size()) == args.Integer(0),
            "expected " + args[0] + " alerts, " + std::to_string(alerts.size()) + " were shown: " + QuoteAll(alerts));
}

void ExpectTranscriptContains(ScriptSession& session, const Arguments& args) {
    Require(session, FirstTranscriptLineWith(args[0]).has_value(),
            "no line of the transcript contains " + QuoteText(args[0]));
}

void ExpectTranscriptLacks(ScriptSession& session, const Arguments& args) {
    const std::optional<std::string> line = FirstTranscriptLineWith(args[0]);
    Require(session, !line,
            "a line of the transcript contains " + QuoteText(args[0]) + ": " + QuoteText(line.value_or("")));
}

void ExpectItem(ScriptSession& session, const Arguments& args) {
    const std::string fault = DialogItemFault(args[0], args.Integer(1), args[2], args.From(3));
    Require(session, fault.empty(), fault);
}

void ExpectAttribute(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId element = session.Element(args[0], args[1]);
    const AttributeList attributes = F_ApiGetAttributes(doc, element);
    const auto entry = std::find_if(attributes.entries.begin(), attributes.entries.end(),
                                    [&](const AttributeEntry& e) { return e.name == args[2]; });
    // A missing attribute gets a failure of its own, so it is not mistaken for one that exists
    // without values, which QuoteAll would show as none.
    if (entry == attributes.entries.end()) {
        session.Fail(DescribeElement(doc, element) + " has no attribute " + args[2]);
        return;
    }
    Require(session, entry->values.items == args.From(3),
            DescribeElement(doc, element) + " " + args[2] + ": expected " + QuoteAll(args.From(3)) + ", found " +
                QuoteAll(entry->values.items));
}

void ExpectTextPropertyAt(ScriptSession& session, const Arguments& args) {
    ExpectTextPropertyOn(session, args, args.Integer(2), 1, 3);
}

// Argument 3 is the count here, which moves the property to 4: offset 2 and count 3 check the
// characters at 2, 3 and 4.
void ExpectTextPropertyOver(ScriptSession& session, const Arguments& args) {
    ExpectTextPropertyOn(session, args, args.Integer(2), args.Integer(3), 4);
}

void ExpectTextProperty(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId element = session.Element(args[0], args[1]);
    const TextRange text = F_ApiGetTextRange(doc, element, ElemTextRange);
    const int code = TextPropertyCode(args[2]);
    // Only the value at the beginning of the element's text range is compared;
    // ExpectTextPropertyOver is the one that looks at the characters of a range one by one.
    const std::vector<std::string> found = ShownTextProperty(doc, code, F_ApiGetTextPropVal(doc, text.begin, code));
    Require(session, found == args.From(3),
            DescribeElement(doc, element) + " " + args[2] + ": expected " + QuoteAll(args.From(3)) + ", found " +
                QuoteAll(found));
}

void ExpectText(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId element = session.Element(args[0], args[1]);
    const std::string text = platform::ElementText(doc, element);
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
    // A result of 0 means no match, which is the passing case here. DescribeElement is then called
    // with 0, since the message is built either way.
    const ObjectId element = session.FindElement(args[0], args[1]);
    Require(session, element == 0, args[1] + " in " + args[0] + " finds " + DescribeElement(doc, element));
}

void ExpectModified(ScriptSession& session, const Arguments& args) {
    const ObjectId file = session.File(args[0]);
    const bool modified = F_ApiGetInt(file, file, DocModified) != 0;
    // Only an unquoted `yes` asks for unsaved changes; any other word asks for none.
    Require(session, modified == args.IsWord(1, "yes"),
            args[0] + std::string(modified ? " has unsaved changes" : " has no unsaved changes"));
}

void ExpectOpen(ScriptSession& session, const Arguments& args) {
    const std::filesystem::path path = session.Resolve(args[0]);
    Require(session, platform::FindOpenFile(path.string()) != 0, path.string() + " is not open");
}

void ExpectNotOpen(ScriptSession& session, const Arguments& args) {
    const std::filesystem::path path = session.Resolve(args[0]);
    Require(session, platform::FindOpenFile(path.string()) == 0, path.string() + " is open");
}

void ExpectDialogs(ScriptSession& session, const Arguments& args) {
    const std::vector<std::string> open = platform::OpenDialogNames();
    // Compares names and order. With no arguments From(0) is empty, so the statement then expects
    // that no dialog is open.
    Require(session, open == args.From(0),
            "open dialogs: expected " + QuoteAll(args.From(0)) + ", found " + QuoteAll(open));
}

void ExpectComponents(ScriptSession& session, const Arguments& args) {
    const ObjectId book = session.File(args[0]);
    if (KindOfId(book) != KindBook) {
        session.Fail(args[0] + " is not a book");
        return;
    }
    std::vector<std::string> found;
    // Components form a chain: the book gives the first, each component gives the next, and 0 ends
    // it. The ids belong to the book, so the book is passed as the document in each call.
    for (ObjectId component = F_ApiGetId(book, book, BookFirstComponent); component != 0;
         component = F_ApiGetId(book, component, ComponentNext)) {
        found.push_back(F_ApiGetString(book, component, PropName));
    }
    std::vector<std::string> wanted;
    // The script's paths are resolved first because the book's component names are compared with
    // them as whole paths. Order counts: the same components in another order fail.
    for (const std::string& path : args.From(1)) wanted.push_back(session.Resolve(path).string());
    Require(session, found == wanted,
            args[0] + " components: expected " + QuoteAll(wanted) + ", found " + QuoteAll(found));
}

void ExpectCondition(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId condition = F_ApiGetNamedObject(doc, KindConditionFormat, args[1]);
    // Puts three states into one word, so that a single comparison covers them. CondShown is asked
    // only for a condition that exists; id 0 has already been answered as absent.
    const std::string state = condition == 0                                ? "absent"
                              : F_ApiGetInt(doc, condition, CondShown) != 0 ? "shown"
                                                                            : "hidden";
    Require(session, state == args[2], "condition " + args[1] + " of " + args[0] + " is " + state);
}

void ExpectFileExists(ScriptSession& session, const Arguments& args) {
    const std::filesystem::path path = session.Resolve(args[0]);
    Require(session, std::filesystem::exists(path), "no file " + path.string());
}

void ExpectNoFile(ScriptSession& session, const Arguments& args) {
    const std::filesystem::path path = session.Resolve(args[0]);
    Require(session, !std::filesystem::exists(path), path.string() + " exists");
}

void ExpectFileContains(ScriptSession& session, const Arguments& args) { ExpectFileHolding(session, args, Holds::Yes); }

void ExpectFileLacks(ScriptSession& session, const Arguments& args) { ExpectFileHolding(session, args, Holds::No); }

void ExpectMenu(ScriptSession& session, const Arguments& args) {
    if (!MenuExists(session, args[0])) return;
    const std::vector<std::string> entries = platform::MenuEntries(args[0]);
    Require(session, entries == args.From(1),
            "menu " + args[0] + ": expected " + QuoteAll(args.From(1)) + ", found " + QuoteAll(entries));
}

void ExpectMenuContains(ScriptSession& session, const Arguments& args) {
    if (!MenuExists(session, args[0])) return;
    const std::vector<std::string> entries = platform::MenuEntries(args[0]);
    Require(session, std::find(entries.begin(), entries.end(), args[1]) != entries.end(),
            "menu " + args[0] + " has no entry " + QuoteText(args[1]) + "; it has " + QuoteAll(entries));
}

void ExpectMenuLabel(ScriptSession& session, const Arguments& args) {
    if (!MenuExists(session, args[0])) return;
    const std::string label = platform::MenuLabel(args[0]).value_or("");
    Require(session, label == args[1],
            "menu " + args[0] + " label: expected " + QuoteText(args[1]) + ", found " + QuoteText(label));
}

void ExpectCommand(ScriptSession& session, const Arguments& args) {
    const std::optional<platform::CommandInfo> command = platform::FindCommand(args[0]);
    if (!command) {
        session.Fail("no command " + args[0]);
        return;
    }
    // Each aspect becomes text and is compared as text. Any word other than the three named is
    // read as `enabled`, so a new aspect needs its own branch here.
    const std::string found = args[1] == "label"    ? command->label
                              : args[1] == "shortcut" ? platform::ShortcutKeys(command->shortcut)
                              : args[1] == "number"   ? std::to_string(command->number)
                                                      : YesOrNo(command->enabled);
    Require(session, found == args[2],
            "command " + args[0] + " " + args[1] + ": expected " + QuoteText(args[2]) + ", found " + QuoteText(found));
}

void ExpectSelected(ScriptSession& session, const Arguments& args) {
    const ObjectId doc = session.File(args[0]);
    const ObjectId wanted = session.Element(args[0], args[1]);
    const ObjectId selected = SelectedElement(doc);
    Require(session, selected == wanted,
            "expected " + DescribeElement(doc, wanted) + " selected in " + args[0] + ", found " +
                DescribeElement(doc, selected));
}

void ExpectActive(ScriptSession& session, const Arguments& args) {
    const ObjectId file = session.OpenFile(args[0]);
    // The file's own kind picks the question: a book is compared with the active book, anything
    // else with the active document.
    ExpectActiveOfKind(session, KindOfId(file) == KindBook ? SessActiveBook : SessActiveDoc, file);
}

void ExpectActiveDocument(ScriptSession& session, const Arguments& args) {
    // An unquoted `none` becomes id 0, which stands for no active document. A file that is really
    // called none can be given in quotes.
    ExpectActiveOfKind(session, SessActiveDoc, args.IsWord(0, "none") ? 0 : session.OpenFile(args[0]));
}

void ExpectActiveBook(ScriptSession& session, const Arguments& args) {
    ExpectActiveOfKind(session, SessActiveBook, args.IsWord(0, "none") ? 0 : session.OpenFile(args[0]));
}

void ExpectShown(ScriptSession& session, const Arguments& args) { ExpectOnScreen(session, args[0], OnScreen::Shown); }

void ExpectHidden(ScriptSession& session, const Arguments& args) { ExpectOnScreen(session, args[0], OnScreen::Hidden); }

void ExpectResult(ScriptSession& session, const Arguments& args) {
    const std::optional<int> result = session.LastResult();
    // An empty optional equals no number, so before the first result the check fails even for an
    // expected 0.
    Require(session, result == args.Integer(0),
            "expected the result " + args[0] + ", found " + (result ? std::to_string(*result) : "no result yet"));
}

}  // namespace kelm
