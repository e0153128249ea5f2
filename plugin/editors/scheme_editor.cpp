/*
 * Runs the modeless scheme editor, in which a chain of lists leads from category through scheme,
 * rule and attribute to values, each list showing what the entry selected above it holds. Item
 * events go through a table to functions that look up the edited element from the dialog's current
 * texts and selections, change the open main settings document and refill the lists. Because
 * lookups depend on what the dialog shows, an element must be found before its name on screen
 * changes, and lists must be refilled from the top down. The category and scheme type last shown
 * are kept in EditorCategory and EditorSchemeType, which restore a text box after a pick that is
 * no choice.
 */
#include "plugin/editors/scheme_editor.h"

#include <algorithm>
#include <cstddef>

#include "host/api.h"
#include "plugin/editors/scheme_editor_state.h"
#include "plugin/kit/dialog_items.h"
#include "plugin/kit/dialog_kit.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/services/messages.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_strings.h"

namespace {

const char* const SchemeEditorResource = "zol_Dialog_SchemeEditor";
const char* const SchemeOptionsResource = "zol_Dialog_SchemeOptions";
const char* const NameAttribute = "Name";
const char* const ValuesAttribute = "Values";
const char* const ColoringType = "Coloring";
const char* const FilterType = "Filter";
// The pop-ups' first entry, a title that is no choice.
const char* const PopupTitle = "Label";
// What a new or renamed rule name carries in front until RenumberRules
// writes its position there.
const char* const RulePrefixPlaceholder = "   ";

// Items of the scheme editor besides its lists.
enum SchemeEditorItem : int {
    // UpdateSchemeEditorItems enables whole ranges of these numbers, such as 49 to 52, so
    // renumbering or inserting an item can change what is enabled together with its neighbours.
    CategoryText = 4,
    CategoryPopup = 5,
    NewCategoryButton = 6,
    RenameCategoryButton = 7,
    CopyCategoryButton = 8,
    DeleteCategoryButton = 9,
    SchemeTypeText = 11,
    SchemeTypePopup = 12,
    NewSchemeButton = 14,
    CopySchemeButton = 15,
    RenameSchemeButton = 16,
    DeleteSchemeButton = 17,
    OptionsButton = 18,
    SchemeUpButton = 19,
    SchemeDownButton = 20,
    RulesLabel = 23,
    RuleUpButton = 25,
    RuleDownButton = 26,
    StyleText = 30,
    StylePopup = 31,
    MatchAllBox = 32,
    OverrideBox = 33,
    // Serves as the upper end of the range, starting at RuleUpButton, that is enabled when a rule
    // is selected.
    OverrideSecondLine = 34,
    AddRuleButton = 35,
    EditRuleButton = 36,
    RemoveRuleButton = 37,
    AttributesLabel = 39,
    AddAttributeButton = 41,
    EditAttributeButton = 42,
    RemoveAttributeButton = 43,
    AttributeUpButton = 44,
    AttributeDownButton = 45,
    ValuesLabel = 46,
    AddValueButton = 48,
    EditValueButton = 49,
    RemoveValueButton = 50,
    ValueUpButton = 51,
    ValueDownButton = 52,
    OKButton = 53,
    CancelButton = 54,
};

// Items of the Advanced Options dialog.
enum SchemeOptionsItem : int {
    CommentText = 10,
    OptionsOKButton = 11,
};

// Ties a check box to the scheme attribute that stores its state as the text "True" or "False".
// Loading and saving both loop over the same table, so a row added here is handled in both
// directions.
struct SchemeOption {
    int checkBox;
    const char* attribute;
};

const SchemeOption SchemeOptions[] = {
    {5, "IncludeEDDDefaults"},
    {6, "IgnoreCaseSensitivity"},
    {7, "SpaceDelimitedVals"},
    {8, "ProcessAllFlows"},
};

// By style code.
const char* const StyleNames[] = {"None",      "Overline",   "Strikethrough", "Underline",
                                  "Double UL", "Change Bar", "Numeric UL",    "Num UL & Ch Bar"};
// As the style pop-up lists them.
const StringList StylePopupEntries = {{"None", "Underline", "Overline", "Strikethrough", "Double UL", "Change Bar",
                                       "Numeric UL", "Num UL & Ch Bar"}};
// Each entry is also the front part of a container tag: FindEditedElement appends "Schemes", so
// "Filter" leads to FilterSchemes. A new type therefore needs a matching container in AddCategory
// as well.
const StringList SchemeTypes = {{ColoringType, FilterType, "Validation"}};

// What an add or rename works on at each level: its list, the word of its
// tag and prompt titles, and the level of the element that holds it.
struct LevelInfo {
    EditLevel level;
    // For the category this is a text box and not a list, which is why CurrentText reads that
    // level differently.
    int list;
    // Used both as the element tag, when searching and creating, and in the title of the "New ..."
    // prompt, so changing it for display would also change the document's structure.
    const char* tagWord;
    // Fills the delete question, which is asked for levels up to LevelRule.
    const char* questionWord;
};

const LevelInfo LevelInfos[] = {
    {LevelCategory, CategoryText, "SchemeCategory", "category"},
    {LevelScheme, SchemeListItem, "Scheme", "scheme"},
    {LevelRule, RuleListItem, "Rule", "rule"},
    {LevelAttribute, AttributeListItem, "Attribute", "attribute"},
    {LevelValue, ValueListItem, "Value", "value"},
};

const LevelInfo& InfoOf(EditLevel level) {
    for (const LevelInfo& info : LevelInfos) {
        if (info.level == level) {
            return info;
        }
    }
    // A level without a row, such as LevelContainer, gets the category's row.
    return LevelInfos[0];
}

int CountOf(const StringList& list) { return static_cast<int>(list.items.size()); }

// Reads the text box and not EditorSchemeType, so the answer follows a new pick at once, before
// ReadSchemeType has stored it.
int IsColoring() { return StrEqual(GetItemText(SchemeEditorDialog, SchemeTypeText), ColoringType); }

// The level whose element holds the attributes: a rule or a scheme.
EditLevel AttributeHolderLevel() { return IsColoring() == 1 ? LevelRule : LevelScheme; }

// Gives the level whose element receives a new item. An attribute's parent depends on the scheme
// type: a rule in a coloring scheme, the scheme itself otherwise. The default case serves
// LevelValue, whose values are stored in the attribute element.
EditLevel ParentLevel(EditLevel level) {
    switch (level) {
        case LevelScheme:
            return LevelContainer;
        case LevelRule:
            return LevelScheme;
        case LevelAttribute:
            return AttributeHolderLevel();
        default:
            return LevelAttribute;
    }
}

// An element of 0 gives an empty list, so a missing parent simply empties the list on screen. The
// order of the names matters: an attribute's index in the list is later used as its child position
// in ChildAt.
StringList ChildNames(ObjectId element) {
    StringList names;
    if (element != 0) {
        GetChildAttributeValues(MainSettingsDoc, element, NameAttribute, &names);
    }
    return names;
}

ObjectId CategoriesElement() {
    return FindSettingsElement(MainSettingsDoc, 0, "SchemeCategories", "*", "*", "Main");
}

StringList CategoryNames() {
    const ObjectId categories = CategoriesElement();
    return categories == 0 ? StringList{} : ChildNames(categories);
}

// The selected entry of the list, or "" when none is selected.
std::string SelectedText(int list) {
    std::string text;
    return GetSelectedLabel(SchemeEditorDialog, list, &text) < 0 ? "" : text;
}

// The text the level's add, rename and delete act on.
std::string CurrentText(EditLevel level) {
    return level == LevelCategory ? GetItemText(SchemeEditorDialog, CategoryText) : SelectedText(InfoOf(level).list);
}

// The element below start with that tag and name, or 0; start 0 finds none.
ObjectId FindNamedBelow(ObjectId start, const std::string& tag, const std::string& name) {
    // Elsewhere a start of 0 means searching from the top of the document, so a missing container
    // must be stopped here; otherwise an element of the same name under another category could be
    // found and edited. An empty name means that nothing is selected.
    if (start == 0 || name.empty()) {
        return 0;
    }
    return FindSettingsElement(MainSettingsDoc, start, tag, NameAttribute, name, "Main");
}

// Must be called before the list is refilled, while the dialog still has the old selection to
// read.
int ResolveSelection(int list, int requested) {
    return requested == KeepSelection ? GetSelectedIndex(SchemeEditorDialog, list) : requested;
}

// Fills the list and selects the requested entry, clamped to the list.
int FillList(int list, const StringList& entries, int requested) {
    SetItemLabels(SchemeEditorDialog, list, entries);
    // With 3 entries, a request for 5 selects 2 and a request for -1 selects nothing. After the
    // last of 3 entries is deleted, the old index 2 becomes 1, the new last entry. An empty list
    // gives -1.
    const int selected = entries.items.empty() || requested < 0 ? -1 : std::min(requested, CountOf(entries) - 1);
    SetSelectedIndex(SchemeEditorDialog, list, selected);
    return selected;
}

// Both ends are included; a single item is passed as first and last.
void SetItemsEnabled(int first, int last, bool enabled) {
    for (int item = first; item <= last; ++item) {
        SetItemEnabled(SchemeEditorDialog, item, enabled);
    }
}

// Has to run before any element below the category is looked up, because the container tag is
// built from this text box. A text that is none of the known types is replaced by Filter, in the
// variable and in the box.
void ReadSchemeType() {
    EditorSchemeType = GetItemText(SchemeEditorDialog, SchemeTypeText);
    if (FindStringInList(SchemeTypes, EditorSchemeType, 0) < 0) {
        EditorSchemeType = FilterType;
        SetItemText(SchemeEditorDialog, SchemeTypeText, EditorSchemeType);
    }
}

// Settles which category the rest of the refresh works on, since FindEditedElement searches by
// this text box. A text that names no existing category, typed or left from earlier, gives way to
// the first category, or to "" when there is none.
void ShowCategories() {
    const StringList names = CategoryNames();
    SetPopupLabels(SchemeEditorDialog, CategoryPopup, names, PopupTitle);
    const std::string shown = GetItemText(SchemeEditorDialog, CategoryText);
    if (IsEmptyOrError(shown) == 1 || FindStringInList(names, shown, 1) < 0) {
        EditorCategory = names.items.empty() ? "" : names.items.front();
    } else {
        EditorCategory = shown;
    }
    SetItemText(SchemeEditorDialog, CategoryText, EditorCategory);
}

// Loads the three options from the document into the dialog, the reverse of SaveRuleOptions.
// ChooseStyle also uses it to undo a pick of the pop-up's title.
void ShowRuleOptions(ObjectId rule) {
    SetItemText(SchemeEditorDialog, StyleText, StyleNameFromCode(GetAttributeInt(MainSettingsDoc, rule, "Style")));
    SetCheckBox(SchemeEditorDialog, OverrideBox, GetAttributeInt(MainSettingsDoc, rule, "Override"));
    SetCheckBox(SchemeEditorDialog, MatchAllBox, GetAttributeInt(MainSettingsDoc, rule, "MatchAll"));
}

// Values are not elements of their own but the entries of one list attribute of the attribute
// element. That is why adding, renaming and deleting a value take separate branches throughout.
StringList AttributeValues(ObjectId attribute) {
    StringList values;
    if (attribute != 0) {
        GetAttributeValues(MainSettingsDoc, attribute, ValuesAttribute, -1, &values, 0);
    }
    return values;
}

// The choices of the drop-down prompt when adding or editing at the level.
StringList ChoicesFor(EditLevel level) {
    StringList choices;
    switch (level) {
        case LevelRule:
            GetColorChoices(&choices);
            break;
        case LevelAttribute:
            choices = LibraryAttributeNames(MainSettingsDoc);
            break;
        case LevelValue:
            choices = LibraryValues(MainSettingsDoc, SelectedText(AttributeListItem));
            // Each marker is put in front of the last, so the prompt lists NoValueMarker first,
            // then AnyValueMarker, then the library's values for the selected attribute.
            PrependString(&choices, AnyValueMarker);
            PrependString(&choices, NoValueMarker);
            break;
        default:
            break;
    }
    return choices;
}

// The drop-down prompt's confirmed, non-empty answer; "" otherwise.
std::string AskWithDropDown(const std::string& title, const std::string& prompt, const std::string& defaultAnswer,
                            const StringList& choices) {
    RunDropDownDialog(DropDownDialogNumber, title, prompt, defaultAnswer, choices);
    // The dialog hands its answer back in a global string, so it is copied here before that string
    // is freed. Cancelling and confirming an empty answer both give "", and callers treat both as
    // nothing to do.
    std::string answer = DialogConfirmed == 1 ? DropDownAnswer : "";
    FreeString(&DropDownAnswer);
    return answer;
}

// The string prompt's confirmed answer; "" when cancelled.
std::string AskWithPrompt(const std::string& prompt, const std::string& defaultText) {
    std::string text;
    return F_ApiPromptString(&text, prompt, defaultText) == 0 ? text : "";
}

// The entries a new or renamed item of the level may not repeat; rules and
// attributes may.
StringList UniqueAmong(EditLevel level) {
    // Categories are read from the document. Schemes and values are compared with the list on
    // screen, which holds just those of the current container or attribute, so the same scheme
    // name may exist under another category or type.
    if (level == LevelCategory) {
        return CategoryNames();
    }
    StringList entries;
    if (level == LevelScheme || level == LevelValue) {
        GetItemLabels(SchemeEditorDialog, InfoOf(level).list, &entries);
    }
    return entries;
}

void RefreshKeepingAll() { RefreshSchemeEditor(KeepSelection, KeepSelection, KeepSelection, KeepSelection); }

// The current selections, with the level's own list at the index given.
void RefreshSelecting(EditLevel level, int index) {
    // The slots are in the order of RefreshSchemeEditor's parameters and must match the levels
    // array below. Selecting index 4 at LevelRule passes 4 as the second argument and
    // KeepSelection for the others.
    int selections[] = {KeepSelection, KeepSelection, KeepSelection, KeepSelection};
    const EditLevel levels[] = {LevelScheme, LevelRule, LevelAttribute, LevelValue};
    for (std::size_t i = 0; i < 4; ++i) {
        if (levels[i] == level) {
            selections[i] = index;
        }
    }
    RefreshSchemeEditor(selections[0], selections[1], selections[2], selections[3]);
}

// The placeholder is as wide as the number and gap that RenumberRules writes for positions up to
// 99: "   Red" becomes "4  Red" when it is the fourth rule.
std::string RuleName(const std::string& color) { return RulePrefixPlaceholder + color; }

// The parent is the element of ParentLevel, so for a value it is the attribute whose list grows.
void AddItemUnder(EditLevel level, ItemMode mode, ObjectId parent, const std::string& answer) {
    if (mode == ItemMode::Copy) {
        // By its tag: an attribute of an earlier scheme may carry the same name.
        const ObjectId original = FindNamedBelow(parent, InfoOf(level).tagWord, SelectedText(InfoOf(level).list));
        CopyElementToEnd(MainSettingsDoc, original, parent, answer);
    } else if (level == LevelValue) {
        AddListAttributeValue(MainSettingsDoc, parent, ValuesAttribute, answer, -1);
    } else if (level == LevelRule) {
        NewNamedElementAtEnd(MainSettingsDoc, parent, InfoOf(level).tagWord, RuleName(answer));
        // The new rule still has blanks where its position belongs; this gives it its number.
        RenumberRules(parent);
    } else {
        NewNamedElementAtEnd(MainSettingsDoc, parent, InfoOf(level).tagWord, answer);
    }
}

// For a value, the element passed in is the attribute that holds it, because that is what
// FindEditedElement gives for LevelValue.
void RenameElement(EditLevel level, ObjectId element, const std::string& text) {
    if (element == 0) {
        return;
    }
    if (level == LevelValue) {
        StringList values = AttributeValues(element);
        const int index = GetSelectedIndex(SchemeEditorDialog, ValueListItem);
        // The entry is replaced by its position in the list, so the document's values must still
        // be in the order shown. The check covers no selection (-1) and a list that is longer than
        // the stored values.
        if (index >= 0 && index < CountOf(values)) {
            values.items[static_cast<std::size_t>(index)] = text;
            SetAttributeValues(MainSettingsDoc, element, ValuesAttribute, -1, values);
        }
        return;
    }
    // Writing a rule's name drops its number, so the renumbering that follows is part of the
    // rename.
    SetAttributeValue(MainSettingsDoc, element, NameAttribute, level == LevelRule ? RuleName(text) : text);
    if (level == LevelRule) {
        RenumberRules(F_ApiGetId(MainSettingsDoc, element, ElemParent));
    }
}

// The new text for the level's current text, asked in the level's way.
std::string AskNewText(EditLevel level, const std::string& prompt, const std::string& current) {
    switch (level) {
        case LevelRule:
            // The current name carries its position, such as "2  Red"; the prompt offers the bare
            // color, which is also what the choices contain.
            return AskWithDropDown("Change Rule Color", "New color?", RuleColorOf(current), ChoicesFor(level));
        case LevelAttribute:
        case LevelValue:
            return AskWithDropDown("Edit item", prompt, current, ChoicesFor(level));
        default:
            return AskWithPrompt(prompt, current);
    }
}

void DeleteElement(EditLevel level, ObjectId element, const std::string& current) {
    if (element == 0) {
        return;
    }
    if (level == LevelValue) {
        RemoveListAttributeValue(MainSettingsDoc, element, ValuesAttribute, current);
        return;
    }
    // The parent has to be read before the element is deleted, since afterwards the id no longer
    // leads anywhere. Renumbering then closes the gap in the rule numbers.
    const ObjectId parent = F_ApiGetId(MainSettingsDoc, element, ElemParent);
    F_ApiDelete(MainSettingsDoc, element);
    if (level == LevelRule) {
        RenumberRules(parent);
    }
}

// After a delete the text box still names the category that is gone, and this puts an existing one
// in its place before the refresh.
void ShowFirstCategory() {
    const StringList names = CategoryNames();
    EditorCategory = names.items.empty() ? "" : names.items.front();
    SetItemText(SchemeEditorDialog, CategoryText, EditorCategory);
}

void AddCategory(ItemMode mode, ObjectId current, const std::string& name) {
    // A copy takes its containers and schemes along with it, so nothing needs to be created below
    // it.
    if (mode == ItemMode::Copy) {
        CopyElementToEnd(MainSettingsDoc, current, CategoriesElement(), name);
        return;
    }
    const ObjectId category = NewNamedElementAtEnd(MainSettingsDoc, CategoriesElement(), "SchemeCategory", name);
    // A new category needs these three containers from the start: FindEditedElement looks for one
    // of them by tag, and without it a scheme would have no parent to be added to.
    for (const char* container : {"FilterSchemes", "ColoringSchemes", "ValidationSchemes"}) {
        NewNamedElementAtEnd(MainSettingsDoc, category, container, "");
    }
}

// Double clicks on a list rename its selected entry; every event of a list
// then shows the lists below it for the new selection.
void OnListEvent(EditLevel level, const char* prompt) {
    // The rename comes first, so the refresh below shows its result.
    if (F_ApiGetInt(0, SchemeEditorDialog, DialogIsDoubleClick) == 1) {
        RenameItem(level, prompt);
    }
    // Lists above and at the level keep their selection, while those below start again at their
    // first entry, since they now belong to another parent. An event in the rule list gives
    // (KeepSelection, KeepSelection, 0, 0).
    RefreshSchemeEditor(KeepSelection, level >= LevelRule ? KeepSelection : 0,
                        level >= LevelAttribute ? KeepSelection : 0, level >= LevelValue ? KeepSelection : 0);
}

// A moved rule's name takes its new position. The scheme shown is the one
// that holds it; reading the rule's parent through the moved element instead
// makes GCC's -Wdangling-pointer stop a Release build.
void MoveSchemeEditorItem(EditLevel level, int direction) {
    ObjectId moved = 0;
    // FindEditedElement is passed along so that MoveItem can look up the element itself.
    if (MoveItem(SchemeEditorDialog, InfoOf(level).list, level, direction, FindEditedElement, &moved) == 0) {
        return;
    }
    if (level == LevelRule) {
        RenumberRules(FindEditedElement(LevelScheme));
    }
    // After renumbering, the rule list still shows the old names, and a lookup by the selected
    // text would miss the rule. The refill repairs that, and since the selection is carried as an
    // index, the moved entry stays selected.
    RefreshSchemeEditor(KeepSelection, KeepSelection, KeepSelection, KeepSelection);
}

// A pop-up's title entry is no choice: picking it puts back what its text
// box showed and changes nothing else.
void ChooseCategory() {
    if (PopupTitlePicked(SchemeEditorDialog, CategoryPopup) == 1) {
        SetItemText(SchemeEditorDialog, CategoryText, EditorCategory);
        return;
    }
    EditorCategory = GetItemText(SchemeEditorDialog, CategoryText);
    RefreshSchemeEditor(0, 0, 0, 0);
}

void ChooseSchemeType() {
    if (PopupTitlePicked(SchemeEditorDialog, SchemeTypePopup) == 1) {
        SetItemText(SchemeEditorDialog, SchemeTypeText, EditorSchemeType);
        return;
    }
    // EditorSchemeType is updated within the refresh, so until then it holds the earlier type that
    // the branch above puts back. All selections restart at 0 because the lists now come from
    // another container.
    RefreshSchemeEditor(0, 0, 0, 0);
}

void ChooseStyle() {
    if (PopupTitlePicked(SchemeEditorDialog, StylePopup) == 1) {
        // No variable keeps the last style, so the rule's stored options are shown again instead.
        ShowRuleOptions(FindEditedElement(LevelRule));
        return;
    }
    SaveRuleOptions();
}

// Maps items to actions for HandleEditorEvent; the OK and Cancel buttons are passed to it
// separately and have no row. The lambdas capture nothing, which lets them convert to the plain
// function pointers of EditorEvent.
const EditorEvent SchemeEditorEvents[] = {
    {SchemeListItem, [] { OnListEvent(LevelScheme, "New scheme name?"); }},
    {RuleListItem, [] { OnListEvent(LevelRule, "New rule name (color)?"); }},
    {AttributeListItem, [] { OnListEvent(LevelAttribute, "Revised attribute name?"); }},
    {ValueListItem, [] { OnListEvent(LevelValue, "Revised value?"); }},
    {SchemeTypePopup, ChooseSchemeType},
    {CategoryText, [] { RefreshSchemeEditor(0, 0, 0, 0); }},
    {CategoryPopup, ChooseCategory},
    {NewCategoryButton, [] { NewOrCopyCategory(ItemMode::New); }},
    {CopyCategoryButton, [] { NewOrCopyCategory(ItemMode::Copy); }},
    {RenameCategoryButton, [] { RenameItem(LevelCategory, "New category name?"); }},
    {DeleteCategoryButton, [] { DeleteItem(LevelCategory); }},
    {NewSchemeButton, [] { NewOrCopyItem(LevelScheme, "New scheme name?", ItemMode::New); }},
    {CopySchemeButton, [] { NewOrCopyItem(LevelScheme, "New scheme name?", ItemMode::Copy); }},
    {RenameSchemeButton, [] { RenameItem(LevelScheme, "New scheme name?"); }},
    {DeleteSchemeButton, [] { DeleteItem(LevelScheme); }},
    {OptionsButton, [] { OpenSchemeOptions(); }},
    {SchemeUpButton, [] { MoveSchemeEditorItem(LevelScheme, MoveUp); }},
    {SchemeDownButton, [] { MoveSchemeEditorItem(LevelScheme, MoveDown); }},
    {StylePopup, ChooseStyle},
    {MatchAllBox, [] { SaveRuleOptions(); }},
    {OverrideBox, [] { SaveRuleOptions(); }},
    {AddRuleButton, [] { NewOrCopyItem(LevelRule, "New rule name (color)?", ItemMode::New); }},
    {EditRuleButton, [] { RenameItem(LevelRule, "New rule name (color)?"); }},
    {RemoveRuleButton, [] { DeleteItem(LevelRule); }},
    {RuleUpButton, [] { MoveSchemeEditorItem(LevelRule, MoveUp); }},
    {RuleDownButton, [] { MoveSchemeEditorItem(LevelRule, MoveDown); }},
    {AddAttributeButton, [] { NewOrCopyItem(LevelAttribute, "New attribute name?", ItemMode::New); }},
    {EditAttributeButton, [] { RenameItem(LevelAttribute, "Revised attribute name?"); }},
    {RemoveAttributeButton, [] { DeleteItem(LevelAttribute); }},
    {AttributeUpButton, [] { MoveSchemeEditorItem(LevelAttribute, MoveUp); }},
    {AttributeDownButton, [] { MoveSchemeEditorItem(LevelAttribute, MoveDown); }},
    {AddValueButton, [] { NewOrCopyItem(LevelValue, "New value?", ItemMode::New); }},
    {EditValueButton, [] { RenameItem(LevelValue, "Revised value?"); }},
    {RemoveValueButton, [] { DeleteItem(LevelValue); }},
    {ValueUpButton, [] { MoveSchemeEditorItem(LevelValue, MoveUp); }},
    {ValueDownButton, [] { MoveSchemeEditorItem(LevelValue, MoveDown); }},
};

}  // namespace

