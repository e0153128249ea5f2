/*
 * Collects the choices for a filter in a modal dialog and then starts the filter. FilterCommand
 * picks the active book or document, opens the settings document, fills the dialog and waits in
 * F_ApiModalDialog, while HandleFilterDialogEvent answers the clicks. The scheme, category and
 * check box choices are taken over from the dialog items only when AcceptFilterDialog succeeds,
 * whereas the output folder is stored as soon as it is chosen. DialogConfirmed carries the outcome
 * back to FilterCommand, which calls RunFilter when it is 1. A settings document opened here is
 * closed again before the filter runs.
 */
#include "plugin/filtering/filter_dialog.h"

#include "host/api.h"
#include "host/codes.h"
#include "plugin/filtering/book_transport.h"
#include "plugin/filtering/filter_run.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/kit/dialog_items.h"
#include "plugin/kit/dialog_kit.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/services/action_codes.h"
#include "plugin/services/messages.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_strings.h"

// The handle that the dialog functions here read and write through; FilterCommand sets it before
// the first of them runs and puts it back to 0 when the dialog has ended.
ObjectId FilterDialog;

namespace {

// Whether the dialog opened the main settings document itself; one that
// another user of it holds open (with its unsaved changes) is read but left
// open.
int FilterDialogOwnsSettings;

const char* const FilterDialogResource = "zol_Dialog_Filter";
const char* const FilterSchemesContainer = "FilterSchemes";
constexpr int ShownFileLength = 33;
constexpr int ShownFolderLength = 30;
const int FolderItems[] = {FilterFolderBox, FilterFolderCaption, FilterFolderText, FilterFolderButton};

// Takes the text by value because the shortening works in place: the path in FilterState stays
// whole and only the label is cut.
std::string ShortenedFromStart(std::string text, int length) {
    ShortenWithEllipsis(&text, length, 1);
    return text;
}

// The active book or document for the mode; 0 after telling the user why
// there is none or why the book cannot be filtered.
ObjectId FileForMode(int mode) {
    // Any mode other than ActFilterBook is treated as a document filter.
    if (mode == ActFilterBook) {
        const ObjectId book = F_ApiGetId(0, 0, SessActiveBook);
        if (book == 0) {
            ShowMessage("No active book. Cannot continue.");
            return 0;
        }
        if (AllComponentsOpen(book) == 0) {
            ShowMessage("All files of the book must be open before filtering. Please open all chapter files and try "
                        "again.");
            return 0;
        }
        return book;
    }
    const ObjectId doc = F_ApiGetId(0, 0, SessActiveDoc);
    if (doc == 0) {
        ShowMessage("No active document. Cannot continue.");
    }
    return doc;
}

int OpenFilterSettings() {
    // Ownership is settled before the open, since afterwards MainSettingsDoc no longer tells who
    // opened it.
    FilterDialogOwnsSettings = MainSettingsDoc == 0 ? 1 : 0;
    if (FilterDialogOwnsSettings == 1) {
        MainSettingsDoc = OpenLocalCopyDoc();
    }
    if (MainSettingsDoc == 0) {
        // Nothing was opened, so the claim is dropped and a later CloseFilterSettings does
        // nothing.
        FilterDialogOwnsSettings = 0;
        ReportMainSettingsReadError("filter scheme information");
        return 0;
    }
    return 1;
}

// May be called repeatedly: the first call gives up ownership, so the one in FilterCommand after
// an accept or a cancel has no effect.
void CloseFilterSettings() {
    if (FilterDialogOwnsSettings == 1) {
        CloseMainSettingsDoc();
    }
    FilterDialogOwnsSettings = 0;
}

void SetFolderItemsEnabled(int enabled) {
    for (int item : FolderItems) {
        if (enabled == 1) {
            EnableItem(FilterDialog, item);
        } else {
            DisableItem(FilterDialog, item);
        }
    }
}

// Speaks up at the first click only; the flag then stays 1 until an accept reads the check box or
// FilterCommand starts over.
void ShowWorldPeaceMessage() {
    if (WorldPeaceFlag == 0) {
        WorldPeaceFlag = 1;
        ShowMessage("You never know.  It just might work.");
    }
}

void CancelFilterDialog() {
    DialogConfirmed = 0;
    CloseFilterSettings();
}

}  // namespace

// Forgets the dialog and the claim on the settings document without closing either.
void ResetFilterDialog() {
    FilterDialog = 0;
    FilterDialogOwnsSettings = 0;
}

