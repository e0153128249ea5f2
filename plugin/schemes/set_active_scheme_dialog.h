// The dialog in which the user chooses the active category and the active
// coloring or validation scheme, also shown before coloring and validating.
#pragma once

#include <string>

#include "host/records.h"
#include "plugin/kit/dialog_kit.h"

// Whether the coloring and validation commands show the dialog before they
// run; the dialog's check box turns them off for the session.
extern int AskSchemeBeforeColoring;
extern int AskSchemeBeforeValidation;
// Gives both their start values.
void ResetSetActiveSchemeDialog();

// Whether a command shows the dialog first (when its own flag asks for it)
// or leaves the active scheme as it is.
enum class SchemeQuestion : int {
    Skip = 0,
    AskFirst = 1,
};

// What the scheme dialogs list, read from MainSettingsDoc: the categories in
// document order, and the names of the schemes in the container of that tag
// ("FilterSchemes", ...) of the category.
StringList CategoryNames();
StringList SchemeNamesInCategory(const std::string& category, const std::string& containerTag);
// The first name, or "<none>" for an empty list.
std::string FirstNameOrNone(const StringList& names);

// For the action codes of coloring (13, 14, 17) and validation (22, 23, 24):
// 0 when cancelled or the main settings document cannot be opened, otherwise
// the result of loading the chosen scheme.
int ShowSetActiveSchemeDialog(int action);
// Item 3 changed: lists the schemes of the category now chosen.
void RefreshSchemeList();
// The dialog's item events.
int HandleTwoDropDownEvent(int itemNumber, int modifiers);
