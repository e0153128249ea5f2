// The dialog in which the user chooses the active category and the active
// coloring or validation scheme, also shown before coloring and validating.
#pragma once

#include <string>

#include "host/records.h"

// Whether the coloring and validation commands show the dialog before they
// run; the dialog's check box turns them off for the session.
extern int AskSchemeBeforeColoring;
extern int AskSchemeBeforeValidation;
// The open two-drop-down dialog, 0 when none is shown.
extern ObjectId TwoDropDownDialog;

// "Leave this item unchanged" in ShowTwoDropDownDialog: a text "*", a list
// whose first entry is "*", and this check state.
constexpr int LeaveCheckStateUnchanged = 666;

// For the action codes of coloring (13, 14, 17) and validation (22, 23, 24):
// 0 when cancelled or the main settings document cannot be opened, otherwise
// the result of loading the chosen scheme.
int ShowSetActiveSchemeDialog(int action);
// Item 3 changed: lists the schemes of the category now chosen.
void RefreshSchemeList();
// With open 1 opens and shows the dialog modally; with open 0 updates the
// shown one. 0 when the dialog resource cannot be opened, or with open 0
// when no dialog is shown.
int ShowTwoDropDownDialog(int open, const std::string& title, const std::string& caption1, const std::string& text1,
                          const StringList& list1, const std::string& caption2, const std::string& text2,
                          const StringList& list2, int checkState, const std::string& checkCaption,
                          const std::string& caption8);
// The dialog's item events.
int HandleTwoDropDownEvent(int itemNumber, int modifiers);
