/*
 * Lets the user pick the active category and scheme for coloring or validation, then loads the
 * choice. One dialog serves both kinds: the action code selects a table row, and the row's
 * SchemeKind supplies the captions, the container tag, the globals to change and the loader. While
 * the dialog is up, item events come in through HandleTwoDropDownEvent, which refills the scheme
 * list when the category changes. The settings document has to stay open from the first list read
 * until the chosen scheme is loaded.
 */
#include "plugin/schemes/set_active_scheme_dialog.h"

#include <cstddef>

#include "host/api.h"
#include "plugin/kit/dialog_items.h"
#include "plugin/kit/dialog_kit.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/action_codes.h"
#include "plugin/services/messages.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_strings.h"

// ResetSetActiveSchemeDialog turns both flags on; after that, each confirmed dialog stores the
// state of its check box here.
int AskSchemeBeforeColoring;
int AskSchemeBeforeValidation;

namespace {

ObjectId SchemeCategoriesElement() {
    return FindSettingsElement(MainSettingsDoc, 0, "SchemeCategories", "*", "*", "Main");
}

}  // namespace

StringList CategoryNames() {
    StringList names;
    GetChildAttributeValues(MainSettingsDoc, SchemeCategoriesElement(), "Name", &names);
    return names;
}

// Without such a category the container is looked for in the whole main flow.
StringList SchemeNamesInCategory(const std::string& category, const std::string& containerTag) {
    const ObjectId categoryElement =
        FindSettingsElement(MainSettingsDoc, SchemeCategoriesElement(), "SchemeCategory", "Name", category, "Main");
    const ObjectId container = FindSettingsElement(MainSettingsDoc, categoryElement, containerTag, "*", "*", "Main");
    StringList names;
    if (container != 0) {
        GetChildAttributeValues(MainSettingsDoc, container, "Name", &names);
    }
    return names;
}

std::string FirstNameOrNone(const StringList& names) {
    return names.items.empty() ? std::string(NoSchemeName) : names.items.front();
}

namespace {

const char* const CategoryCaption = "Scheme category";

// What the dialog shows and changes for coloring or for validation.
struct SchemeKind {
    // Also the key by which KindOfCaption recognises the kind while the dialog is open, so the two
    // kinds need different captions.
    const char* caption;
    const char* container;
    const char* checkCaption;
    // Pointers to the kind's globals, so that the shared code reads and changes the right pair.
    std::string* activeScheme;
    int* askFlag;
    int (*load)(const std::string& category, const std::string& scheme, int showErrors);
};

const SchemeKind ColoringKind = {"Coloring scheme", "ColoringSchemes", "Show this dialog before coloring actions",
                                 &ActiveColoringSchemeName, &AskSchemeBeforeColoring, LoadColoringScheme};
const SchemeKind ValidationKind = {"Validation scheme", "ValidationSchemes",
                                   "Show this dialog before validation actions", &ActiveValidationSchemeName,
                                   &AskSchemeBeforeValidation, LoadValidationScheme};

struct ActionDialog {
    int action;
    const char* title;
    const SchemeKind* kind;
};

// An action without a row here gets no dialog, and ShowSetActiveSchemeDialog returns 0 for it.
const ActionDialog ActionDialogs[] = {
    {ActColorDoc, "Color Document", &ColoringKind},
    {ActColorBook, "Color Book", &ColoringKind},
    {ActSetColoringScheme, "Set Active Coloring Scheme", &ColoringKind},
    {ActValidateDoc, "Validate Document", &ValidationKind},
    {ActValidateBook, "Validate Book", &ValidationKind},
    {ActSetValidationScheme, "Set Active Validation Scheme", &ValidationKind},
};

const ActionDialog* FindActionDialog(int action) {
    for (const ActionDialog& dialog : ActionDialogs) {
        if (dialog.action == action) {
            return &dialog;
        }
    }
    return nullptr;
}

// The kind whose caption item 4 shows; null for any other caption.
const SchemeKind* KindOfCaption(const std::string& caption) {
    // Compares the text and not the pointers, since the caption comes back from the dialog as a
    // string.
    for (const SchemeKind* kind : {&ColoringKind, &ValidationKind}) {
        if (caption == kind->caption) {
            return kind;
        }
    }
    return nullptr;
}

// The names of the kind's schemes in that category.
StringList SchemeNames(const std::string& category, const SchemeKind& kind) {
    return SchemeNamesInCategory(category, kind.container);
}

// The active category when it still exists, else the first one.
std::string ShownCategory(const StringList& categories) {
    return FindStringInList(categories, ActiveCategory, 1) >= 0 ? ActiveCategory : FirstNameOrNone(categories);
}

// An index past the end of the results gives an empty string, which the loaders then reject.
std::string ResultEntry(std::size_t index) {
    return index < DialogResultList.items.size() ? DialogResultList.items[index] : std::string();
}

// The confirmed choice becomes active and its scheme is loaded.
int ApplyConfirmedChoice(const SchemeKind& kind) {
    ActiveCategory = ResultEntry(0);
    *kind.activeScheme = ResultEntry(1);
    *kind.askFlag = DialogCheckState;
    return kind.load(ActiveCategory, *kind.activeScheme, 1);
}

}  // namespace

