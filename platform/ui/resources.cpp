/*
 * Turns the XML text of dialog resources into templates and gives up on the whole text at the
 * first fault. ParseDialogResources hands the text to a Parser, which works down from the document
 * to each dialog and its items, then checks the links between the items of that dialog. Each level
 * passes a failure up as an empty result, while the message has already gone into the caller's
 * error string through Fail. FindTemplate serves callers looking for a dialog and also the
 * parser's own test for duplicates.
 */
#include "platform/ui/resources.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cstring>
#include <utility>

#include "platform/ui/text.h"

namespace platform::ui {
namespace {

// Control ids in the XML start here, while item numbers start at 0: id 103 becomes item 3.
constexpr int FirstControlId = 100;

// Read in both directions, by KindFromName for parsing and by ItemKindName for output. A new kind
// needs a row here and a larger array size.
constexpr std::array<std::pair<ItemKind, const char*>, 8> KindNames{{
    {ItemKind::Label, "label"},
    {ItemKind::TextBox, "textbox"},
    {ItemKind::Button, "button"},
    {ItemKind::CheckBox, "checkbox"},
    {ItemKind::Radio, "radio"},
    {ItemKind::Popup, "popup"},
    {ItemKind::List, "list"},
    {ItemKind::Box, "box"},
}};

std::optional<ItemKind> KindFromName(const char* name) {
    for (const auto& [kind, text] : KindNames)
        if (std::strcmp(text, name) == 0) return kind;
    return std::nullopt;
}

std::optional<int> ParseInt(const char* text) {
    const char* end = text + std::strlen(text);
    int value = 0;
    auto [ptr, ec] = std::from_chars(text, end, value);
    // The number must fill the text: "12" passes, while "", "12px", " 12" and a value too large
    // for int are refused.
    if (ec != std::errc() || ptr != end || ptr == text) return std::nullopt;
    return value;
}

// Only the exact text "0" switches a flag off; the fallback applies when the attribute is absent.
bool ParseFlag(const pugi::xml_node& node, const char* name, bool fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? std::strcmp(attribute.value(), "0") != 0 : fallback;
}

bool IsChoiceKind(ItemKind kind) { return kind == ItemKind::Popup || kind == ItemKind::List; }

class Parser {
public:
    explicit Parser(std::string* error) : error_(error) {}

    std::optional<std::vector<DialogTemplate>> Parse(const std::string& text) {
        pugi::xml_document document;
        // Entries of a single blank are real: the plug-in's pop-ups start with one.
        pugi::xml_parse_result parsed =
            document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!parsed) return Fail(std::string("the dialog resources are not well-formed XML: ") +
                                 parsed.description() + " at offset " + std::to_string(parsed.offset));
        pugi::xml_node root = document.child("resources");
        if (!root) return Fail("the dialog resources have no <resources> element");
        std::vector<DialogTemplate> dialogs;
        for (pugi::xml_node node : root.children("dialog")) {
            std::optional<DialogTemplate> dialog = ParseDialog(node);
            if (!dialog) return std::nullopt;
            // FindTemplate ignores case, so "Setup" and "SETUP" count as the same dialog.
            if (FindTemplate(dialogs, dialog->name)) return Fail("dialog " + dialog->name + " is defined twice");
            dialogs.push_back(std::move(*dialog));
        }
        return dialogs;
    }

private:
    // Returning nullopt_t lets functions with different optional results record the message and
    // fail in one statement.
    std::nullopt_t Fail(const std::string& message) {
        if (error_) *error_ = message;
        return std::nullopt;
    }

