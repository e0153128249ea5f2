#include "platform/ui/dialogs.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_map>

#include "host/api.h"
#include "platform/base/host_error.h"
#include "platform/base/object_ids.h"
#include "platform/base/property_domains.h"
#include "platform/ui/dialog_actions.h"
#include "platform/ui/pieces.h"
#include "platform/ui/text.h"
#include "platform/ui/user.h"

namespace platform::ui {
namespace {

struct ItemRef {
    ObjectId dialog = 0;
    int number = 0;
};

// std::map keeps every other dialog in place while a handler closes one.
std::map<ObjectId, Dialog> dialogs;
std::unordered_map<ObjectId, ItemRef> itemOwners;
long showCounter = 0;

Dialog* MutableDialog(ObjectId id) {
    auto found = dialogs.find(id);
    return found == dialogs.end() ? nullptr : &found->second;
}

DialogItemState* MutableItem(ObjectId id) {
    auto found = itemOwners.find(id);
    if (found == itemOwners.end()) return nullptr;
    Dialog* dialog = MutableDialog(found->second.dialog);
    return dialog ? dialog->Item(found->second.number) : nullptr;
}

Dialog* OwnerOfItem(ObjectId id) {
    auto found = itemOwners.find(id);
    return found == itemOwners.end() ? nullptr : MutableDialog(found->second.dialog);
}

bool IsChoice(const ItemTemplate& item) { return item.kind == ItemKind::Popup || item.kind == ItemKind::List; }

std::string ItemName(const Dialog& dialog, int number) {
    return "dialog " + dialog.name + " item " + std::to_string(number);
}

// A label written while the user sees the dialog is part of what happened.
void RecordLabelChange(const Dialog& dialog, int number, const std::string& label) {
    if (dialog.shown != Dialog::Shown::Modeless) return;
    if (EqualNoCase(dialog.name, "cv_Dialog_Status"))
        AppendTranscript("status line " + std::to_string(number) + ": " + OneLine(label));
    else
        AppendTranscript(ItemName(dialog, number) + " label: " + OneLine(label));
}

void SetRadioOn(Dialog& dialog, DialogItemState& radio) {
    for (DialogItemState& other : dialog.items)
        if (other.kind == ItemKind::Radio && other.group == radio.group) other.state = 0;
    radio.state = 1;
}

void SetState(Dialog& dialog, DialogItemState& item, int value) {
    if (item.kind == ItemKind::Radio && value == 1)
        SetRadioOn(dialog, item);
    else
        item.state = value;
}

void Show(Dialog& dialog, int number, Dialog::Shown how) {
    dialog.shown = how;
    dialog.number = number;
    dialog.showOrder = ++showCounter;
    AppendTranscript("dialog shown: " + dialog.name + " " + std::to_string(number) +
                     (how == Dialog::Shown::Modal ? " modal: " : " modeless: ") + OneLine(dialog.title));
}

// The dialog leaves the screen; its object lives on until F_ApiClose, so
// that the opener may still read it.
void Hide(ObjectId id) {
    Dialog* dialog = MutableDialog(id);
    if (!dialog || dialog->shown == Dialog::Shown::No) return;
    dialog->shown = Dialog::Shown::No;
    AppendTranscript("dialog closed: " + dialog->name + " " + std::to_string(dialog->number));
}

int SendEvent(ObjectId id, int item, bool doubleClick) {
    Dialog* dialog = MutableDialog(id);
    const int number = dialog->number;
    dialog->doubleClick = doubleClick;
    AppendTranscript("event: dialog " + std::to_string(number) + " item " + std::to_string(item) +
                     (doubleClick ? " double click" : ""));
    const int result = CallDialogEvent(number, item);
    if ((dialog = MutableDialog(id))) dialog->doubleClick = false;
    return result;
}

std::optional<int> EntryAt(const DialogItemState& item, int index) {
    if (index < 0 || index >= static_cast<int>(item.entries.size())) return std::nullopt;
    return index;
}

std::optional<int> IndexWord(const std::string& word) {
    const char* begin = word.data() + (word.starts_with('#') ? 1 : 0);
    const char* end = word.data() + word.size();
    int index = -1;
    auto [stop, ec] = std::from_chars(begin, end, index);
    if (ec != std::errc() || stop != end || begin == end) return std::nullopt;
    return index;
}

// The entry an action names: a pick by its index when it has one; else by
// label, or, when no entry has that label, by an index written "#N" or "N".
std::optional<int> EntryOf(const DialogItemState& item, const DialogAction& action) {
    if (action.kind == DialogAction::Pick && action.value >= 0) return EntryAt(item, action.value);
    auto found = std::find(item.entries.begin(), item.entries.end(), action.text);
    if (found != item.entries.end()) return static_cast<int>(found - item.entries.begin());
    std::optional<int> index = IndexWord(action.text);
    return index ? EntryAt(item, *index) : std::nullopt;
}

// A double click without an entry leaves the selection as it is.
bool NamesEntry(const DialogAction& action) {
    return action.kind == DialogAction::Pick || (action.kind == DialogAction::DoubleClick && !action.text.empty());
}

// The pop-up whose editable text an otherwise hidden text box is.
const DialogItemState* PopupFilling(const Dialog& dialog, const DialogItemState& textBox) {
    for (const DialogItemState& item : dialog.items)
        if (item.kind == ItemKind::Popup && item.linked == textBox.number) return &item;
    return nullptr;
}

bool KindFits(const DialogAction& action, ItemKind kind) {
    switch (action.kind) {
        case DialogAction::SetText: return kind == ItemKind::TextBox;
        case DialogAction::SetState:
            return kind == ItemKind::CheckBox || kind == ItemKind::Radio || kind == ItemKind::Popup ||
                   kind == ItemKind::List;
        case DialogAction::Pick: return kind == ItemKind::Popup || kind == ItemKind::List;
        case DialogAction::DoubleClick: return kind == ItemKind::List;
        case DialogAction::Click: return kind == ItemKind::Button || kind == ItemKind::CheckBox || kind == ItemKind::Radio;
        case DialogAction::Close:
        case DialogAction::Check: return true;
    }
    return false;
}

std::string ProblemWith(const Dialog& dialog, const DialogItemState* item, const DialogAction& action) {
    if (!item) return "dialog " + dialog.name + " has no item " + std::to_string(action.item);
    const std::string name = ItemName(dialog, item->number);
    // Typing into an editable drop-down goes to the hidden text box it fills.
    const DialogItemState* face = item;
    if (item->kind == ItemKind::TextBox && !item->visible)
        if (const DialogItemState* popup = PopupFilling(dialog, *item)) face = popup;
    if (!face->visible) return name + " is hidden";
    if (!face->enabled) return name + " is disabled";
    if (!KindFits(action, item->kind))
        return name + " is a " + ItemKindName(item->kind) + "; it takes no \"" + DescribeAction(action) + "\"";
    if (NamesEntry(action) && !EntryOf(*item, action))
        return name + " has no entry " + Quoted(EntryWords(action));
    if (action.kind == DialogAction::SetState && IsChoice(*item) && action.value != -1 && !EntryAt(*item, action.value))
        return name + " has no entry " + Quoted(std::string("#") + std::to_string(action.value));
    return "";
}

void Select(Dialog& dialog, DialogItemState& item, int entry) {
    item.state = entry;
    if (item.linked < 0) return;
    if (DialogItemState* textBox = dialog.Item(item.linked)) textBox->text = item.entries[entry];
}

void Click(ObjectId id, DialogItemState& item) {
    Dialog& dialog = *MutableDialog(id);
    if (item.kind == ItemKind::CheckBox) item.state = item.state == 1 ? 0 : 1;
    if (item.kind == ItemKind::Radio) SetRadioOn(dialog, item);
    const bool closes = item.kind == ItemKind::Button && dialog.shown == Dialog::Shown::Modal;
    const int number = item.number;
    const int result = SendEvent(id, number, false);
    if (closes && result != KeepDialogOpen) Hide(id);
}

void Apply(ObjectId id, DialogItemState& item, const DialogAction& action) {
    Dialog& dialog = *MutableDialog(id);
    switch (action.kind) {
        case DialogAction::SetText:
            item.text = action.text;
            return;
        case DialogAction::SetState:
            // On a list or pop-up the state is the selected index, as a pick.
            if (IsChoice(item) && action.value >= 0)
                Select(dialog, item, action.value);
            else
                SetState(dialog, item, action.value);
            SendEvent(id, item.number, false);
            return;
        case DialogAction::Pick:
            Select(dialog, item, *EntryOf(item, action));
            SendEvent(id, item.number, false);
            return;
        case DialogAction::DoubleClick:
            if (NamesEntry(action)) Select(dialog, item, *EntryOf(item, action));
            SendEvent(id, item.number, true);
            return;
        case DialogAction::Click:
            Click(id, item);
            return;
        case DialogAction::Close:
        case DialogAction::Check:
            return;
    }
}

ObjectId NewDialog(const DialogTemplate& resource) {
    Dialog dialog;
    dialog.id = NewObjectId(KindDialogResource);
    if (!dialog.id) return 0;
    dialog.name = resource.name;
    dialog.title = resource.title;
    for (const ItemTemplate& item : resource.items) {
        DialogItemState state;
        static_cast<ItemTemplate&>(state) = item;
        state.id = NewObjectId(KindDialogItem);
        if (!state.id) return 0;
        dialog.items.push_back(std::move(state));
    }
    for (const DialogItemState& item : dialog.items) itemOwners[item.id] = {dialog.id, item.number};
    const ObjectId id = dialog.id;
    dialogs.emplace(id, std::move(dialog));
    return id;
}

Dialog* DialogToShow(ObjectId id) {
    Dialog* dialog = MutableDialog(id);
    if (!dialog) {
        SetHostError(HostErrBadObject);
        return nullptr;
    }
    if (dialog->shown != Dialog::Shown::No) {
        SetHostError(HostErrBadValue);
        return nullptr;
    }
    return dialog;
}

// Shown dialogs by resource name (any when the name is empty), most recent first.
std::vector<const Dialog*> ShownDialogs(const std::string& name, std::optional<Dialog::Shown> how) {
    std::vector<const Dialog*> shown;
    for (const auto& [id, dialog] : dialogs)
        if (dialog.shown != Dialog::Shown::No && (!how || dialog.shown == *how) &&
            (name.empty() || EqualNoCase(dialog.name, name)))
            shown.push_back(&dialog);
    std::sort(shown.begin(), shown.end(), [](const Dialog* a, const Dialog* b) { return a->showOrder > b->showOrder; });
    return shown;
}

}  // namespace

const Dialog* FindDialog(ObjectId id) { return MutableDialog(id); }

std::string ApplyDialogAction(ObjectId id, const DialogAction& action) {
    Dialog* dialog = MutableDialog(id);
    if (!dialog || dialog->shown == Dialog::Shown::No) return "the dialog is not shown";
    if (action.kind == DialogAction::Check) {
        AppendTranscript("dialog " + dialog->name + ": " + DescribeAction(action));
        return action.check ? action.check(dialog->name) : "";
    }
    DialogItemState* item = action.kind == DialogAction::Close ? nullptr : dialog->Item(action.item);
    if (action.kind != DialogAction::Close)
        if (std::string problem = ProblemWith(*dialog, item, action); !problem.empty()) return problem;
    AppendTranscript("dialog " + dialog->name + ": " + DescribeAction(action));
    if (action.kind == DialogAction::Close) {
        SendEvent(id, DialogClosingItem, false);
        Hide(id);
        return "";
    }
    Apply(id, *item, action);
    return "";
}

// --- Properties ---------------------------------------------------------------

int DialogGetInt(ObjectId obj, int prop) {
    if (const Dialog* dialog = MutableDialog(obj)) {
        if (prop == DialogIsDoubleClick) return dialog->doubleClick ? 1 : 0;
        SetHostError(HostErrBadProperty);
        return 0;
    }
    const DialogItemState* item = MutableItem(obj);
    if (!item) {
        SetHostError(HostErrBadObject);
        return 0;
    }
    switch (prop) {
        case ItemState: return item->state;
        case ItemEnabled: return item->enabled ? 1 : 0;
        case ItemVisible: return item->visible ? 1 : 0;
        default: SetHostError(HostErrBadProperty); return 0;
    }
}

void DialogSetInt(ObjectId obj, int prop, int value) {
    DialogItemState* item = MutableItem(obj);
    if (!item) {
        SetHostError(MutableDialog(obj) ? HostErrBadProperty : HostErrBadObject);
        return;
    }
    switch (prop) {
        case ItemState: SetState(*OwnerOfItem(obj), *item, value); return;
        case ItemEnabled: item->enabled = value != 0; return;
        case ItemVisible: item->visible = value != 0; return;
        default: SetHostError(HostErrBadProperty); return;
    }
}

std::string DialogGetString(ObjectId obj, int prop) {
    if (const Dialog* dialog = MutableDialog(obj)) {
        if (prop == PropLabel) return dialog->title;
        SetHostError(HostErrBadProperty);
        return "";
    }
    const DialogItemState* item = MutableItem(obj);
    if (!item) {
        SetHostError(HostErrBadObject);
        return "";
    }
    if (prop == PropLabel) return item->label;
    if (prop == ItemText) return item->text;
    SetHostError(HostErrBadProperty);
    return "";
}

void DialogSetString(ObjectId obj, int prop, const std::string& value) {
    if (Dialog* dialog = MutableDialog(obj)) {
        if (prop != PropLabel) {
            SetHostError(HostErrBadProperty);
            return;
        }
        if (dialog->title != value && dialog->shown == Dialog::Shown::Modeless)
            AppendTranscript("dialog " + dialog->name + " title: " + OneLine(value));
        dialog->title = value;
        return;
    }
    DialogItemState* item = MutableItem(obj);
    if (!item) {
        SetHostError(HostErrBadObject);
        return;
    }
    if (prop == PropLabel) {
        if (item->label != value) RecordLabelChange(*OwnerOfItem(obj), item->number, value);
        item->label = value;
    } else if (prop == ItemText) {
        item->text = value;
    } else {
        SetHostError(HostErrBadProperty);
    }
}

StringList DialogGetStrings(ObjectId obj, int prop) {
    const DialogItemState* item = MutableItem(obj);
    if (!item || prop != ItemLabels) {
        SetHostError(item || MutableDialog(obj) ? HostErrBadProperty : HostErrBadObject);
        return {};
    }
    return StringList{item->entries};
}

void DialogSetStrings(ObjectId obj, int prop, const StringList& value) {
    DialogItemState* item = MutableItem(obj);
    if (!item || prop != ItemLabels) {
        SetHostError(item || MutableDialog(obj) ? HostErrBadProperty : HostErrBadObject);
        return;
    }
    item->entries = value.items;
    // A selection past the new entries would name nothing.
    if (IsChoice(*item) && item->state >= static_cast<int>(item->entries.size())) item->state = -1;
}

int CloseDialog(ObjectId id) {
    if (!MutableDialog(id)) {
        SetHostError(HostErrBadObject);
        return HostErrBadObject;
    }
    Hide(id);
    Dialog& dialog = dialogs.at(id);
    for (const DialogItemState& item : dialog.items) itemOwners.erase(item.id);
    dialogs.erase(id);
    return 0;
}

void ForgetDialogs() {
    dialogs.clear();
    itemOwners.clear();
}

}  // namespace platform::ui

