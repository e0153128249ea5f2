// Reading and writing the items of the plug-in's dialogs. Every accessor
// takes a host dialog id and an item number (the control id of the resource
// minus 100). With dialog 0, or an item the dialog does not have, setters do
// nothing and getters give their empty result, so a dialog that failed to open
// needs no check at every call.
#pragma once

#include <string>

#include "host/records.h"

void DisableItem(ObjectId dialog, int item);
void EnableItem(ObjectId dialog, int item);
void HideItem(ObjectId dialog, int item);

// The item's label; the label of the dialog object itself is its title.
void SetItemLabel(ObjectId dialog, int item, const std::string& text);
// The label of the dialog itself is its title; nothing for dialog 0.
void SetDialogTitle(ObjectId dialog, const std::string& title);
std::string GetItemLabel(ObjectId dialog, int item);

// The text of a text box.
void SetItemText(ObjectId dialog, int item, const std::string& text);
std::string GetItemText(ObjectId dialog, int item);

// The entries of a list or pop-up.
void SetItemLabels(ObjectId dialog, int item, const StringList& labels);
// A copy of the entries into *labels; the selected index as result (-1 and no
// entries when there is no such item).
int GetItemLabels(ObjectId dialog, int item, StringList* labels);
// The entries without any entry "Placeholder", which only holds a place.
StringList GetItemLabelsNoPlaceholder(ObjectId dialog, int item);
// The pop-up's entries become the title followed by the list; with the title
// ThisIsAnERROR, the list alone.
void SetPopupLabels(ObjectId dialog, int item, const StringList& labels, const std::string& title);
// 1 when the selected entry of a pop-up filled with a title is that title,
// which is no choice: the user picked it, and the host has put it into the
// pop-up's text box. Told by its place, so a choice of the same text counts.
int PopupTitlePicked(ObjectId dialog, int item);

// The state: the selected index of a list or pop-up (-1 none), 1 or 0 for a
// check box or radio button.
int GetSelectedIndex(ObjectId dialog, int item);
void SetSelectedIndex(ObjectId dialog, int item, int index);
// No entries and nothing selected.
void ClearList(ObjectId dialog, int item);
void SetItemOn(ObjectId dialog, int item);
// 1 when the state is 1, else 0.
int IsItemOn(ObjectId dialog, int item);
// State 1 when on is 1, else 0.
void SetCheckBox(ObjectId dialog, int item, int on);

// The selected index as result and a copy of the selected entry in *label:
// ThisIsAnERROR when no entry is selected, "" and -1 when there is no such item.
int GetSelectedLabel(ObjectId dialog, int item, std::string* label);
