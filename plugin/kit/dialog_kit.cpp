#include "plugin/kit/dialog_kit.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "host/api.h"
#include "plugin/kit/dialog_items.h"
#include "plugin/schemes/attribute_matching.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_strings.h"

int DialogConfirmed;
std::string DropDownAnswer;
StringList DialogResultList;
int DialogCheckState;
ObjectId DropDownDialog;
ObjectId ListEditorDialog;
ObjectId TwoDropDownDialog;
const char* const PopupSpaceEntry = " ";

namespace {

const char* const DropDownResource = "cv_Dialog_DDown";
const char* const ListEditorResource = "cv_DialogStringsListEditor";
const char* const TwoDropDownResource = "cv_Dialog_2DDown_wChkBox";

// "Leave this item unchanged" for a text or list argument.
const char* const LeaveUnchanged = "*";

// Items of the drop-down prompt.
enum DropDownItem : int {
    DropDownPrompt = 1,
    DropDownAnswerText = 2,
    DropDownChoices = 3,
    DropDownOKButton = 4,
    DropDownCancelButton = 5,
};

// Items of the list editor.
enum ListEditorItem : int {
    ListEditorEntries = 2,
    ListEditorAddButton = 3,
    ListEditorEditButton = 4,
    ListEditorDeleteButton = 5,
    ListEditorUpButton = 6,
    ListEditorDownButton = 7,
    ListEditorOKButton = 8,
    ListEditorCancelButton = 9,
};

// The string prompt's default when adding to the list.
const char* const NewEntryDefault = "{...}";
const char* const DuplicateEntryAlert = "This item already exists";

// The prompts of the list editor's only user, the master color list editor.
const char* const AddEntryPrompt = "New color?";
const char* const EditEntryPrompt = "New color name?";

int CountOf(const StringList& list) { return static_cast<int>(list.items.size()); }

int IsValidIndex(const StringList& list, int index) { return index >= 0 && index < CountOf(list) ? 1 : 0; }

// The list editor's entries into *entries; the selected index as result.
int ReadListEditorEntries(StringList* entries) { return GetItemLabels(ListEditorDialog, ListEditorEntries, entries); }

void ShowListEditorEntries(const StringList& entries, int selected) {
    SetItemLabels(ListEditorDialog, ListEditorEntries, entries);
    SetSelectedIndex(ListEditorDialog, ListEditorEntries, selected);
}

// The user's text for an entry; "" when the prompt was cancelled.
std::string PromptForEntry(const std::string& prompt, const std::string& defaultText) {
    std::string text;
    if (F_ApiPromptString(&text, prompt, defaultText) != 0) {
        return "";
    }
    return text;
}

// 1 when the text may not go into the list because it is already there.
int RefusedAsDuplicate(const StringList& entries, const std::string& text, Duplicates duplicates) {
    if (duplicates == Duplicates::Allowed || FindStringInList(entries, text, 1) < 0) {
        return 0;
    }
    F_ApiAlert(DuplicateEntryAlert, AlertPlainMessage);
    return 1;
}

// Up is refused on the first entry and down on the last, so both need two
// entries.
int MoveRefused(const StringList& entries, int index, int operation) {
    switch (operation) {
        case ListEditorDelete:
            return 0;
        case ListEditorUp:
            return index == 0 ? 1 : 0;
        case ListEditorDown:
            return index == CountOf(entries) - 1 ? 1 : 0;
        default:
            return 1;
    }
}

// The selection afterwards: the moved entry at its new place; after a delete
// the entry that took its place, or the new last one.
int ApplyMove(StringList* entries, int index, int operation) {
    switch (operation) {
        case ListEditorUp:
            SwapStrings(entries, index, index - 1);
            return index - 1;
        case ListEditorDown:
            SwapStrings(entries, index, index + 1);
            return index + 1;
        default:
            RemoveStringAt(entries, index);
            return std::min(index, CountOf(*entries) - 1);
    }
}

int IsTableStructureElement(ObjectId doc, ObjectId element) {
    switch (F_ApiGetInt(doc, element, ElemType)) {
        case ElemTypeTableTitle:
        case ElemTypeTableHeading:
        case ElemTypeTableBody:
        case ElemTypeTableFooting:
        case ElemTypeTableCell:
            return 1;
        default:
            return 0;
    }
}

// Where the cut neighbour goes back in: after the element when moving up,
// before it when moving down.
ElementLoc MoveDestination(ObjectId doc, ObjectId parent, ObjectId element, int direction) {
    if (direction == MoveUp) {
        return ElementLoc{parent, F_ApiGetId(doc, element, ElemNextSibling), 0};
    }
    return ElementLoc{parent, element, 0};
}

// The checks of the list-attribute helpers; the element's attributes in
// *attributes when they pass.
int ReadListAttributes(ObjectId doc, ObjectId element, AttributeList* attributes) {
    const int missing = MissingDocumentOrElement(doc, element);
    if (missing != ErrNone) {
        return missing;
    }
    *attributes = F_ApiGetAttributes(doc, element);
    return attributes->entries.empty() ? ErrNoAttributes : ErrNone;
}

AttributeEntry* FindAttributeEntry(AttributeList* attributes, const std::string& name) {
    const int index = FindAttributeInList(*attributes, name);
    return index >= 0 ? &attributes->entries[static_cast<std::size_t>(index)] : nullptr;
}

int KeepsItem(const std::string& text) { return text == LeaveUnchanged ? 1 : 0; }

int KeepsItem(const StringList& list) { return !list.items.empty() && list.items.front() == LeaveUnchanged ? 1 : 0; }

void UpdateLabel(int item, const std::string& text) {
    if (KeepsItem(text) == 0) {
        SetItemLabel(TwoDropDownDialog, item, text);
    }
}

void UpdateText(int item, const std::string& text) {
    if (KeepsItem(text) == 0) {
        SetItemText(TwoDropDownDialog, item, text);
    }
}

void UpdatePopup(int item, const StringList& names) {
    if (KeepsItem(names) == 0) {
        SetPopupLabels(TwoDropDownDialog, item, names, PopupSpaceEntry);
    }
}

}  // namespace

