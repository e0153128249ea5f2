// What the scheme editor and the attribute library share: the edit levels,
// moving an entry of their lists, and closing them with OK or Cancel. Both
// edit the open master main settings document in place; only OK saves it.
#pragma once

#include <span>
#include <string>

#include "host/records.h"

// The dialog numbers under which the editors' dialogs are shown.
enum EditorDialogNumber : int {
    SchemeEditorDialogNumber = 1,
    AttributeLibraryDialogNumber = 2,
    SchemeOptionsDialogNumber = 7,
};

enum class EditorKind : int { SchemeEditor, AttributeLibrary };

// What an operation edits: a category, a scheme container of the category,
// a scheme, a coloring rule, an attribute of a rule or scheme (or of the
// library), one of an attribute's values.
enum EditLevel : int { LevelCategory, LevelContainer, LevelScheme, LevelRule, LevelAttribute, LevelValue };

// Whether an operation adds a new item or a copy of the selected one.
enum class ItemMode : int { New, Copy };

// The value markers offered before the library's values.
extern const char* const NoValueMarker;
extern const char* const AnyValueMarker;

// Opens the master main settings document, unless one is open, and the
// editor's dialog resource; *opened is 1 when this call opened the
// document. 0 when either fails: that is reported, and a document opened
// here is closed again.
ObjectId OpenEditorDialog(const std::string& resourceName, int* opened);

// Reports that the main settings document is not open and gives 1; 0 when
// it is, so an operation reads `if (MainSettingsMissing() == 1) return;`.
int MainSettingsMissing();

void SetItemEnabled(ObjectId dialog, int item, bool enabled);

// The child of the parent at that position, counted from 0; 0 when none.
ObjectId ChildAt(ObjectId doc, ObjectId parent, int position);
ObjectId LastChild(ObjectId doc, ObjectId parent);
// A new element of that tag at the end of the parent's children, named.
ObjectId NewNamedElementAtEnd(ObjectId doc, ObjectId parent, const std::string& tag, const std::string& name);
// A copy of the element at the end of its new parent's children, renamed.
ObjectId CopyElementToEnd(ObjectId doc, ObjectId element, ObjectId parent, const std::string& name);

// The names of the attribute library, and the values of its attribute of
// that name (none when it has no such attribute).
ObjectId LibraryElement(ObjectId doc);
ObjectId LibraryAttribute(ObjectId doc, const std::string& name);
StringList LibraryAttributeNames(ObjectId doc);
StringList LibraryValues(ObjectId doc, const std::string& name);

// Moves the selected entry of the editor dialog's list of that level up or
// down, in the document and in the list, where it stays selected. findMoved
// gives the element whose place (at LevelValue, whose values) the move
// changes; it is asked only once the entry has a place to move to. 1 when
// the entry moved, *moved then being that element; 0 when nothing changed.
// The editor refreshes its dialog after a move itself.
int MoveItem(ObjectId dialog, int list, EditLevel level, int direction, ObjectId (*findMoved)(EditLevel level),
             ObjectId* moved);
// Asks before an editor writes over a master that someone saved since the
// editor opened it: 1 when the user chose not to, and nothing may be written
// (the editor then keeps its changes); 0 when the master may be written.
int MasterOverwriteDeclined();
// What SaveMasterAndLocalCopy wrote.
enum class MainSettingsSaved : int { Neither, MasterOnly, Both };
// Saves MainSettingsDoc under MainSettingsPath and then, only when the master
// was written, under LocalCopyPath; MainSettingsDoc follows what was saved. A
// local copy that cannot be written is reported here; a master that cannot
// be written is left to the caller to report, because what the user can do
// then differs from one command to another.
MainSettingsSaved SaveMasterAndLocalCopy();
// OK: saves the main settings document to the master path and then to the
// local copy, reloads the active schemes (scheme editor) and closes the
// editor. A master that cannot be written is reported once and nothing else
// is written, and so is nothing when the user declines to write over a
// master saved by someone else meanwhile: the editor stays open with its
// changes, so the user may try again or cancel; the outcome is then
// DialogStaysOpen.
int AcceptEditorDialog(EditorKind editor);
// Cancel (button 1) or the close box (button 0): the changes are discarded
// and neither file is written.
enum class ClosedBy : int { CloseBox = 0, CancelButton = 1 };
void CancelEditorDialog(EditorKind editor, ClosedBy closedBy);

// An item of an editor's dialog and what its event does.
struct EditorEvent {
    int item;
    void (*act)();
};
// An editor's item event: its OK and Cancel buttons and the close box close
// it; every other item of the table acts and keeps it open.
int HandleEditorEvent(EditorKind editor, int itemNumber, int okButton, int cancelButton,
                      std::span<const EditorEvent> events);