void FilterCommand(int mode) {
    FilterState.FilterMode = mode;
    WorldPeaceFlag = 0;
    FilterState.FileToFilter = FileForMode(mode);
    // The file is tested first, so that without one the settings document is not opened at all.
    // Both calls have already told the user what failed.
    if (FilterState.FileToFilter == 0 || OpenFilterSettings() == 0) {
        return;
    }
    FilterDialog = F_ApiOpenResource(KindDialogResource, FilterDialogResource);
    if (FilterDialog == 0) {
        ShowMessage("Dialog box error.  Action will abort... please contact Corvane.");
        CloseFilterSettings();
        return;
    }
    // Cleared before the dialog runs, as a 1 left from an earlier confirmed dialog would start the
    // filter without a new confirmation.
    DialogConfirmed = 0;
    // Must come before the list refresh, which reads back the category and scheme texts that are
    // written here.
    InitFilterDialog();
    RefreshFilterSchemeList();
    F_ApiModalDialog(FilterDialogNumber, FilterDialog);
    FilterDialog = 0;
    // However the dialog went, the settings document it read goes with it.
    CloseFilterSettings();
    if (DialogConfirmed == 1) {
        RunFilter(Messages::Shown);
    }
    StatusClose();
}

void InitFilterDialog() {
    SetDialogTitle(FilterDialog, FilterState.FilterMode == ActFilterBook ? "Filter Book" : "Filter Document");
    SetItemLabel(FilterDialog, FilterFileText,
                 ShortenedFromStart(FullPathOf(FilterState.FileToFilter), ShownFileLength));
    // Entered unchecked; RefreshFilterSchemeList replaces it when the chosen category has no such
    // scheme.
    SetItemText(FilterDialog, FilterSchemeText, ActiveFilterSchemeName);
    const StringList categories = CategoryNames();
    SetPopupLabels(FilterDialog, FilterCategoryPopup, categories, PopupSpaceEntry);
    // Without any category there is nothing to choose; "<none>" then makes
    // the dialog refuse to filter.
    if (FindStringInList(categories, ActiveCategory, 1) < 0) {
        ActiveCategory = FirstNameOrNone(categories);
    }
    SetItemText(FilterDialog, FilterCategoryText, ActiveCategory);
    SetItemOn(FilterDialog,
              FilterState.FilterType == FilterTypeSourceFile ? FilterSourceFileRadio : FilterDuplicateFileRadio);
    SetCheckBox(FilterDialog, FilterRemoveColoringBox, FilterState.RemoveColoring);
    SetCheckBox(FilterDialog, FilterSaveFirstBox, FilterState.SaveFirst);
    SetCheckBox(FilterDialog, FilterWorldPeaceBox, WorldPeaceFlag);
}

void RefreshFilterSchemeList() {
    // The category comes from the dialog item, not from ActiveCategory, which does not follow the
    // popup until the dialog is accepted.
    const StringList names =
        SchemeNamesInCategory(GetItemText(FilterDialog, FilterCategoryText), FilterSchemesContainer);
    SetPopupLabels(FilterDialog, FilterSchemePopup, names, PopupSpaceEntry);
    // A scheme that the category also lists stays chosen. The search gives a negative number for a
    // miss, so a hit at index 0 counts as found.
    if (FindStringInList(names, GetItemText(FilterDialog, FilterSchemeText), 1) < 0) {
        SetItemText(FilterDialog, FilterSchemeText, FirstNameOrNone(names));
    }
    SetItemLabel(FilterDialog, FilterFolderText, ShortenedFromStart(FilterState.OutputFolder, ShownFolderLength));
    // Only a duplicate-file book filter writes into an output folder.
    SetFolderItemsEnabled(IsItemOn(FilterDialog, FilterSourceFileRadio) == 0 &&
                                  FilterState.FilterMode == ActFilterBook
                              ? 1
                              : 0);
}

