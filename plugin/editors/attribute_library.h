// The attribute library ("Attribute Library..."): the attribute names and
// their valid values that the scheme editor offers as choices, edited in a
// modal dialog on the open master main settings document.
#pragma once

#include <string>

#include "plugin/editors/editor_dialogs.h"

// The lists of the library dialog.
enum AttributeLibraryList : int {
    LibraryAttributesItem = 3,
    LibraryValuesItem = 10,
};

// Whether EditLibraryItem adds an entry or changes the selected one.
enum class LibraryEdit : int { New, Change };

// Runs the command; refused while the scheme editor holds the main settings.
void OpenAttributeLibrary();
// Refills both lists and enables the items by the selections.
void RefreshAttributeLibrary();
void EditLibraryItem(EditLevel level, LibraryEdit mode, const std::string& prompt);
void DeleteLibraryItem(EditLevel level);
// The item events of the library dialog.
int HandleAttributeLibraryEvent(int itemNumber, int modifiers);
