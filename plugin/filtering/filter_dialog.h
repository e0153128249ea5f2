// "Filter Document..." and "Filter Book...": the filter dialog, in which the
// user picks the category, the filter scheme, the filter type, the output
// folder of a duplicated book and the options, and which starts the run.
#pragma once

#include <string>

#include "host/records.h"

// The shown filter dialog, 0 when none.
extern ObjectId FilterDialog;
// Gives the dialog's state its start values.
void ResetFilterDialog();

constexpr int FilterDialogNumber = 5;

// Items of the filter dialog that the plug-in reads, writes or handles.
enum FilterDialogItem : int {
    FilterFileText = 3,
    FilterCategoryText = 5,
    FilterCategoryPopup = 6,
    FilterSchemeText = 8,
    FilterSchemePopup = 9,
    FilterFolderBox = 10,
    FilterFolderCaption = 11,
    FilterFolderText = 12,
    FilterFolderButton = 13,
    FilterSourceFileRadio = 17,
    FilterDuplicateFileRadio = 18,
    FilterRemoveColoringBox = 19,
    FilterSaveFirstBox = 20,
    FilterWorldPeaceBox = 21,
    FilterButton = 22,
    FilterCancelButton = 23,
};

// The command for ActFilterDoc or ActFilterBook: the dialog for the active
// document or book, then the run when the user accepts it.
void FilterCommand(int mode);
void InitFilterDialog();
// Lists the filter schemes of the chosen category and enables the folder
// items only for a duplicate-file book filter.
void RefreshFilterSchemeList();
// The ". . ." button: a new output folder, never the book's own.
void ChooseOutputFolder();
// The "Filter" button: 1 when the choices are stored and the scheme loaded.
int AcceptFilterDialog();

// Whether ChooseFolder ends the chosen folder with a separator.
enum class FolderEnd : int {
    AsChosen = 0,
    WithSeparator = 1,
};
// The host's folder chooser; 1 and the folder in *folder when one was
// chosen, else 0 and "".
int ChooseFolder(const std::string& title, const std::string& startFolder, FolderEnd end, std::string* folder);

// The dialog's item events.
int HandleFilterDialogEvent(int itemNumber, int modifiers);
