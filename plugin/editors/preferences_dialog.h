// "Local Preferences...": the modal dialog in which the user edits KELM's
// group of the local settings file, and may switch to another master main
// settings file, which then becomes the new local copy on OK. The master
// itself is never written here.
#pragma once

#include <string>

constexpr int PreferencesDialogNumber = 4;

// Items of the preferences dialog that the plug-in reads, writes or handles.
// Each pop-up fills the hidden text box before it, which is what is stored.
enum PreferencesDialogItem : int {
    PreferencesMasterPathLabel = 4,
    PreferencesChooseMasterButton = 5,
    PreferencesCategoryText = 7,
    PreferencesCategoryPopup = 8,
    PreferencesValidationText = 14,
    PreferencesValidationPopup = 15,
    PreferencesColoringText = 34,
    PreferencesColoringPopup = 35,
    PreferencesPartyText = 39,
    PreferencesPartyPopup = 40,
    PreferencesOKButton = 42,
    PreferencesCancelButton = 43,
};

// The category, validation scheme, coloring scheme and party pop-ups.
constexpr int PreferencesPopupCount = 4;

// 1 while MainSettingsDoc is a master file chosen with "..." rather than the
// local copy; OK then writes it over the local copy.
extern int PreferencesMasterChosen;
// What the text boxes of the four pop-ups held after the dialog's last event,
// in the order above: picking a pop-up's title entry, which is no choice,
// puts its text back.
extern std::string PreferencesPopupTexts[PreferencesPopupCount];
// No master chosen, no text kept.
void ResetPreferencesDialog();

// The command: opens the settings documents and the dialog and runs it.
void OpenPreferencesDialog();
// Everything the command does before the modal run: 1 when the dialog is
// open and filled; 0 after telling the user why not, with nothing left open.
int PreparePreferencesDialog();
// The master path and the four pop-ups, from MainSettingsDoc and the
// category chosen in the dialog.
void FillPreferencesDialog();
// Item 8: the schemes of the category picked; a default scheme that it does
// not have becomes "<none>".
void ChoosePreferencesCategory();
// "...": another master main settings file, used only when it has every
// element the plug-in relies on.
void ChooseMainSettingsFile();
// OK: the chosen master over the local copy, then the preferences file; the
// preferences that always take effect do so at once. 1 when everything was
// saved; 0 when a save failed, which is reported, and nothing was changed.
int AcceptPreferences();
// Cancel and the close box: both documents closed unsaved, nothing kept.
void CancelPreferences();

// The dialog's item events.
int HandlePreferencesDialogEvent(int itemNumber, int modifiers);
