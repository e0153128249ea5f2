/*
 * Holds what the settings editors share: opening a dialog on the main settings, finding, moving
 * and copying entries, and ending with OK or Cancel. OpenEditorDialog makes sure that
 * MainSettingsDoc is open, and the edits are made in that document. HandleEditorEvent sends a
 * dialog's events to the editor's own table, or to AcceptEditorDialog and CancelEditorDialog.
 * Accepting asks before it writes over a colleague's save, writes the master and then the local
 * copy, and closes the document. If the master cannot be written, the dialog stays open with the
 * edits.
 */
#include "plugin/editors/editor_dialogs.h"

#include "host/api.h"
#include "plugin/editors/scheme_editor_state.h"
#include "plugin/kit/dialog_items.h"
#include "plugin/kit/dialog_kit.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/services/messages.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_paths.h"
#include "plugin/settings/settings_strings.h"

const char* const NoValueMarker = "<no value>";
const char* const AnyValueMarker = "<any value>";

namespace {

const char* const NameAttribute = "Name";
const char* const ValuesAttribute = "Values";

// Returns a reference, so that callers can clear the global handle itself.
ObjectId& EditorDialog(EditorKind editor) {
    return editor == EditorKind::SchemeEditor ? SchemeEditorDialog : AttributeLibraryDialog;
}

// The values are one list in the element's attribute, so a swap rewrites the whole list. MoveItem
// has checked both positions against the dialog's entries.
void SwapValues(ObjectId element, int index, int other) {
    StringList values;
    GetAttributeValues(MainSettingsDoc, element, ValuesAttribute, -1, &values, 0);
    SwapStrings(&values, index, other);
    SetAttributeValues(MainSettingsDoc, element, ValuesAttribute, -1, values);
}

// The team shares the master: the user must know that nothing was written,
// and that the changes are still there to save or to discard.
void ReportMasterNotSaved() {
    ShowMessage(" The main settings could not be saved to the master file:\n\n" + MainSettingsPath +
                "\n\nNothing was written, neither the master nor your local copy. Your changes are still in the "
                "editor: check that the file is writable and press OK again, or press Cancel to discard them.");
}

// A colleague's save would otherwise be undone without a word.
std::string OverwriteQuestion() {
    return " Someone has saved the master main settings file since you opened it:\n\n" + MainSettingsPath +
           "\n\nWriting your changes now replaces theirs, which are then lost. Write your changes over the file "
           "anyway?\n\nNo writes nothing and keeps your changes in the editor, where you may save them later or "
           "discard them.";
}

void ReportLocalCopyNotSaved() {
    ShowMessage(" The main settings were saved to the master file, but your local copy could not be written:\n\n" +
                LocalCopyPath + "\n\nIt keeps the settings it had; the next start copies the master over it.");
}

// The edits take effect at once for the schemes in use.
void ReloadActiveSchemes() {
    if (StrEqualNoCase(ActiveColoringSchemeName, NoSchemeName) == 0) {
        LoadColoringScheme(ActiveCategory, ActiveColoringSchemeName, 0);
    }
    if (StrEqualNoCase(ActiveValidationSchemeName, NoSchemeName) == 0) {
        LoadValidationScheme(ActiveCategory, ActiveValidationSchemeName, 0);
    }
}

void CloseEditorDialog(EditorKind editor) {
    ObjectId& dialog = EditorDialog(editor);
    if (dialog != 0) {
        F_ApiClose(dialog, 0);
    }
    dialog = 0;
}

}  // namespace

// *opened tells the caller whether it has to close the document in the end. Read it when a dialog
// is returned: after a failed dialog, a document opened here has been closed already. A document
// that was open before stays open.
ObjectId OpenEditorDialog(const std::string& resourceName, int* opened) {
    *opened = MainSettingsDoc == 0 ? 1 : 0;
    if (*opened == 1) {
        MainSettingsDoc = OpenMainSettingsDoc(0);
    }
    if (MainSettingsDoc == 0) {
        *opened = 0;
        ReportMainSettingsOpenError();
        return 0;
    }
    const ObjectId dialog = F_ApiOpenResource(KindDialogResource, resourceName);
    if (dialog == 0) {
        ReportDialogError();
        if (*opened == 1) {
            CloseMainSettingsDoc();
        }
    }
    return dialog;
}