void ResetDialogKit() {
    ForgetDialogResult();
    DropDownDialog = 0;
    ListEditorDialog = 0;
    TwoDropDownDialog = 0;
}

void ForgetDialogResult() {
    DialogConfirmed = 0;
    FreeString(&DropDownAnswer);
    FreeStringList(&DialogResultList);
    DialogCheckState = 0;
}

ObjectId OpenKitDialog(const std::string& resourceName) {
    const ObjectId dialog = F_ApiOpenResource(KindDialogResource, resourceName);
    if (dialog == 0) {
        F_ApiAlert("Dialog box error.", AlertPlainMessage);
    }
    return dialog;
}

void RunDropDownDialog(int dialogNumber, const std::string& title, const std::string& prompt,
                       const std::string& defaultAnswer, const StringList& choices) {
    ForgetDialogResult();
    DropDownDialog = OpenKitDialog(DropDownResource);
    if (DropDownDialog == 0) {
        return;
    }
    SetDialogTitle(DropDownDialog, title);
    SetItemLabel(DropDownDialog, DropDownPrompt, prompt);
    SetItemText(DropDownDialog, DropDownAnswerText, defaultAnswer);
    SetPopupLabels(DropDownDialog, DropDownChoices, choices, PopupSpaceEntry);
    F_ApiModalDialog(dialogNumber, DropDownDialog);
    DropDownDialog = 0;
}

void DropDownOK() {
    DropDownAnswer = GetItemText(DropDownDialog, DropDownAnswerText);
    DropDownDialog = 0;
    DialogConfirmed = 1;
}

void DropDownCancel() {
    DropDownDialog = 0;
    DialogConfirmed = 0;
}

void RunListEditorDialog(int dialogNumber, const std::string& title, const StringList& list) {
    ForgetDialogResult();
    ListEditorDialog = OpenKitDialog(ListEditorResource);
    if (ListEditorDialog == 0) {
        return;
    }
    SetDialogTitle(ListEditorDialog, title);
    SetItemLabels(ListEditorDialog, ListEditorEntries, list);
    F_ApiModalDialog(dialogNumber, ListEditorDialog);
    ListEditorDialog = 0;
}