void OpenSchemeEditor() {
    // One editor at a time: a second would edit the same document.
    if (SchemeEditorDialog != 0) {
        F_ApiModelessDialog(SchemeEditorDialogNumber, SchemeEditorDialog);
        return;
    }
    int opensDocument = 0;
    SchemeEditorDialog = OpenEditorDialog(SchemeEditorResource, &opensDocument);
    if (SchemeEditorDialog == 0) {
        return;
    }
    // Set after the dialog has opened, so a failed opening leaves no hold behind.
    MainSettingsEditorHold = 1;
    InitSchemeEditor();
    RefreshSchemeEditor(0, 0, 0, 0);
    F_ApiModelessDialog(SchemeEditorDialogNumber, SchemeEditorDialog);
}

// Prepares what a refresh does not fill: the type and style pop-ups, and the texts remembered from
// the last use. It must run before the first refresh, which reads both text boxes and corrects a
// category or type that does not exist.
void InitSchemeEditor() {
    if (IsEmptyOrError(EditorCategory) == 0 && StrEqualNoCase(EditorCategory, "<none>") == 0) {
        SetItemText(SchemeEditorDialog, CategoryText, EditorCategory);
    }
    SetPopupLabels(SchemeEditorDialog, SchemeTypePopup, SchemeTypes, PopupTitle);
    SetItemText(SchemeEditorDialog, SchemeTypeText, EditorSchemeType);
    SetPopupLabels(SchemeEditorDialog, StylePopup, StylePopupEntries, PopupTitle);
}

