// The scheme editor ("Schemes..."): the modeless dialog in which the scheme
// categories and the coloring, filter and validation schemes of the master
// main settings document are edited in place, and its Advanced Options
// dialog for the options and comment of one scheme.
#pragma once

#include <string>

#include "host/records.h"
#include "plugin/editors/editor_dialogs.h"

// The lists of the scheme editor.
enum SchemeEditorList : int {
    SchemeListItem = 13,
    RuleListItem = 24,
    AttributeListItem = 40,
    ValueListItem = 47,
};

// A selection argument of RefreshSchemeEditor: keep the list's current one.
constexpr int KeepSelection = 666;

// Runs the "Schemes..." command; an open editor is brought to the front.
// While the editor is open it holds the main settings document
// (MainSettingsHeldByEditor).
void OpenSchemeEditor();
void InitSchemeEditor();
// Refills every list from the document and selects the requested indexes,
// clamped to the lists: past the end the last entry, an empty list none.
void RefreshSchemeEditor(int scheme, int rule, int attribute, int value);
void UpdateSchemeEditorItems();
// The settings element that the dialog's selections designate at the level,
// or 0.
ObjectId FindEditedElement(EditLevel level);
void NewOrCopyItem(EditLevel level, const std::string& prompt, ItemMode mode);
void RenameItem(EditLevel level, const std::string& prompt);
void DeleteItem(EditLevel level);
void NewOrCopyCategory(ItemMode mode);
void SaveRuleOptions();
// Rewrites the position prefixes of the scheme's rule names: "1  Blue" up to
// 9, "10 Blue" from 10 on.
void RenumberRules(ObjectId scheme);
// "<refresh EDD>", "<skip>", then the master color list.
void GetColorChoices(StringList* choices);
void OpenSchemeOptions();
void SaveSchemeOptions();
int StyleCodeFromName(const std::string& name);
std::string StyleNameFromCode(int code);

// The item events of the scheme editor and of the Advanced Options dialog.
int HandleSchemeEditorEvent(int itemNumber, int modifiers);
int HandleSchemeOptionsEvent(int itemNumber, int modifiers);