void ListEditorAdd(const std::string& prompt, Duplicates duplicates) {
    if (ListEditorDialog == 0) {
        return;
    }
    StringList entries;
    ReadListEditorEntries(&entries);
    const std::string text = PromptForEntry(prompt, NewEntryDefault);
    if (text.empty() || RefusedAsDuplicate(entries, text, duplicates) == 1) {
        return;
    }
    AppendString(&entries, text);
    ShowListEditorEntries(entries, CountOf(entries) - 1);
}

void ListEditorEdit(const std::string& prompt, Duplicates duplicates) {
    StringList entries;
    const int index = ReadListEditorEntries(&entries);
    if (IsValidIndex(entries, index) == 0) {
        return;
    }
    std::string& entry = entries.items[static_cast<std::size_t>(index)];
    const std::string text = PromptForEntry(prompt, entry);
    if (text.empty() || text == entry || RefusedAsDuplicate(entries, text, duplicates) == 1) {
        return;
    }
    entry = text;
    ShowListEditorEntries(entries, index);
}

void ListEditorMove(ListEditorMoveKind operation) {
    StringList entries;
    const int index = ReadListEditorEntries(&entries);
    if (IsValidIndex(entries, index) == 0 || MoveRefused(entries, index, operation) == 1) {
        return;
    }
    const int selected = ApplyMove(&entries, index, operation);
    ShowListEditorEntries(entries, selected);
}

void ListEditorOK() {
    ReadListEditorEntries(&DialogResultList);
    ListEditorDialog = 0;
    DialogConfirmed = 1;
}

void ListEditorCancel() {
    ListEditorDialog = 0;
    DialogConfirmed = 0;
}

int ShowTwoDropDownDialog(DialogShow show, const std::string& title, const std::string& caption1,
                          const std::string& text1, const StringList& list1, const std::string& caption2,
                          const std::string& text2, const StringList& list2, int checkState,
                          const std::string& checkCaption, const std::string& caption8) {
    if (show == DialogShow::OpenModal) {
        ForgetDialogResult();
        TwoDropDownDialog = OpenKitDialog(TwoDropDownResource);
    }
    // Without a dialog an update would reach no item, and a title set on
    // object 0 would go to the session.
    if (TwoDropDownDialog == 0) {
        return 0;
    }
    if (KeepsItem(title) == 0) {
        SetDialogTitle(TwoDropDownDialog, title);
    }
    UpdateLabel(TwoDropDownFirstCaption, caption1);
    UpdateText(TwoDropDownFirstText, text1);
    UpdatePopup(TwoDropDownFirstPopup, list1);
    UpdateLabel(TwoDropDownSecondCaption, caption2);
    UpdateText(TwoDropDownSecondText, text2);
    UpdatePopup(TwoDropDownSecondPopup, list2);
    if (checkState != LeaveCheckStateUnchanged) {
        SetCheckBox(TwoDropDownDialog, TwoDropDownCheckBox, checkState == 1 ? 1 : 0);
    }
    UpdateLabel(TwoDropDownCheckBox, checkCaption);
    UpdateLabel(TwoDropDownCheckBoxSecondLine, caption8);
    if (show == DialogShow::OpenModal) {
        F_ApiModalDialog(TwoDropDownDialogNumber, TwoDropDownDialog);
        TwoDropDownDialog = 0;
    }
    return 1;
}

void TwoDropDownOK() {
    DialogResultList.items = {GetItemText(TwoDropDownDialog, TwoDropDownFirstText),
                              GetItemText(TwoDropDownDialog, TwoDropDownSecondText)};
    DialogCheckState = IsItemOn(TwoDropDownDialog, TwoDropDownCheckBox);
    TwoDropDownDialog = 0;
    DialogConfirmed = 1;
}

void TwoDropDownCancel() {
    TwoDropDownDialog = 0;
    DialogConfirmed = 0;
}

int HandleDropDownEvent(int itemNumber, int /*modifiers*/) {
    if (itemNumber == DropDownOKButton) {
        DropDownOK();
    } else if (itemNumber == DropDownCancelButton) {
        DropDownCancel();
    }
    return DialogMayClose;
}

