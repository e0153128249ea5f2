// The dialog kit the plug-in's dialogs share: the result a modal dialog hands
// back to its opener, the drop-down prompt, the list editor, the buttons of
// the two-drop-down dialog, and element and list helpers of the editors.
#pragma once

#include <string>

#include "host/records.h"

// The outcome of the last kit dialog; the opener reads it when the modal
// call returns.
extern int DialogConfirmed;
// The drop-down prompt's answer; empty when none. The opener clears it.
extern std::string DropDownAnswer;
extern StringList DialogResultList;
extern int DialogCheckState;
// Clears the result state before a dialog is shown, so that a dialog closed
// in any way but OK counts as cancelled, whatever an earlier one left.
void ForgetDialogResult();
// The open kit dialogs, 0 when none.
extern ObjectId DropDownDialog;
extern ObjectId ListEditorDialog;
extern ObjectId TwoDropDownDialog;
// Gives the kit's state its start values.
void ResetDialogKit();

// What an item handler tells the router about a modal dialog.
enum DialogEventOutcome : int {
    DialogMayClose = 0,
    DialogStaysOpen = 1,
};

// Opens the dialog resource; when the plug-in lacks it, shows the plain
// alert "Dialog box error." and gives 0, which callers treat as cancelled.
ObjectId OpenKitDialog(const std::string& resourceName);

// Dialog numbers of the kit dialogs.
enum KitDialogNumber : int {
    DropDownDialogNumber = 1222,
    ListEditorDialogNumber = 1223,
    TwoDropDownDialogNumber = 1226,
};

// The kit's pop-ups start with this entry, so that no choice is preselected.
extern const char* const PopupSpaceEntry;

// Items of the two-drop-down dialog.
enum TwoDropDownItem : int {
    TwoDropDownFirstCaption = 1,
    TwoDropDownFirstText = 2,
    TwoDropDownFirstPopup = 3,
    TwoDropDownSecondCaption = 4,
    TwoDropDownSecondText = 5,
    TwoDropDownSecondPopup = 6,
    TwoDropDownCheckBox = 7,
    TwoDropDownCheckBoxSecondLine = 8,
    TwoDropDownOKButton = 9,
    TwoDropDownCancelButton = 10,
};

// "Leave this item unchanged" in ShowTwoDropDownDialog: a text "*", a list
// whose first entry is "*", and this check state.
constexpr int LeaveCheckStateUnchanged = 666;

// Whether ShowTwoDropDownDialog opens the dialog or updates the shown one.
enum class DialogShow : int {
    UpdateShown = 0,
    OpenModal = 1,
};
// OpenModal opens and shows the dialog modally; UpdateShown updates the
// shown one. 0 when the dialog resource cannot be opened, or on an update
// when no dialog is shown.
int ShowTwoDropDownDialog(DialogShow show, const std::string& title, const std::string& caption1,
                          const std::string& text1, const StringList& list1, const std::string& caption2,
                          const std::string& text2, const StringList& list2, int checkState,
                          const std::string& checkCaption, const std::string& caption8);

void RunDropDownDialog(int dialogNumber, const std::string& title, const std::string& prompt,
                       const std::string& defaultAnswer, const StringList& choices);
void DropDownOK();
void DropDownCancel();
void RunListEditorDialog(int dialogNumber, const std::string& title, const StringList& list);
// Whether the list editor takes an entry that the list already holds.
enum class Duplicates : int {
    Refused = 0,
    Allowed = 1,
};
void ListEditorAdd(const std::string& prompt, Duplicates duplicates);
void ListEditorEdit(const std::string& prompt, Duplicates duplicates);
enum ListEditorMoveKind : int { ListEditorDelete = 0, ListEditorUp = 1, ListEditorDown = 2 };
void ListEditorMove(ListEditorMoveKind operation);
void ListEditorOK();
void ListEditorCancel();
void TwoDropDownOK();
void TwoDropDownCancel();
// The item events of the drop-down prompt and the list editor.
int HandleDropDownEvent(int itemNumber, int modifiers);
int HandleListEditorEvent(int itemNumber, int modifiers);

// Element and list helpers; results in LastErrorCode's numbering.
void SelectContentEnd(ObjectId doc, ObjectId element);
int AddListAttributeValue(ObjectId doc, ObjectId element, const std::string& name, const std::string& value,
                          int maximum);
int RemoveListAttributeValue(ObjectId doc, ObjectId element, const std::string& name, const std::string& value);
enum MoveDirection : int { MoveUp = 0, MoveDown = 1 };
int MoveElement(ObjectId doc, ObjectId element, int direction);
void RemoveStringAt(StringList* list, int index);
void SwapStrings(StringList* list, int i, int j);
std::string PrefixString(std::string* holder, const std::string& prefix, int number);