void RefreshSchemeEditor(int scheme, int rule, int attribute, int value) {
    // All four selections are resolved before anything is refilled, because filling a list
    // replaces its selection and KeepSelection would then read the wrong index.
    scheme = ResolveSelection(SchemeListItem, scheme);
    rule = ResolveSelection(RuleListItem, rule);
    attribute = ResolveSelection(AttributeListItem, attribute);
    value = ResolveSelection(ValueListItem, value);
    ReadSchemeType();
    SetItemLabel(SchemeEditorDialog, AttributesLabel, "Attributes to evaluate:");
    SetItemLabel(SchemeEditorDialog, ValuesLabel, "Values to match:");
    ShowCategories();
    // This selection must be in place before the lines below run: FindEditedElement finds the
    // scheme by the text selected in this list, and the rule in turn by the next one.
    const int s = FillList(SchemeListItem, ChildNames(FindEditedElement(LevelContainer)), scheme);
    const int coloring = IsColoring();
    // Rules are listed for a selected coloring scheme; in any other case the rule list is emptied,
    // with nothing selected.
    const int hasRules = coloring == 1 && s >= 0 ? 1 : 0;
    FillList(RuleListItem, hasRules == 1 ? ChildNames(FindEditedElement(LevelScheme)) : StringList{},
             hasRules == 1 ? rule : -1);
    // The rule selected just above, or the scheme when the type has no rules; 0 leaves both lists
    // below empty.
    const ObjectId holder = FindEditedElement(AttributeHolderLevel());
    if (coloring == 1 && holder != 0) {
        ShowRuleOptions(holder);
    }
    const int a = FillList(AttributeListItem, ChildNames(holder), attribute);
    // The attribute is taken by position and not by name, as a holder may have two attributes of
    // the same name.
    FillList(ValueListItem, a >= 0 ? AttributeValues(ChildAt(MainSettingsDoc, holder, a)) : StringList{}, value);
    // Comes last because it enables items by the selections that the fills above have made.
    UpdateSchemeEditorItems();
}