namespace ui = platform::ui;

ObjectId F_ApiOpenResource(int kind, const std::string& name) {
    if (kind != KindDialogResource) {
        platform::SetHostError(HostErrBadValue);
        return 0;
    }
    const ui::DialogTemplate* resource = ui::FindTemplate(ui::PluginResources(), name);
    if (!resource) {
        platform::SetHostError(HostErrBadObject);
        return 0;
    }
    const ObjectId id = ui::NewDialog(*resource);
    if (!id) platform::SetHostError(HostErrBadValue);
    return id;
}

ObjectId F_ApiDialogItemId(ObjectId dialog, int itemNumber) {
    const ui::Dialog* found = ui::FindDialog(dialog);
    const ui::DialogItemState* item = found ? found->Item(itemNumber) : nullptr;
    if (!item) {
        platform::SetHostError(HostErrBadObject);
        return 0;
    }
    return item->id;
}

int F_ApiModalDialog(int dialogNumber, ObjectId id) {
    ui::Dialog* dialog = ui::DialogToShow(id);
    if (!dialog) return -1;
    ui::Show(*dialog, dialogNumber, ui::Dialog::Shown::Modal);
    // Each turn consumes one action of the user, or closes: the loop ends.
    while ((dialog = ui::MutableDialog(id)) && dialog->shown == ui::Dialog::Shown::Modal) {
        std::optional<platform::DialogAction> action = ui::UserActsOnDialog(*dialog);
        if (!action) {
            action.emplace();
            action->kind = platform::DialogAction::Close;
        }
        if (std::string problem = ui::ApplyDialogAction(id, *action); !problem.empty())
            ui::RecordInteractionError(problem);
    }
    return 0;
}