void ChooseOutputFolder() {
    // NoSchemeName also stands for "no output folder yet"; the chooser then starts from the path
    // of the file to filter.
    const std::string start = StrEqualNoCase(FilterState.OutputFolder, NoSchemeName) == 1
                                  ? FullPathOf(FilterState.FileToFilter)
                                  : FilterState.OutputFolder;
    std::string folder;
    if (ChooseFolder("Select the folder for the filtered book", start, FolderEnd::WithSeparator, &folder) == 0 ||
        folder.empty()) {
        return;
    }
    // GetPathFolder keeps the last separator, "/books/a/" for "/books/a/x.book", which is why the
    // chooser was asked for a folder ending with one.
    if (folder == GetPathFolder(FilterState.FileToFilter, "")) {
        ShowMessage("You've chosen the same folder that the book currently resides in, which is not allowed. This "
                    "would cause the filtered version to overwrite your original files. Please choose another "
                    "folder.");
        return;
    }
    // Stored at once, so a later cancel of the dialog does not bring the former folder back.
    FilterState.OutputFolder = folder;
    RefreshFilterSchemeList();
}

int AcceptFilterDialog() {
    // Read before the checks because the folder test below depends on it; it stays stored even
    // when the dialog is then refused.
    FilterState.FilterType =
        IsItemOn(FilterDialog, FilterSourceFileRadio) == 1 ? FilterTypeSourceFile : FilterTypeDuplicateFile;
    // Only a book filtered into duplicates needs the folder: chapter copies are saved there, while
    // a single document's duplicate is opened untitled and unsaved.
    if (StrEqualNoCase(FilterState.OutputFolder, NoSchemeName) == 1 && FilterState.FilterMode == ActFilterBook &&
        FilterState.FilterType == FilterTypeDuplicateFile) {
        ShowMessage("You are attempting to perform a \"duplicate file\" book filter, but have not specified an "
                    "output folder. A valid output folder is required.");
        return 0;
    }
    const std::string category = GetItemText(FilterDialog, FilterCategoryText);
    const std::string scheme = GetItemText(FilterDialog, FilterSchemeText);
    // Has to happen while the settings document is still open. The active names change only after
    // it succeeds, so a mistyped scheme leaves the former ones in force.
    if (LoadFilterScheme(category, scheme, 1) != 1) {
        ShowMessage("Something went wrong trying to process your category and scheme entries from the dialog box. "
                    "Make sure you didn't accidentally type something in manually that was invalid.\n\nIf this "
                    "problem persists, please seek some technical support.");
        return 0;
    }
    ActiveFilterSchemeName = scheme;
    ActiveCategory = category;
    FilterState.RemoveColoring = IsItemOn(FilterDialog, FilterRemoveColoringBox);
    FilterState.SaveFirst = IsItemOn(FilterDialog, FilterSaveFirstBox);
    WorldPeaceFlag = IsItemOn(FilterDialog, FilterWorldPeaceBox);
    CloseFilterSettings();
    return 1;
}

// Returns 1 with a non-empty folder, or 0 with an empty one, whatever the string held before.
int ChooseFolder(const std::string& title, const std::string& startFolder, FolderEnd end, std::string* folder) {
    folder->clear();
    // A result other than 0 means that no folder was chosen; an empty name counts the same.
    if (F_ApiChooseFile(folder, title, startFolder, "", ChooseModeFolder, "") != 0 || folder->empty()) {
        folder->clear();
        return 0;
    }
    // A chooser that already ends the folder with a separator gets no second
    // one, so that the folder still compares equal to the same folder.
    if (end == FolderEnd::WithSeparator && folder->back() != '/' && folder->back() != '\\') {
        folder->push_back('/');
    }
    return 1;
}

int HandleFilterDialogEvent(int itemNumber, int /*modifiers*/) {
    switch (itemNumber) {
        // The category decides which schemes are listed and the radio buttons decide whether the
        // folder items are enabled, so one refresh serves all three.
        case FilterCategoryPopup:
        case FilterSourceFileRadio:
        case FilterDuplicateFileRadio:
            RefreshFilterSchemeList();
            return DialogStaysOpen;
        case FilterFolderButton:
            ChooseOutputFolder();
            return DialogStaysOpen;
        case FilterWorldPeaceBox:
            ShowWorldPeaceMessage();
            return DialogStaysOpen;
        case FilterButton:
            // Raised before the entries are checked. After a refusal it stays 1 while the dialog
            // remains open, and CancelFilterDialog is what lowers it again.
            DialogConfirmed = 1;
            return AcceptFilterDialog() == 1 ? DialogMayClose : DialogStaysOpen;
        case FilterCancelButton:
        // Closing the window counts as a cancel, so it too clears the confirmation.
        case DialogClosingItem:
            CancelFilterDialog();
            return DialogMayClose;
        default:
            return DialogMayClose;
    }
}