// Each group of items depends on a selection: edit and move buttons need an entry in their own
// list, while an add button needs the entry that will hold the new item. The ranges do not
// overlap, so their order is free.
void UpdateSchemeEditorItems() {
    const int s = GetSelectedIndex(SchemeEditorDialog, SchemeListItem);
    const int r = GetSelectedIndex(SchemeEditorDialog, RuleListItem);
    const int a = GetSelectedIndex(SchemeEditorDialog, AttributeListItem);
    const int v = GetSelectedIndex(SchemeEditorDialog, ValueListItem);
    const bool coloring = IsColoring() == 1;
    SetItemsEnabled(EditValueButton, ValueDownButton, v >= 0);
    // Runs from 42 to 48 and so also covers the values label and the button that adds a value,
    // which need an attribute but no value.
    SetItemsEnabled(EditAttributeButton, AddValueButton, a >= 0);
    SetItemsEnabled(AttributesLabel, AddAttributeButton, (coloring && r >= 0) || (!coloring && s >= 0));
    if (!coloring || s < 0) {
        SetItemsEnabled(RulesLabel, RemoveRuleButton, false);
    } else {
        SetItemsEnabled(RulesLabel, RuleListItem, true);
        // Number 35 lies between two ranges that need a selected rule, yet adding a rule needs
        // just a scheme, so it is set by itself.
        SetItemsEnabled(AddRuleButton, AddRuleButton, true);
        SetItemsEnabled(RuleUpButton, OverrideSecondLine, r >= 0);
        SetItemsEnabled(EditRuleButton, RemoveRuleButton, r >= 0);
    }
    // Starts at 15, leaving the New button at 14 untouched, so the first scheme can be added to an
    // empty list.
    SetItemsEnabled(CopySchemeButton, SchemeDownButton, s >= 0);
}

