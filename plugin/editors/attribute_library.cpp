/*
 * Runs the modal dialog that edits the library of attribute names and their values. Each edit goes
 * straight into the open MainSettingsDoc, and RefreshAttributeLibrary then reads both lists back
 * from it. Button and list events arrive in HandleAttributeLibraryEvent and reach the edit, delete
 * and move functions through the LibraryEvents table. The files on disk are written on OK; Cancel
 * closes the document and the edits go with it. Attributes are found by the label selected in the
 * dialog, so the document must be changed before the lists are refilled.
 */
#include "plugin/editors/attribute_library.h"

#include <algorithm>
#include <cstddef>

#include "host/api.h"
#include "plugin/editors/scheme_editor_state.h"
#include "plugin/kit/dialog_items.h"
#include "plugin/kit/dialog_kit.h"
#include "plugin/services/messages.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_strings.h"

namespace {

const char* const AttributeLibraryResource = "zol_Dialog_AttributeList";
const char* const ValuesAttribute = "Values";

enum AttributeLibraryItem : int {
    AddAttributeButton = 4,
    EditAttributeButton = 5,
    DeleteAttributeButton = 6,
    AttributeUpButton = 7,
    AttributeDownButton = 8,
    AddValueButton = 11,
    EditValueButton = 12,
    DeleteValueButton = 13,
    ValueUpButton = 14,
    ValueDownButton = 15,
    OKButton = 16,
    CancelButton = 17,
};

// Without a selected attribute these act on nothing.
const int AttributeSelectionItems[] = {EditAttributeButton, DeleteAttributeButton, AttributeUpButton,
                                       AttributeDownButton, AddValueButton};
// Adding a value is not in this group because it needs a selected attribute but no selected value.
const int ValueSelectionItems[] = {EditValueButton, DeleteValueButton, ValueUpButton, ValueDownButton};

int CountOf(const StringList& list) { return static_cast<int>(list.items.size()); }

int ListOf(EditLevel level) { return level == LevelAttribute ? LibraryAttributesItem : LibraryValuesItem; }

template <std::size_t N>
void SetEnabled(const int (&items)[N], bool enabled) {
    for (int item : items) {
        SetItemEnabled(AttributeLibraryDialog, item, enabled);
    }
}

std::string SelectedAttributeName() {
    std::string name;
    return GetSelectedLabel(AttributeLibraryDialog, LibraryAttributesItem, &name) < 0 ? "" : name;
}

// The index into a list of that many entries: past the end the last one.
int Clamped(int index, int count) { return std::min(index, count - 1); }

// The attribute must be selected in its list before this runs, since the values are looked up by
// the selected label.
void ShowValues(int selected) {
    const StringList values = LibraryValues(MainSettingsDoc, SelectedAttributeName());
    SetItemLabels(AttributeLibraryDialog, LibraryValuesItem, values);
    SetSelectedIndex(AttributeLibraryDialog, LibraryValuesItem, Clamped(selected, CountOf(values)));
}

// The values are kept as one list, so changing one reads the list, replaces the entry and writes
// all of it back. The dialog's index fits because the value list was filled from this same
// attribute; an index outside the list writes nothing.
void ChangeValueAt(ObjectId attribute, int index, const std::string& text) {
    StringList values;
    GetAttributeValues(MainSettingsDoc, attribute, ValuesAttribute, -1, &values, 0);
    if (index >= 0 && index < CountOf(values)) {
        values.items[static_cast<std::size_t>(index)] = text;
        SetAttributeValues(MainSettingsDoc, attribute, ValuesAttribute, -1, values);
    }
}

void ApplyLibraryEdit(EditLevel level, LibraryEdit mode, int index, const std::string& text) {
    // A new attribute is the one edit that needs no selected attribute, so it is handled before
    // the lookup that may end the function.
    if (level == LevelAttribute && mode == LibraryEdit::New) {
        NewNamedElementAtEnd(MainSettingsDoc, LibraryElement(MainSettingsDoc), "Attribute", text);
        return;
    }
    const ObjectId attribute = LibraryAttribute(MainSettingsDoc, SelectedAttributeName());
    if (attribute == 0) {
        return;
    }
    if (level == LevelAttribute) {
        SetAttributeValue(MainSettingsDoc, attribute, "Name", text);
    } else if (mode == LibraryEdit::New) {
        AddListAttributeValue(MainSettingsDoc, attribute, ValuesAttribute, text, -1);
    } else {
        ChangeValueAt(attribute, index, text);
    }
}

// A double click on a list edits its entry; every event of the attribute
// list then shows the values of the new selection.
void OnListEvent(EditLevel level, const char* prompt) {
    if (F_ApiGetInt(0, AttributeLibraryDialog, DialogIsDoubleClick) == 1) {
        EditLibraryItem(level, LibraryEdit::Change, prompt);
    }
    RefreshAttributeLibrary();
}

// The selected attribute: a move changes its place, or at LevelValue the
// order of its values.
ObjectId MovedLibraryAttribute(EditLevel /*level*/) {
    std::string name;
    GetSelectedLabel(AttributeLibraryDialog, LibraryAttributesItem, &name);
    return LibraryAttribute(MainSettingsDoc, name);
}

void MoveLibraryItem(EditLevel level, int direction) {
    ObjectId moved = 0;
    // MoveItem has already put the selection on the new place, and the refresh keeps selections by
    // index, so the moved entry stays selected.
    if (MoveItem(AttributeLibraryDialog, ListOf(level), level, direction, MovedLibraryAttribute, &moved) == 1) {
        RefreshAttributeLibrary();
    }
}

// OK and Cancel are not in the table, because HandleEditorEvent deals with them before it looks
// here.
const EditorEvent LibraryEvents[] = {
    {LibraryAttributesItem, [] { OnListEvent(LevelAttribute, "Edit attribute name?"); }},
    {LibraryValuesItem, [] { OnListEvent(LevelValue, "Edit current value?"); }},
    {AddAttributeButton, [] { EditLibraryItem(LevelAttribute, LibraryEdit::New, "New attribute?"); }},
    {EditAttributeButton, [] { EditLibraryItem(LevelAttribute, LibraryEdit::Change, "Edit attribute name?"); }},
    {DeleteAttributeButton, [] { DeleteLibraryItem(LevelAttribute); }},
    {AttributeUpButton, [] { MoveLibraryItem(LevelAttribute, MoveUp); }},
    {AttributeDownButton, [] { MoveLibraryItem(LevelAttribute, MoveDown); }},
    {AddValueButton, [] { EditLibraryItem(LevelValue, LibraryEdit::New, "New value?"); }},
    {EditValueButton, [] { EditLibraryItem(LevelValue, LibraryEdit::Change, "Edit current value?"); }},
    {DeleteValueButton, [] { DeleteLibraryItem(LevelValue); }},
    {ValueUpButton, [] { MoveLibraryItem(LevelValue, MoveUp); }},
    {ValueDownButton, [] { MoveLibraryItem(LevelValue, MoveDown); }},
};

}  // namespace