int MainSettingsMissing() {
    if (MainSettingsDoc != 0) {
        return 0;
    }
    ReportMainSettingsOpenError();
    return 1;
}

void SetItemEnabled(ObjectId dialog, int item, bool enabled) {
    if (enabled) {
        EnableItem(dialog, item);
    } else {
        DisableItem(dialog, item);
    }
}

// Positions count from 0: position 2 takes the first child and steps on twice. With too few
// children the result is 0.
ObjectId ChildAt(ObjectId doc, ObjectId parent, int position) {
    if (parent == 0 || position < 0) {
        return 0;
    }
    ObjectId child = F_ApiGetId(doc, parent, ElemFirstChild);
    for (int p = 0; p < position && child != 0; ++p) {
        child = F_ApiGetId(doc, child, ElemNextSibling);
    }
    return child;
}

ObjectId LastChild(ObjectId doc, ObjectId parent) {
    ObjectId last = 0;
    for (ObjectId child = parent == 0 ? 0 : F_ApiGetId(doc, parent, ElemFirstChild); child != 0;
         child = F_ApiGetId(doc, child, ElemNextSibling)) {
        last = child;
    }
    return last;
}

ObjectId NewNamedElementAtEnd(ObjectId doc, ObjectId parent, const std::string& tag, const std::string& name) {
    if (parent == 0) {
        return 0;
    }
    SelectContentEnd(doc, parent);
    const ObjectId definition = F_ApiGetNamedObject(doc, KindElementDef, tag);
    const ObjectId element = F_ApiNewElement(doc, definition, ElementLoc{parent, 0, 0});
    if (element != 0 && !name.empty()) {
        SetAttributeValue(doc, element, NameAttribute, name);
    }
    return element;
}

ObjectId CopyElementToEnd(ObjectId doc, ObjectId element, ObjectId parent, const std::string& name) {
    if (element == 0 || parent == 0) {
        return 0;
    }
    SelectElement(doc, element);
    // Clearing the error first makes the check below report on this copy and not on an earlier
    // call.
    F_ApiClearErrno();
    F_ApiCopy(doc, 0);
    // Pasting after a failed copy would put whatever the clipboard held into
    // the settings.
    if (F_ApiErrno() != 0) {
        return 0;
    }
    SelectContentEnd(doc, parent);
    F_ApiPaste(doc, 0);
    // The paste went to the end of the parent, so the copy is its last child. It carries the name
    // of the original until it gets its own.
    const ObjectId copy = F_ApiErrno() == 0 ? LastChild(doc, parent) : 0;
    if (copy != 0) {
        SetAttributeValue(doc, copy, NameAttribute, name);
    }
    return copy;
}

ObjectId LibraryElement(ObjectId doc) {
    return doc == 0 ? 0 : FindSettingsElement(doc, 0, "AttributeList", "*", "*", "Main");
}

ObjectId LibraryAttribute(ObjectId doc, const std::string& name) {
    const ObjectId library = LibraryElement(doc);
    // A missing library must not reach the search: LibraryElement passes 0 to search without a
    // starting element, so a match outside the library could come back.
    return library == 0 ? 0 : FindSettingsElement(doc, library, "Attribute", NameAttribute, name, "Main");
}

StringList LibraryAttributeNames(ObjectId doc) {
    StringList names;
    const ObjectId library = LibraryElement(doc);
    if (library != 0) {
        GetChildAttributeValues(doc, library, NameAttribute, &names);
    }
    return names;
}

// An unknown attribute and one without values both give an empty list.
StringList LibraryValues(ObjectId doc, const std::string& name) {
    StringList values;
    const ObjectId attribute = LibraryAttribute(doc, name);
    if (attribute != 0) {
        GetAttributeValues(doc, attribute, ValuesAttribute, -1, &values, 0);
    }
    return values;
}

