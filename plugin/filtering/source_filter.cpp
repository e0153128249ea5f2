#include "plugin/filtering/source_filter.h"

#include <vector>

#include "host/api.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/services/messages.h"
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

void RemoveRowConditions(ObjectId doc) {
    for (ObjectId table = F_ApiGetId(doc, doc, DocFirstTable); table != 0; table = F_ApiGetId(doc, table, TableNext)) {
        for (ObjectId row = F_ApiGetId(doc, table, TableFirstRow); row != 0; row = F_ApiGetId(doc, row, RowNext)) {
            if (F_ApiGetId(doc, row, RowConditionable) != 0) {
                F_ApiSetInts(doc, row, TextInConditions, Unconditional);
            }
        }
    }
}

ObjectId HiddenCondition(ObjectId doc) { return F_ApiGetNamedObject(doc, KindConditionFormat, HiddenConditionName); }

}  // namespace

void ResetSourceFilter() { HiddenConditions = IntList{}; }

// A condition that can be neither found nor made stops nothing: the walk then
// has no list to apply. The selection is read before the conditions go,
// since removing them selects the text of every flow.
TextRange PrepareSourceDocument(ObjectId doc) {
    if (HiddenCondition(doc) == 0) {
        F_ApiNewNamedObject(doc, KindConditionFormat, HiddenConditionName);
    }
    const TextRange selection = F_ApiGetTextRange(doc, doc, DocTextSelection);
    RemoveConditionalText(doc, HiddenConditionName);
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