void OpenAttributeLibrary() {
    // The scheme editor's unsaved changes would be saved, or discarded, with
    // the library's.
    if (RefuseWhileMainSettingsHeld() == 1) {
        return;
    }
    int opensDocument = 0;
    AttributeLibraryDialog = OpenEditorDialog(AttributeLibraryResource, &opensDocument);
    // OpenEditorDialog has told the user by now and has closed a document that it opened itself.
    if (AttributeLibraryDialog == 0) {
        return;
    }
    RefreshAttributeLibrary();
    F_ApiModalDialog(AttributeLibraryDialogNumber, AttributeLibraryDialog);
    AttributeLibraryDialog = 0;
    // OK and Cancel close the document; a dialog left in any other way must
    // not leave it open with its changes.
    if (opensDocument == 1) {
        CloseMainSettingsDoc();
    }
}

void RefreshAttributeLibrary() {
    const ObjectId library = LibraryElement(MainSettingsDoc);
    if (library == 0) {
        ReportMainSettingsReadError("attribute list information");
        return;
    }
    // Both selections are read before the refill replaces the labels. They are kept by position,
    // not by name, so after a delete the next entry moves into the selection.
    int a = GetSelectedIndex(AttributeLibraryDialog, LibraryAttributesItem);
    const int v = GetSelectedIndex(AttributeLibraryDialog, LibraryValuesItem);
    const StringList names = LibraryAttributeNames(MainSettingsDoc);
    SetItemLabels(AttributeLibraryDialog, LibraryAttributesItem, names);
    // When the last entry was deleted, the one before it is selected: index 3 with 3 names left
    // becomes 2. An empty list gives -1, and a missing selection, -1, stays -1.
    a = Clamped(a, CountOf(names));
    SetSelectedIndex(AttributeLibraryDialog, LibraryAttributesItem, a);
    SetEnabled(AttributeSelectionItems, a >= 0);
    if (a < 0) {
        ClearList(AttributeLibraryDialog, LibraryValuesItem);
    } else {
        ShowValues(v);
    }
    // The selection is read back from the dialog because ShowValues may have clamped it. An
    // attribute without values leaves these buttons disabled.
    SetEnabled(ValueSelectionItems, GetSelectedIndex(AttributeLibraryDialog, LibraryValuesItem) >= 0);
}