int HandleListEditorEvent(int itemNumber, int /*modifiers*/) {
    switch (itemNumber) {
        case ListEditorAddButton:
            ListEditorAdd(AddEntryPrompt, Duplicates::Refused);
            return DialogStaysOpen;
        case ListEditorEditButton:
            ListEditorEdit(EditEntryPrompt, Duplicates::Refused);
            return DialogStaysOpen;
        case ListEditorDeleteButton:
            ListEditorMove(ListEditorDelete);
            return DialogStaysOpen;
        case ListEditorUpButton:
            ListEditorMove(ListEditorUp);
            return DialogStaysOpen;
        case ListEditorDownButton:
            ListEditorMove(ListEditorDown);
            return DialogStaysOpen;
        case ListEditorOKButton:
            ListEditorOK();
            return DialogMayClose;
        case ListEditorCancelButton:
            ListEditorCancel();
            return DialogMayClose;
        default:
            return DialogMayClose;
    }
}

void SelectContentEnd(ObjectId doc, ObjectId element) {
    if (doc == 0 || element == 0) {
        return;
    }
    const ElementLoc end{element, 0, 0};
    F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{end, end});
}

int AddListAttributeValue(ObjectId doc, ObjectId element, const std::string& name, const std::string& value,
                          int maximum) {
    AttributeList attributes;
    const int checked = ReadListAttributes(doc, element, &attributes);
    AttributeEntry* entry = checked == ErrNone ? FindAttributeEntry(&attributes, name) : nullptr;
    if (entry == nullptr) {
        return checked;
    }
    if (maximum >= 0 && CountOf(entry->values) >= maximum) {
        return ErrNone;
    }
    AppendString(&entry->values, value);
    F_ApiSetAttributes(doc, element, attributes);
    return ErrNone;
}

int RemoveListAttributeValue(ObjectId doc, ObjectId element, const std::string& name, const std::string& value) {
    AttributeList attributes;
    const int checked = ReadListAttributes(doc, element, &attributes);
    AttributeEntry* entry = checked == ErrNone ? FindAttributeEntry(&attributes, name) : nullptr;
    if (entry == nullptr) {
        return checked;
    }
    RemoveString(&entry->values, value);
    F_ApiSetAttributes(doc, element, attributes);
    return ErrNone;
}

// The element never leaves its place, so it keeps its identity: its neighbour
// is cut and pasted on its other side.
int MoveElement(ObjectId doc, ObjectId element, int direction) {
    const int missing = MissingDocumentOrElement(doc, element);
    if (missing != ErrNone) {
        return missing;
    }
    const ObjectId parent = F_ApiGetId(doc, element, ElemParent);
    const ObjectId neighbour =
        F_ApiGetId(doc, element, direction == MoveUp ? ElemPrevSibling : ElemNextSibling);
    if (parent == 0 || neighbour == 0 || IsTableStructureElement(doc, element) == 1) {
        return ErrNoIntegerOrNotMovable;
    }
    F_ApiClearErrno();
    SelectElement(doc, neighbour);
    F_ApiCut(doc, 0);
    // Pasting after a failed cut would put whatever the clipboard held before
    // into the document.
    if (F_ApiErrno() != 0) {
        return ErrNoIntegerOrNotMovable;
    }
    const ElementLoc destination = MoveDestination(doc, parent, element, direction);
    F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{destination, destination});
    F_ApiPaste(doc, 0);
    return F_ApiErrno() != 0 ? ErrNoIntegerOrNotMovable : ErrNone;
}

void RemoveStringAt(StringList* list, int index) {
    if (list == nullptr || IsValidIndex(*list, index) == 0) {
        return;
    }
    list->items.erase(list->items.begin() + index);
}

void SwapStrings(StringList* list, int i, int j) {
    if (list == nullptr || IsValidIndex(*list, i) == 0 || IsValidIndex(*list, j) == 0) {
        return;
    }
    std::swap(list->items[static_cast<std::size_t>(i)], list->items[static_cast<std::size_t>(j)]);
}

std::string PrefixString(std::string* holder, const std::string& prefix, int number) {
    const std::string head = prefix.empty() ? std::to_string(number) : prefix;
    if (holder == nullptr) {
        return head;
    }
    *holder = head + *holder;
    return *holder;
}
