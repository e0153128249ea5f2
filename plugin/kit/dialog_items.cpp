#include "plugin/kit/dialog_items.h"

#include "host/api.h"
#include "plugin/settings/settings_strings.h"

namespace {

const char* const PlaceholderEntry = "Placeholder";
constexpr int NothingSelected = -1;
// Where SetPopupLabels puts a pop-up's title.
constexpr int PopupTitleIndex = 0;

// 0 for dialog 0 and for an item the dialog lacks: property calls on object 0
// would reach the session instead of an item.
ObjectId ItemOf(ObjectId dialog, int item) {
    if (dialog == 0 || item < 0) {
        return 0;
    }
    return F_ApiDialogItemId(dialog, item);
}

void SetItemInt(ObjectId dialog, int item, int prop, int value) {
    if (const ObjectId id = ItemOf(dialog, item)) {
        F_ApiSetInt(0, id, prop, value);
    }
}

int GetItemInt(ObjectId dialog, int item, int prop, int absent) {
    const ObjectId id = ItemOf(dialog, item);
    return id != 0 ? F_ApiGetInt(0, id, prop) : absent;
}

void SetItemString(ObjectId dialog, int item, int prop, const std::string& text) {
    if (const ObjectId id = ItemOf(dialog, item)) {
        F_ApiSetString(0, id, prop, text);
    }
}

std::string GetItemString(ObjectId dialog, int item, int prop) {
    const ObjectId id = ItemOf(dialog, item);
    return id != 0 ? F_ApiGetString(0, id, prop) : std::string();
}

}  // namespace

void DisableItem(ObjectId dialog, int item) { SetItemInt(dialog, item, ItemEnabled, 0); }

void EnableItem(ObjectId dialog, int item) { SetItemInt(dialog, item, ItemEnabled, 1); }

void HideItem(ObjectId dialog, int item) { SetItemInt(dialog, item, ItemVisible, 0); }

void SetItemLabel(ObjectId dialog, int item, const std::string& text) {
    SetItemString(dialog, item, PropLabel, text);
}

void SetDialogTitle(ObjectId dialog, const std::string& title) {
    if (dialog != 0) {
        F_ApiSetString(0, dialog, PropLabel, title);
    }
}

std::string GetItemLabel(ObjectId dialog, int item) { return GetItemString(dialog, item, PropLabel); }

void SetItemText(ObjectId dialog, int item, const std::string& text) { SetItemString(dialog, item, ItemText, text); }

std::string GetItemText(ObjectId dialog, int item) { return GetItemString(dialog, item, ItemText); }

void SetItemLabels(ObjectId dialog, int item, const StringList& labels) {
    if (const ObjectId id = ItemOf(dialog, item)) {
        F_ApiSetStrings(0, id, ItemLabels, labels);
    }
}

int GetItemLabels(ObjectId dialog, int item, StringList* labels) {
    const ObjectId id = ItemOf(dialog, item);
    if (id == 0) {
        labels->items.clear();
        return NothingSelected;
    }
    *labels = F_ApiGetStrings(0, id, ItemLabels);
    return F_ApiGetInt(0, id, ItemState);
}

StringList GetItemLabelsNoPlaceholder(ObjectId dialog, int item) {
    StringList labels;
    GetItemLabels(dialog, item, &labels);
    std::erase(labels.items, PlaceholderEntry);
    return labels;
}

void SetPopupLabels(ObjectId dialog, int item, const StringList& labels, const std::string& title) {
    if (title == ThisIsAnERROR) {
        SetItemLabels(dialog, item, labels);
        return;
    }
    StringList entries;
    entries.items.reserve(labels.items.size() + 1);
    entries.items.push_back(title);
    entries.items.insert(entries.items.end(), labels.items.begin(), labels.items.end());
    SetItemLabels(dialog, item, entries);
}

int PopupTitlePicked(ObjectId dialog, int item) {
    return GetSelectedIndex(dialog, item) == PopupTitleIndex ? 1 : 0;
}

int GetSelectedIndex(ObjectId dialog, int item) { return GetItemInt(dialog, item, ItemState, NothingSelected); }

void SetSelectedIndex(ObjectId dialog, int item, int index) { SetItemInt(dialog, item, ItemState, index); }

void ClearList(ObjectId dialog, int item) {
    SetItemLabels(dialog, item, StringList{});
    SetSelectedIndex(dialog, item, NothingSelected);
}

void SetItemOn(ObjectId dialog, int item) { SetItemInt(dialog, item, ItemState, 1); }

int IsItemOn(ObjectId dialog, int item) { return GetItemInt(dialog, item, ItemState, 0) == 1 ? 1 : 0; }

void SetCheckBox(ObjectId dialog, int item, int on) { SetItemInt(dialog, item, ItemState, on == 1 ? 1 : 0); }

int GetSelectedLabel(ObjectId dialog, int item, std::string* label) {
    if (ItemOf(dialog, item) == 0) {
        label->clear();
        return NothingSelected;
    }
    StringList labels;
    const int index = GetItemLabels(dialog, item, &labels);
    // A state past the entries names no entry, like -1.
    const bool selects = index >= 0 && index < static_cast<int>(labels.items.size());
    *label = selects ? labels.items[static_cast<std::size_t>(index)] : std::string(ThisIsAnERROR);
    return index;
}