// Walks down from the category and stops at the level asked for, or gives 0 as soon as a step
// finds nothing. For LevelValue it gives the attribute element, since a value has no element of
// its own.
ObjectId FindEditedElement(EditLevel level) {
    if (MainSettingsDoc == 0) {
        return 0;
    }
    const ObjectId category = FindSettingsElement(MainSettingsDoc, 0, "SchemeCategory", NameAttribute,
                                                  GetItemText(SchemeEditorDialog, CategoryText), "Main");
    if (level == LevelCategory || category == 0) {
        return category;
    }
    // The type "Coloring" gives the tag ColoringSchemes; the search is limited to the category
    // found above.
    const std::string containerTag = GetItemText(SchemeEditorDialog, SchemeTypeText) + "Schemes";
    const ObjectId container = FindSettingsElement(MainSettingsDoc, category, containerTag, "*", "*", "Main");
    if (level == LevelContainer || container == 0) {
        return container;
    }
    const ObjectId scheme = FindNamedBelow(container, "Scheme", SelectedText(SchemeListItem));
    if (level == LevelScheme || scheme == 0) {
        return scheme;
    }
    const int coloring = IsColoring();
    if (level == LevelRule && coloring == 0) {
        return 0;
    }
    // Looking a rule up by name works because its position is part of the name: two red rules are
    // "1  Red" and "2  Red". This relies on RenumberRules having run after each change and on the
    // list showing the current names.
    const ObjectId rule = coloring == 1 ? FindNamedBelow(scheme, "Rule", SelectedText(RuleListItem)) : 0;
    if (level == LevelRule) {
        return rule;
    }
    const ObjectId holder = coloring == 1 ? rule : scheme;
    // Attribute names may repeat within a holder, so the list index decides and not the name.
    return ChildAt(MainSettingsDoc, holder, GetSelectedIndex(SchemeEditorDialog, AttributeListItem));
}