int MoveItem(ObjectId dialog, int list, EditLevel level, int direction, ObjectId (*findMoved)(EditLevel level),
             ObjectId* moved) {
    *moved = 0;
    if (MainSettingsMissing() == 1) {
        return 0;
    }
    StringList entries;
    const int index = GetItemLabels(dialog, list, &entries);
    const int count = static_cast<int>(entries.items.size());
    const int target = direction == MoveUp ? index - 1 : index + 1;
    // The index is tested by itself because a missing selection, -1, moved down would give target
    // 0, which looks like a valid place. At the other end, index 2 in a list of 3 moved down gives
    // 3 and is refused.
    if (index < 0 || target < 0 || target >= count) {
        return 0;
    }
    const ObjectId element = findMoved(level);
    // A value is a string in its attribute's list and not an element, so the strings are swapped.
    // At the other levels the element itself moves, and a nonzero result means that it did not.
    if (level == LevelValue) {
        SwapValues(element, index, target);
    } else if (MoveElement(MainSettingsDoc, element, direction) != 0) {
        return 0;
    }
    // The labels still stand in their old order here. Selecting the target now lets a refill by
    // the caller keep the moved entry selected.
    SetSelectedIndex(dialog, list, target);
    *moved = element;
    return 1;
}

int MasterOverwriteDeclined() {
    if (MainSettingsChangedOnDisk() == 0) {
        return 0;
    }
    // An answer other than yes counts as declined.
    return AskYesNo(OverwriteQuestion()) == 1 ? 0 : 1;
}

// The master goes first, so a failure there leaves the local copy as it was. Each successful save
// puts the saved document into MainSettingsDoc, so the second save starts from the master just
// written.
MainSettingsSaved SaveMasterAndLocalCopy() {
    const ObjectId master = SaveDocAs(MainSettingsDoc, MainSettingsPath);
    if (master == 0) {
        return MainSettingsSaved::Neither;
    }
    MainSettingsDoc = master;
    const ObjectId localCopy = SaveDocAs(MainSettingsDoc, LocalCopyPath);
    if (localCopy == 0) {
        ReportLocalCopyNotSaved();
        return MainSettingsSaved::MasterOnly;
    }
    MainSettingsDoc = localCopy;
    return MainSettingsSaved::Both;
}

int AcceptEditorDialog(EditorKind editor) {
    if (MainSettingsMissing() == 1) {
        CloseEditorDialog(editor);
        return DialogMayClose;
    }
    if (MasterOverwriteDeclined() == 1) {
        return DialogStaysOpen;
    }
    // MasterOnly counts as accepted: the master holds the edits, and the user has been told about
    // the local copy.
    if (SaveMasterAndLocalCopy() == MainSettingsSaved::Neither) {
        ReportMasterNotSaved();
        return DialogStaysOpen;
    }
    if (editor == EditorKind::SchemeEditor) {
        ReloadActiveSchemes();
    }
    CloseMainSettingsDoc();
    CloseEditorDialog(editor);
    return DialogMayClose;
}

// Closing the document is what discards the edits. With the close box the host removes the dialog,
// so it is not closed a second time here.
void CancelEditorDialog(EditorKind editor, ClosedBy closedBy) {
    CloseMainSettingsDoc();
    if (closedBy == ClosedBy::CancelButton) {
        CloseEditorDialog(editor);
    }
    // Closed by the host, the dialog is gone already.
    EditorDialog(editor) = 0;
}

int HandleEditorEvent(EditorKind editor, int itemNumber, int okButton, int cancelButton,
                      std::span<const EditorEvent> events) {
    if (itemNumber == okButton) {
        return AcceptEditorDialog(editor);
    }
    if (itemNumber == cancelButton || itemNumber == DialogClosingItem) {
        CancelEditorDialog(editor, itemNumber == cancelButton ? ClosedBy::CancelButton : ClosedBy::CloseBox);
        return DialogMayClose;
    }
    // An item without an entry in the table does nothing, and the dialog stays open after the
    // actions in it.
    for (const EditorEvent& event : events) {
        if (event.item == itemNumber) {
            event.act();
        }
    }
    return DialogStaysOpen;
}