int F_ApiModelessDialog(int dialogNumber, ObjectId id) {
    // Showing a modeless dialog that is up brings it to the front.
    if (ui::Dialog* shown = ui::MutableDialog(id); shown && shown->shown == ui::Dialog::Shown::Modeless) {
        ui::Show(*shown, dialogNumber, ui::Dialog::Shown::Modeless);
        ui::UserSeesModelessDialog(*shown);
        return 0;
    }
    ui::Dialog* dialog = ui::DialogToShow(id);
    if (!dialog) return -1;
    ui::Show(*dialog, dialogNumber, ui::Dialog::Shown::Modeless);
    ui::UserSeesModelessDialog(*dialog);
    return 0;
}

namespace platform {

bool ActOnModelessDialog(const DialogAction& action, std::string* error) {
    std::vector<const ui::Dialog*> shown = ui::ShownDialogs(action.dialogName, ui::Dialog::Shown::Modeless);
    const std::string wanted = action.dialogName.empty() ? "" : action.dialogName + " ";
    const ObjectId id = shown.empty() ? 0 : shown.front()->id;
    std::string problem = id == 0 ? "no modeless dialog " + wanted + "is open" : ui::ApplyDialogAction(id, action);
    const ui::Dialog* after = ui::FindDialog(id);
    if (after && after->shown == ui::Dialog::Shown::Modeless) ui::UserSeesModelessDialog(*after);
    if (problem.empty()) return true;
    if (error) *error = problem;
    return false;
}

std::vector<std::string> OpenDialogNames() {
    std::vector<const ui::Dialog*> shown = ui::ShownDialogs("", std::nullopt);
    std::vector<std::string> names;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) names.push_back((*it)->name);
    return names;
}

std::optional<ItemSnapshot> DialogItem(const std::string& dialogName, int itemNumber) {
    // A shown dialog first; else the latest one opened under that name, so
    // that a test can read a modal dialog after it closed.
    std::vector<const ui::Dialog*> shown = ui::ShownDialogs(dialogName, std::nullopt);
    const ui::Dialog* dialog = shown.empty() ? nullptr : shown.front();
    for (auto it = ui::dialogs.rbegin(); !dialog && it != ui::dialogs.rend(); ++it)
        if (ui::EqualNoCase(it->second.name, dialogName)) dialog = &it->second;
    const ui::DialogItemState* item = dialog ? dialog->Item(itemNumber) : nullptr;
    if (!item) return std::nullopt;
    return ItemSnapshot{item->label, item->text, item->state, item->enabled ? 1 : 0, item->visible ? 1 : 0,
                        item->entries};
}

}  // namespace platform