void NewOrCopyItem(EditLevel level, const std::string& prompt, ItemMode mode) {
    if (MainSettingsMissing() == 1) {
        return;
    }
    const LevelInfo& info = InfoOf(level);
    const std::string selected = SelectedText(info.list);
    if (mode == ItemMode::Copy && selected.empty()) {
        return;
    }
    const StringList choices = ChoicesFor(level);
    // A copy suggests the selected name with "_COPY" added. Otherwise the first choice is
    // suggested, which for a rule is "<refresh EDD>", and a level without choices, such as a
    // scheme, gets "{new item}".
    const std::string defaultAnswer = mode == ItemMode::Copy ? selected + "_COPY"
                                      : choices.items.empty() ? "{new item}"
                                                              : choices.items.front();
    const std::string answer = AskWithDropDown(std::string("New ") + info.tagWord, prompt, defaultAnswer, choices);
    if (answer.empty()) {
        return;
    }
    if (FindStringInList(UniqueAmong(level), answer, 1) >= 0) {
        ShowMessage("The item you entered already exists.");
        return;
    }
    StringList entries;
    GetItemLabels(SchemeEditorDialog, info.list, &entries);
    AddItemUnder(level, mode, FindEditedElement(ParentLevel(level)), answer);
    // The count taken before the addition is the index of an entry appended at the end: 3 entries
    // have indexes 0 to 2, and the new one gets 3. If nothing was added, FillList clamps the
    // request to 2.
    RefreshSelecting(level, CountOf(entries));
}