    std::optional<DialogTemplate> ParseDialog(const pugi::xml_node& node) {
        DialogTemplate dialog;
        dialog.name = node.attribute("name").value();
        // pugixml reads an absent attribute as "", so a missing name and an empty one fail alike.
        if (dialog.name.empty()) return Fail("a dialog resource has no name");
        dialog.title = node.attribute("title").value();
        dialog.modeless = ParseFlag(node, "modeless", false);
        for (pugi::xml_node itemNode : node.children("item")) {
            std::optional<ItemTemplate> item = ParseItem(dialog.name, itemNode);
            if (!item) return std::nullopt;
            for (const ItemTemplate& other : dialog.items)
                if (other.number == item->number)
                    return Fail("dialog " + dialog.name + ": item " + std::to_string(item->number) + " is defined twice");
            dialog.items.push_back(std::move(*item));
        }
        // Has to wait until the items are all read, because a pop-up may link a text box that
        // comes later in the dialog.
        if (!CheckLinks(dialog)) return std::nullopt;
        return dialog;
    }

    std::optional<ItemTemplate> ParseItem(const std::string& dialogName, const pugi::xml_node& node) {
        // Built from the raw attribute text, so the message can quote an id that does not parse.
        const std::string where = "dialog " + dialogName + ": item id \"" + node.attribute("id").value() + "\"";
        std::optional<int> id = ParseInt(node.attribute("id").value());
        // The lower bound also keeps item numbers from being negative, which leaves negative
        // values of `linked` free to mean no link.
        if (!id || *id < FirstControlId) return Fail(where + " is not a control id of 100 or more");
        std::optional<ItemKind> kind = KindFromName(node.attribute("kind").value());
        if (!kind) return Fail(where + " has the unknown kind \"" + node.attribute("kind").value() + "\"");
        ItemTemplate item;
        item.number = *id - FirstControlId;
        item.kind = *kind;
        item.label = node.attribute("label").value();
        item.text = node.attribute("text").value();
        item.enabled = ParseFlag(node, "enabled", true);
        item.visible = ParseFlag(node, "visible", true);
        item.isDefault = ParseFlag(node, "default", false);
        item.group = node.attribute("group").value();
        for (pugi::xml_node entry : node.children("entry")) item.entries.emplace_back(entry.text().get());
        // Without a state attribute, pop-ups and lists start at -1 and other kinds at 0.
        item.state = IsChoiceKind(item.kind) ? -1 : 0;
        if (pugi::xml_attribute state = node.attribute("state")) {
            std::optional<int> value = ParseInt(state.value());
            if (!value) return Fail(where + " has a state that is no number");
            item.state = *value;
        }
        if (pugi::xml_attribute linked = node.attribute("linked")) {
            std::optional<int> value = ParseInt(linked.value());
            if (!value || item.kind != ItemKind::Popup) return Fail(where + ": only a pop-up links a text box, by item number");
            // This is an item number, not a control id: linked="3" means the item with id="103".
            // Whether that item exists is left to CheckLinks.
            item.linked = *value;
        }
        return item;
    }

    bool CheckLinks(const DialogTemplate& dialog) {
        for (const ItemTemplate& item : dialog.items) {
            if (item.linked < 0) continue;
            bool found = false;
            for (const ItemTemplate& other : dialog.items)
                found = found || (other.number == item.linked && other.kind == ItemKind::TextBox);
            if (!found) {
                Fail("dialog " + dialog.name + ": pop-up " + std::to_string(item.number) + " links item " +
                     std::to_string(item.linked) + ", which is no text box");
                return false;
            }
        }
        return true;
    }

    // Belongs to the caller and may be null, in which case the message is dropped.
    std::string* error_;
};

}  // namespace

const char* ItemKindName(ItemKind kind) {
    for (const auto& [k, text] : KindNames)
        if (k == kind) return text;
    return "item";
}

std::optional<std::vector<DialogTemplate>> ParseDialogResources(const std::string& text, std::string* error) {
    return Parser(error).Parse(text);
}

// The result points into the given vector, so it holds only as long as that vector is neither
// changed nor destroyed.
const DialogTemplate* FindTemplate(const std::vector<DialogTemplate>& templates, const std::string& name) {
    for (const DialogTemplate& dialog : templates)
        if (EqualNoCase(dialog.name, name)) return &dialog;
    return nullptr;
}

}  // namespace platform::ui
