// The plug-in's dialog resources: the templates that F_ApiOpenResource
// copies into live dialogs. The text format is described in docs/host-api.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

enum class ItemKind { Label, TextBox, Button, CheckBox, Radio, Popup, List, Box };

const char* ItemKindName(ItemKind kind);

struct ItemTemplate {
    int number = 0;  // control id minus 100
    ItemKind kind = ItemKind::Label;
    std::string label, text;
    int state = 0;
    bool enabled = true, visible = true, isDefault = false;
    std::string group;  // radio buttons of one group exclude each other
    int linked = -1;    // pop-up: the item number of the text box it fills
    std::vector<std::string> entries;
};

struct DialogTemplate {
    std::string name, title;
    bool modeless = false;
    std::vector<ItemTemplate> items;
};

// Parses `<resources><dialog …>…</dialog>…</resources>`. On a fault returns
// nullopt with a message naming the dialog or item at fault.
std::optional<std::vector<DialogTemplate>> ParseDialogResources(const std::string& text, std::string* error);

// Resource names are matched without regard to case.
const DialogTemplate* FindTemplate(const std::vector<DialogTemplate>& templates, const std::string& name);

}  // namespace platform::ui