void RenameItem(EditLevel level, const std::string& prompt) {
    if (MainSettingsMissing() == 1) {
        return;
    }
    const std::string current = CurrentText(level);
    if (current.empty()) {
        return;
    }
    const std::string text = AskNewText(level, prompt, current);
    // A rule's current text includes its number while the answer is a bare color, so choosing the
    // same color again passes this test and writes the same name back.
    if (text.empty() || text == current) {
        return;
    }
    if (FindStringInList(UniqueAmong(level), text, 1) >= 0) {
        ShowMessage("The name you entered already exists. Please choose another.");
        return;
    }
    // The element is found through the old name still on screen, so this must come before the text
    // box is changed below.
    const ObjectId element = FindEditedElement(level);
    if (level == LevelCategory) {
        SetAttributeValue(MainSettingsDoc, element, NameAttribute, text);
        // The variable and the text box have to follow the rename; otherwise the refresh would no
        // longer find the shown name and would switch to the first category.
        EditorCategory = text;
        SetItemText(SchemeEditorDialog, CategoryText, text);
    } else {
        RenameElement(level, element, text);
    }
    RefreshKeepingAll();
}

void DeleteItem(EditLevel level) {
    if (MainSettingsMissing() == 1) {
        return;
    }
    if (level == LevelCategory && CountOf(CategoryNames()) < 2) {
        ShowMessage("You are attempting to delete the last category, which is not permitted. At least one category "
                    "must exist.");
        return;
    }
    // The selections are read before the delete and reused as they are: deleting index 1 of 3
    // selects the entry that moves up into index 1, and deleting the last one is clamped to the
    // new last.
    const int s = GetSelectedIndex(SchemeEditorDialog, SchemeListItem);
    const int r = GetSelectedIndex(SchemeEditorDialog, RuleListItem);
    const int a = GetSelectedIndex(SchemeEditorDialog, AttributeListItem);
    const int v = GetSelectedIndex(SchemeEditorDialog, ValueListItem);
    const std::string current = CurrentText(level);
    if (current.empty()) {
        return;
    }
    // The comparison relies on the order of EditLevel: categories, schemes and rules, which hold
    // other items, ask first, while attributes and values are deleted at once.
    if (level <= LevelRule && AskYesNo(std::string("Are you sure you want to delete the ") + InfoOf(level).questionWord +
                                       " \"" + current + "\"?") != 1) {
        return;
    }
    DeleteElement(level, FindEditedElement(level), current);
    if (level == LevelCategory) {
        ShowFirstCategory();
    }
    RefreshSchemeEditor(s, r, a, v);
}

void NewOrCopyCategory(ItemMode mode) {
    if (MainSettingsMissing() == 1) {
        return;
    }
    const std::string shown = GetItemText(SchemeEditorDialog, CategoryText);
    const std::string name = AskWithPrompt("New category name?", mode == ItemMode::Copy ? shown + "_COPY"
                                                                                        : "{new category}");
    if (name.empty()) {
        return;
    }
    if (FindStringInList(CategoryNames(), name, 1) >= 0) {
        ShowMessage("The category name you entered already exists. Please choose another.");
        return;
    }
    // The category to copy is found by the name on screen, so this has to happen before the text
    // box receives the new name.
    AddCategory(mode, FindNamedBelow(CategoriesElement(), "SchemeCategory", shown), name);
    EditorCategory = name;
    SetItemText(SchemeEditorDialog, CategoryText, name);
    RefreshSchemeEditor(0, 0, 0, 0);
}