// Makes the dialog appear before coloring and validation actions until the user clears the check
// box.
void ResetSetActiveSchemeDialog() {
    AskSchemeBeforeColoring = 1;
    AskSchemeBeforeValidation = 1;
}

int ShowSetActiveSchemeDialog(int action) {
    const ActionDialog* dialog = FindActionDialog(action);
    if (dialog == nullptr) {
        return 0;
    }
    // A main settings document that someone else holds open (the scheme
    // editor's, with its unsaved changes) is read but left open.
    const int opensDocument = MainSettingsDoc == 0 ? 1 : 0;
    // Remembers who opened the document: only a copy opened here is closed again below.
    if (opensDocument == 1) {
        MainSettingsDoc = OpenLocalCopyDoc();
    }
    if (MainSettingsDoc == 0) {
        ReportMainSettingsOpenError();
        // Raises the shared cancel flag as well, since the 0 returned here looks the same as an
        // unknown action or a dismissed dialog.
        CancelFlag = 1;
        return 0;
    }
    const SchemeKind& kind = *dialog->kind;
    const StringList categories = CategoryNames();
    const std::string category = ShownCategory(categories);
    const int shown = ShowTwoDropDownDialog(DialogShow::OpenModal, dialog->title, CategoryCaption, category, categories, kind.caption,
                                            *kind.activeScheme, SchemeNames(category, kind), *kind.askFlag,
                                            kind.checkCaption, "");
    // Runs the loader only after a confirmed dialog and passes on its code: 1 for a loaded scheme,
    // 2 or 3 for a failed one. A cancelled dialog gives 0.
    const int result = shown == 1 && DialogConfirmed == 1 ? ApplyConfirmedChoice(kind) : 0;
    // Released only now, because ApplyConfirmedChoice reads the category and scheme out of this
    // list.
    FreeStringList(&DialogResultList);
    // Comes after the load, which reads through MainSettingsDoc.
    if (opensDocument == 1) {
        CloseMainSettingsDoc();
    }
    return result;
}

void RefreshSchemeList() {
    // Nothing else tells this function which kind is on show, so it reads the second caption back
    // from the dialog. Under any other caption it leaves the items alone.
    const SchemeKind* kind = KindOfCaption(GetItemLabel(TwoDropDownDialog, TwoDropDownSecondCaption));
    if (kind == nullptr) {
        return;
    }
    const StringList names = SchemeNames(GetItemText(TwoDropDownDialog, TwoDropDownFirstText), *kind);
    if (FindStringInList(names, GetItemText(TwoDropDownDialog, TwoDropDownSecondText), 1) < 0) {
        SetItemText(TwoDropDownDialog, TwoDropDownSecondText, FirstNameOrNone(names));
    }
    SetPopupLabels(TwoDropDownDialog, TwoDropDownSecondPopup, names, PopupSpaceEntry);
}

int HandleTwoDropDownEvent(int itemNumber, int /*modifiers*/) {
    switch (itemNumber) {
        case TwoDropDownFirstPopup:
            // The category has changed, so the scheme list is rebuilt from it and the dialog stays
            // up for the second choice.
            RefreshSchemeList();
            return DialogStaysOpen;
        case TwoDropDownOKButton:
            TwoDropDownOK();
            return DialogMayClose;
        case TwoDropDownCancelButton:
        // Closing the window counts as Cancel.
        case DialogClosingItem:
            TwoDropDownCancel();
            return DialogMayClose;
        // Other items need no work here, the scheme popup and the check box among them.
        default:
            return DialogMayClose;
    }
}
