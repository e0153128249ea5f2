#include "plugin/filtering/source_filter.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "host/api.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/settings/settings_elements.h"

const char* const HiddenConditionName = "Hidden";

IntList HiddenConditions;

namespace {

// Applying a list replaces the conditions the text or row had; this one
// leaves none.
const IntList Unconditional;
// Conditions are removed from every flow, whichever the filter walks.
constexpr int EveryFlow = 1;

void SetRangeConditions(ObjectId doc, const TextRange& range, const IntList& conditions) {
    PropVal property;
    property.code = TextInConditions;
    property.type = PropTypeInts;
    property.intsValue = conditions;
    F_ApiSetTextPropVal(doc, range, property);
}

PropValList FindByCondition(const std::string& conditionName) {
    PropVal tags;
    tags.code = FindConditionTags;
    tags.type = PropTypeStrings;
    tags.stringsValue.items = {conditionName};
    return PropValList{{tags}};
}

std::string RemovalErrorMessage(ObjectId doc) {
    return "An error occurred while attempting to remove existing conditional text settings in the document " +
           FileNameOfPath(doc, "") +
           ", which is necessary to complete a \"source file\" filter successfully. You should inspect the output "
           "carefully.";
}

// The flow's own text first; then the text that still carries the condition
// (footnotes, which the flow's range does not cover), found one run after
// another from where the last one ended.
void RemoveFlowConditions(ObjectId doc, ObjectId root, const std::string& conditionName) {
    SelectElement(doc, root);
    const TextRange flowText = F_ApiGetTextRange(doc, doc, DocTextSelection);
    SetRangeConditions(doc, flowText, Unconditional);
    const PropValList find = FindByCondition(conditionName);
    F_ApiClearErrno();
    for (TextRange found = F_ApiFind(doc, flowText.begin, find); F_ApiErrno() == HostErrNone;
         found = F_ApiFind(doc, found.end, find)) {
        SetRangeConditions(doc, found, Unconditional);
    }
    if (F_ApiErrno() != HostErrNotFound) {
        ShowMessage(RemovalErrorMessage(doc));
    }
}

// The rows of every table, in host order, that can carry conditions.
std::vector<ObjectId> ConditionableRows(ObjectId doc) {
    std::vector<ObjectId> rows;
    for (ObjectId table = F_ApiGetId(doc, doc, DocFirstTable); table != 0; table = F_ApiGetId(doc, table, TableNext)) {
        for (ObjectId row = F_ApiGetId(doc, table, TableFirstRow); row != 0; row = F_ApiGetId(doc, row, RowNext)) {
            if (F_ApiGetId(doc, row, RowConditionable) != 0) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

void RemoveRowConditions(ObjectId doc) {
    for (ObjectId row : ConditionableRows(doc)) {
        F_ApiSetInts(doc, row, TextInConditions, Unconditional);
    }
}

ObjectId HiddenCondition(ObjectId doc) { return F_ApiGetNamedObject(doc, KindConditionFormat, HiddenConditionName); }

// --- The author's conditions ------------------------------------------------------

const char* const ClearConditionsQuestion =
    "This \"source file\" filter removes the conditions already set in the files it filters: %s.\n\nText that these "
    "conditions hide now stays hidden under \"Hidden\", but a restore or a later \"source file\" filter can show it "
    "again.\n\nDo you want to continue?";

// What removing a document's conditions takes from the author, found before
// it happens: the conditions that go, and what those not shown hide.
struct AuthorConditions {
    std::vector<ObjectId> cleared;      // in the order the document first carries them
    std::vector<TextRange> hiddenText;  // runs of text that one of them hides
    std::vector<ObjectId> hiddenRows;   // rows that one of them hides
};

// A paragraph of a flow, its length in characters, and whether it is
// footnote text, which loses its conditions only where it carries "Hidden".
struct FlowParagraph {
    ObjectId paragraph;
    int length;
    int inFootnote;
};

struct FlowParagraphs {
    std::vector<FlowParagraph> inOrder;
    std::unordered_map<ObjectId, std::size_t> byId;
};

int IsFootnoteText(ObjectId doc, ObjectId element, int inFootnote) {
    return inFootnote == 1 || F_ApiGetInt(doc, element, ElemType) == ElemTypeFootnote ? 1 : 0;
}

// Text is reached through the elements over it: a paragraph element's range
// is its whole paragraph, the longest range that starts there.
void CollectParagraphs(ObjectId doc, ObjectId element, int inFootnote, FlowParagraphs* paragraphs) {
    const int footnoteText = IsFootnoteText(doc, element, inFootnote);
    const TextRange range = F_ApiGetTextRange(doc, element, ElemTextRange);
    if (range.begin.offset == 0 && range.begin.object == range.end.object &&
        KindOfId(range.begin.object) == KindParagraph) {
        const auto [entry, added] = paragraphs->byId.try_emplace(range.begin.object, paragraphs->inOrder.size());
        if (added) {
            paragraphs->inOrder.push_back(FlowParagraph{range.begin.object, 0, footnoteText});
        }
        FlowParagraph& paragraph = paragraphs->inOrder[entry->second];
        paragraph.length = std::max(paragraph.length, range.end.offset);
    }
    for (ObjectId child = F_ApiGetId(doc, element, ElemFirstChild); child != 0;
         child = F_ApiGetId(doc, child, ElemNextSibling)) {
        CollectParagraphs(doc, child, footnoteText, paragraphs);
    }
}

int Carries(const IntList& conditions, ObjectId condition) {
    return std::find(conditions.values.begin(), conditions.values.end(), static_cast<int>(condition)) !=
                   conditions.values.end()
               ? 1
               : 0;
}

// Notes the author's conditions of the list as cleared; 1 when one of them
// is not shown, so that what carries the list is hidden.
int NoteCleared(ObjectId doc, const IntList& conditions, ObjectId hidden, AuthorConditions* found) {
    int hides = 0;
    for (int value : conditions.values) {
        const auto condition = static_cast<ObjectId>(value);
        if (condition == hidden) {
            continue;
        }
        if (std::find(found->cleared.begin(), found->cleared.end(), condition) == found->cleared.end()) {
            found->cleared.push_back(condition);
        }
        if (F_ApiGetInt(doc, condition, CondShown) == 0) {
            hides = 1;
        }
    }
    return hides;
}

void NoteRun(ObjectId doc, const FlowParagraph& text, int from, int to, const IntList& conditions, ObjectId hidden,
             AuthorConditions* found) {
    if (text.inFootnote == 1 && Carries(conditions, hidden) == 0) {
        return;
    }
    if (NoteCleared(doc, conditions, hidden, found) == 1) {
        found->hiddenText.push_back(TextRange{TextLoc{text.paragraph, from}, TextLoc{text.paragraph, to}});
    }
}

IntList ConditionsAt(ObjectId doc, ObjectId paragraph, int offset) {
    return F_ApiGetTextPropVal(doc, TextLoc{paragraph, offset}, TextInConditions).intsValue;
}

// The host tells a character's conditions, not where a run of them ends:
// each character is read, and a run ends where the list changes.
void ScanParagraph(ObjectId doc, const FlowParagraph& text, ObjectId hidden, AuthorConditions* found) {
    if (text.length <= 0) {
        return;
    }
    int from = 0;
    IntList run = ConditionsAt(doc, text.paragraph, 0);
    for (int offset = 1; offset < text.length; ++offset) {
        IntList next = ConditionsAt(doc, text.paragraph, offset);
        if (next.values != run.values) {
            NoteRun(doc, text, from, offset, run, hidden, found);
            from = offset;
            run = std::move(next);
        }
    }
    NoteRun(doc, text, from, text.length, run, hidden, found);
}

// What RemoveConditionalText would clear: the text of every flow, footnote
// text that carries "Hidden", and the rows.
AuthorConditions FindAuthorConditions(ObjectId doc) {
    const ObjectId hidden = HiddenCondition(doc);
    FlowParagraphs paragraphs;
    for (ObjectId flow : FlowsToProcess(doc, EveryFlow)) {
        if (const ObjectId root = F_ApiGetId(doc, flow, FlowRootElement); root != 0) {
            CollectParagraphs(doc, root, 0, &paragraphs);
        }
    }
    AuthorConditions found;
    for (const FlowParagraph& text : paragraphs.inOrder) {
        ScanParagraph(doc, text, hidden, &found);
    }
    for (ObjectId row : ConditionableRows(doc)) {
        if (NoteCleared(doc, F_ApiGetInts(doc, row, TextInConditions), hidden, &found) == 1) {
            found.hiddenRows.push_back(row);
        }
    }
    return found;
}

// What the author's hidden conditions hid is hidden as what the filter
// removes is: under "Hidden" alone.
void KeepHidden(ObjectId doc, const AuthorConditions& found) {
    BuildHiddenConditions(doc);
    for (const TextRange& text : found.hiddenText) {
        SetRangeConditions(doc, text, HiddenConditions);
    }
    for (ObjectId row : found.hiddenRows) {
        F_ApiSetInts(doc, row, TextInConditions, HiddenConditions);
    }
}

// The documents a filter of the file works on: the document, or the open
// chapters of the book.
std::vector<ObjectId> DocumentsOfFile(ObjectId file) {
    if (KindOfId(file) != KindBook) {
        return {file};
    }
    std::vector<ObjectId> docs;
    for (ObjectId component : BookComponents(file)) {
        if (const ObjectId doc = FindComponentDocument(file, component); doc != 0) {
            docs.push_back(doc);
        }
    }
    return docs;
}

// The names of the conditions, each once, quoted and parted by commas.
std::string ClearedConditionNames(ObjectId file) {
    std::vector<std::string> names;
    for (ObjectId doc : DocumentsOfFile(file)) {
        for (ObjectId condition : FindAuthorConditions(doc).cleared) {
            const std::string name = F_ApiGetString(doc, condition, PropName);
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    }
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    }
    return list;
}

}  // namespace

void ResetSourceFilter() { HiddenConditions = IntList{}; }

int MayClearAuthorConditions(ObjectId file, Messages interactive) {
    if (FilterState.FilterType != FilterTypeSourceFile || interactive == Messages::Hidden) {
        return 1;
    }
    const std::string names = ClearedConditionNames(file);
    if (names.empty()) {
        return 1;
    }
    std::string question = ClearConditionsQuestion;
    return AskYesNo(question.replace(question.find("%s"), 2, names));
}

// A condition that can be neither found nor made stops nothing: the walk then
// has no list to apply. The selection is read before the conditions go,
// since removing them selects the text of every flow.
TextRange PrepareSourceDocument(ObjectId doc) {
    if (HiddenCondition(doc) == 0) {
        F_ApiNewNamedObject(doc, KindConditionFormat, HiddenConditionName);
    }
    const TextRange selection = F_ApiGetTextRange(doc, doc, DocTextSelection);
    const AuthorConditions found = FindAuthorConditions(doc);
    RemoveConditionalText(doc, HiddenConditionName);
    KeepHidden(doc, found);
    return selection;
}

void BuildHiddenConditions(ObjectId doc) {
    const ObjectId hidden = HiddenCondition(doc);
    HiddenConditions = hidden == 0 ? IntList{} : IntList{{static_cast<int>(hidden)}};
}

void HideElement(ObjectId doc, ObjectId element) {
    if (HiddenConditions.values.empty()) {
        return;
    }
    if (F_ApiGetInt(doc, element, ElemType) == ElemTypeTableRow) {
        F_ApiSetInts(doc, F_ApiGetId(doc, element, ElemObject), TextInConditions, HiddenConditions);
        return;
    }
    SelectElement(doc, element);
    SetRangeConditions(doc, F_ApiGetTextRange(doc, doc, DocTextSelection), HiddenConditions);
}

void FinishSourceDocument(ObjectId doc) {
    F_ApiSetInt(doc, HiddenCondition(doc), CondShown, 0);
    F_ApiSetInt(doc, doc, DocShowAllConditions, 0);
}

void RemoveConditionalText(ObjectId doc, const std::string& conditionName) {
    F_ApiSetInt(doc, doc, DocShowAllConditions, 1);
    for (ObjectId flow : FlowsToProcess(doc, EveryFlow)) {
        const ObjectId root = F_ApiGetId(doc, flow, FlowRootElement);
        if (root != 0) {
            RemoveFlowConditions(doc, root, conditionName);
        }
    }
    RemoveRowConditions(doc);
}