// Writes all three options whichever of them changed. Without a selected rule, or with no document
// open, the lookup gives 0 and nothing is written.
void SaveRuleOptions() {
    const ObjectId rule = FindEditedElement(LevelRule);
    if (rule == 0) {
        return;
    }
    SetAttributeInt(MainSettingsDoc, rule, "Style", StyleCodeFromName(GetItemText(SchemeEditorDialog, StyleText)));
    SetAttributeInt(MainSettingsDoc, rule, "MatchAll", IsItemOn(SchemeEditorDialog, MatchAllBox));
    SetAttributeInt(MainSettingsDoc, rule, "Override", IsItemOn(SchemeEditorDialog, OverrideBox));
}

// Rewrites each rule's name as its position, a gap and its color, which keeps names unique within
// the scheme even when colors repeat. It must follow every add, rename, move or delete of a rule,
// and the dialog's rule list must then be refilled.
void RenumberRules(ObjectId scheme) {
    if (scheme == 0) {
        ReportMainSettingsReadError("rule names");
        return;
    }
    int position = 1;
    // Each child of the scheme counts as a rule here, so the numbers follow the order of the
    // children.
    for (ObjectId rule = F_ApiGetId(MainSettingsDoc, scheme, ElemFirstChild); rule != 0;
         rule = F_ApiGetId(MainSettingsDoc, rule, ElemNextSibling), ++position) {
        std::string name;
        GetAttributeValue(MainSettingsDoc, rule, NameAttribute, &name);
        // Keeps the colors aligned: "9  Red" and "10 Red" both have a prefix of three characters.
        const std::string gap = position <= 9 ? "  " : " ";
        SetAttributeValue(MainSettingsDoc, rule, NameAttribute, std::to_string(position) + gap + RuleColorOf(name));
    }
}

void GetColorChoices(StringList* choices) {
    choices->items.clear();
    const ObjectId colorList = FindSettingsElement(MainSettingsDoc, 0, "ColorList", "*", "*", "Main");
    if (colorList != 0) {
        GetAttributeValues(MainSettingsDoc, colorList, "Names", -1, choices, 0);
    }
    // Both special entries are offered even when the document has no color list. The final order
    // is "<refresh EDD>", "<skip>", then the colors.
    PrependString(choices, "<skip>");
    PrependString(choices, "<refresh EDD>");
}

void OpenSchemeOptions() {
    const ObjectId dialog = F_ApiOpenResource(KindDialogResource, SchemeOptionsResource);
    if (dialog == 0) {
        ReportDialogError();
        return;
    }
    const ObjectId scheme = FindEditedElement(LevelScheme);
    if (scheme == 0) {
        // The dialog resource is already open at this point and has to be closed again before
        // leaving.
        F_ApiClose(dialog, 0);
        ShowMessage("An error occurred while attempting to read the main settings document. Please contact Corvane.");
        return;
    }
    for (const SchemeOption& option : SchemeOptions) {
        std::string value;
        GetAttributeValue(MainSettingsDoc, scheme, option.attribute, &value);
        // "True" in any letter case ticks the box; other texts leave it unticked.
        SetCheckBox(dialog, option.checkBox, StrEqualNoCase(value, "True"));
    }
    std::string comment;
    GetAttributeValue(MainSettingsDoc, scheme, "Comment", &comment);
    SetItemText(dialog, CommentText, IsEmptyOrError(comment) == 1 ? "" : comment);
    SetDialogTitle(dialog, "Advanced Options:  " + SelectedText(SchemeListItem));
    // The event handler reads the boxes through this variable, so it is set before the modal run
    // and cleared when the run returns.
    SchemeOptionsDialog = dialog;
    F_ApiModalDialog(SchemeOptionsDialogNumber, dialog);
    SchemeOptionsDialog = 0;
}

// Called from the options dialog's OK event, while that dialog is still open. The scheme is looked
// up again from the editor's selection, which the modal dialog keeps from changing meanwhile.
void SaveSchemeOptions() {
    const ObjectId scheme = FindEditedElement(LevelScheme);
    if (scheme == 0) {
        return;
    }
    for (const SchemeOption& option : SchemeOptions) {
        SetAttributeValue(MainSettingsDoc, scheme, option.attribute,
                          IsItemOn(SchemeOptionsDialog, option.checkBox) == 1 ? "True" : "False");
    }
    SetAttributeValue(MainSettingsDoc, scheme, "Comment", GetItemText(SchemeOptionsDialog, CommentText));
}

// The code is the index in StyleNames and is what the document stores, so reordering that table
// would change the meaning of saved rules. "Underline" gives 3 although the pop-up lists it
// second; an unknown name gives 0, "None".
int StyleCodeFromName(const std::string& name) {
    for (int code = 0; code < static_cast<int>(std::size(StyleNames)); ++code) {
        if (name == StyleNames[code]) {
            return code;
        }
    }
    return 0;
}

std::string StyleNameFromCode(int code) {
    // Codes 0 to 7 have names; a stored code outside that range, such as -1 or 8, is shown as
    // "None".
    return code >= 0 && code < static_cast<int>(std::size(StyleNames)) ? StyleNames[code] : StyleNames[0];
}

int HandleSchemeEditorEvent(int itemNumber, int /*modifiers*/) {
    return HandleEditorEvent(EditorKind::SchemeEditor, itemNumber, OKButton, CancelButton, SchemeEditorEvents);
}

// Every event lets the dialog close, but just the OK button stores the options first, so leaving
// in another way keeps the scheme as it was.
int HandleSchemeOptionsEvent(int itemNumber, int /*modifiers*/) {
    if (itemNumber == OptionsOKButton) {
        SaveSchemeOptions();
    }
    return DialogMayClose;
}