void EditLibraryItem(EditLevel level, LibraryEdit mode, const std::string& prompt) {
    if (MainSettingsMissing() == 1) {
        return;
    }
    const int list = ListOf(level);
    StringList entries;
    const int index = GetItemLabels(AttributeLibraryDialog, list, &entries);
    // Adding works without a selection, but a change needs one, as the negative index would be
    // used to read the old text below.
    if (mode == LibraryEdit::Change && index < 0) {
        return;
    }
    const std::string defaultText =
        mode == LibraryEdit::Change ? entries.items[static_cast<std::size_t>(index)] : "{new item}";
    std::string text;
    if (F_ApiPromptString(&text, prompt, defaultText) != 0 || text.empty()) {
        return;
    }
    // At LevelValue the entries are those of the selected attribute, so two attributes may share a
    // value.
    if (FindStringInList(entries, text, 1) >= 0) {
        ShowMessage("The item you entered already exists. Please choose another.");
        return;
    }
    ApplyLibraryEdit(level, mode, index, text);
    RefreshAttributeLibrary();
    if (mode == LibraryEdit::New) {
        // The entries were read before the edit, so their count is the index of a new last entry:
        // 3 old ones have indexes 0 to 2, the new one has 3. The refresh before this makes that
        // index exist in the list; the one after it shows the new attribute's values and enables
        // the buttons.
        SetSelectedIndex(AttributeLibraryDialog, list, CountOf(entries));
        RefreshAttributeLibrary();
    }
}

void DeleteLibraryItem(EditLevel level) {
    if (MainSettingsMissing() == 1) {
        return;
    }
    std::string selected;
    if (GetSelectedLabel(AttributeLibraryDialog, ListOf(level), &selected) < 0) {
        return;
    }
    const ObjectId attribute = LibraryAttribute(MainSettingsDoc, SelectedAttributeName());
    if (level == LevelAttribute) {
        // The attribute leaves the open document together with its values. The file is not
        // touched, so Cancel still brings it back.
        F_ApiDelete(MainSettingsDoc, attribute);
    } else {
        RemoveListAttributeValue(MainSettingsDoc, attribute, ValuesAttribute, selected);
    }
    RefreshAttributeLibrary();
}

int HandleAttributeLibraryEvent(int itemNumber, int /*modifiers*/) {
    return HandleEditorEvent(EditorKind::AttributeLibrary, itemNumber, OKButton, CancelButton, LibraryEvents);
}
