#include "plugin/editors/preferences_dialog.h"

#include <string>

#include "host/api.h"
#include "host/codes.h"
#include "plugin/kit/dialog_items.h"
#include "plugin/kit/dialog_kit.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/services/messages.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_paths.h"
#include "plugin/settings/settings_strings.h"
#include "plugin/startup/local_preferences.h"

int PreferencesMasterChosen;
std::string PreferencesPopupTexts[PreferencesPopupCount];

void ResetPreferencesDialog() {
    PreferencesMasterChosen = 0;
    for (std::string& text : PreferencesPopupTexts) {
        text.clear();
    }
}

namespace {

const char* const PreferencesDialogResource = "zol_Dialog_LocalSettings";
// The entry the dialog's pop-ups show before their choices.
const char* const PopupTitleEntry = "Label";
constexpr int ShownMasterPathLength = 30;

const char* const PartyNames[] = {
    "Tea party",       "Garden party",  "Birthday party",  "Search party",   "Dinner party",
    "Cocktail party",  "Block party",   "Pool party",      "Costume party",  "Surprise party",
    "House party",     "Slumber party", "Beach party",     "Tailgate party", "Housewarming party",
    "Farewell party",  "Welcome party", "Launch party",    "Office party",   "Picnic party",
    "Hen party",       "Stag party",    "Wedding party",   "Dance party",    "Toga party",
    "Potluck party",   "Boat party",    "Fancy-dress party", "Working party", "Rescue party",
};

// Each pop-up and the hidden text box it fills, which is what is stored.
struct PopupField {
    int popup;
    int text;
};

const PopupField PreferencesPopups[PreferencesPopupCount] = {
    {PreferencesCategoryPopup, PreferencesCategoryText},
    {PreferencesValidationPopup, PreferencesValidationText},
    {PreferencesColoringPopup, PreferencesColoringText},
    {PreferencesPartyPopup, PreferencesPartyText},
};

const char* const NothingChanged =
    "Nothing was changed: your preferences, your local copy and the master are as they were.";

void ReportNotSaved(const std::string& what, const std::string& path, const std::string& aftermath) {
    ShowMessage("Your preferences could not be saved: " + what + " could not be written to\n\n" + path + "\n\n" +
                aftermath + "\n\nCheck that the file and its folder are writable and that the disk is not full.");
}

std::string ShownMasterPath() {
    std::string path = PendingMainSettingsPath;
    ShortenWithEllipsis(&path, ShownMasterPathLength, 1);
    return path;
}

// The names, "<none>" first, behind the pop-ups' title entry.
void FillNamesPopup(int item, StringList names) {
    PrependString(&names, NoSchemeName);
    SetPopupLabels(PreferencesDialog, item, names, PopupTitleEntry);
}

void FillPartyPopup() {
    StringList parties;
    for (const char* party : PartyNames) {
        AppendString(&parties, party);
    }
    SetPopupLabels(PreferencesDialog, PreferencesPartyPopup, parties, PopupTitleEntry);
}

void RememberPopupTexts() {
    for (int i = 0; i < PreferencesPopupCount; ++i) {
        PreferencesPopupTexts[i] = GetItemText(PreferencesDialog, PreferencesPopups[i].text);
    }
}

// 1 when the item is a pop-up whose title entry the user picked; its text
// box gets back what it held, so the title is never stored.
int PutBackAfterTitlePick(int item) {
    for (int i = 0; i < PreferencesPopupCount; ++i) {
        if (PreferencesPopups[i].popup == item && PopupTitlePicked(PreferencesDialog, item) == 1) {
            SetItemText(PreferencesDialog, PreferencesPopups[i].text, PreferencesPopupTexts[i]);
            return 1;
        }
    }
    return 0;
}

// A scheme of another category would be stored as the default of this one.
void KeepSchemeIfListed(int text, const StringList& schemes) {
    if (FindStringInList(schemes, GetItemText(PreferencesDialog, text), 1) < 0) {
        SetItemText(PreferencesDialog, text, NoSchemeName);
    }
}

void CloseUnsaved(ObjectId doc) {
    if (doc != 0) {
        F_ApiClose(doc, 1);
    }
}

// The chosen master over the local copy. *previous receives the old local
// copy, read from its file, so that it can be put back when the preferences
// file then cannot be saved. 1 when written, or when no master was chosen.
int WriteChosenMasterAsLocalCopy(ObjectId* previous) {
    *previous = 0;
    if (PreferencesMasterChosen == 0) {
        return 1;
    }
    *previous = OpenDocHidden(0, LocalCopyPath);
    const ObjectId saved = F_ApiSimpleSave(MainSettingsDoc, LocalCopyPath, 0);
    if (saved == 0) {
        CloseUnsaved(*previous);
        *previous = 0;
        ReportNotSaved("the local copy of the main settings", LocalCopyPath, NothingChanged);
        return 0;
    }
    MainSettingsDoc = saved;
    return 1;
}

// The old local copy back in its file; the chosen master that took its place
// is closed first, since it now holds that path. 1 when the local copy is as
// it was.
int RestoreLocalCopy(ObjectId previous) {
    if (PreferencesMasterChosen == 0) {
        return 1;
    }
    CloseMainSettingsDoc();
    const ObjectId restored = previous != 0 ? F_ApiSimpleSave(previous, LocalCopyPath, 0) : 0;
    CloseUnsaved(previous);
    return restored != 0 ? 1 : 0;
}

// Both documents closed unsaved and the pending master forgotten: what
// remains of the dialog when it ends, however it ends.
void ClosePreferencesDocuments() {
    CloseMainSettingsDoc();
    CloseUnsaved(LocalSettingsDoc);
    LocalSettingsDoc = 0;
    PendingMainSettingsPath = MainSettingsPath;
    PreferencesMasterChosen = 0;
}

// The preferences file; when it cannot be saved, the local copy is put back
// and the user told what is left.
int SavePreferencesFile(ObjectId previousLocalCopy) {
    if (F_ApiSimpleSave(LocalSettingsDoc, LocalSettingsPath, 0) != 0) {
        return 1;
    }
    ReportNotSaved("the preferences file", LocalSettingsPath,
                   RestoreLocalCopy(previousLocalCopy) == 1
                       ? NothingChanged
                       : "Your preferences and the master are as they were, but the local copy of the main settings "
                         "could not be put back: it holds the master file you chose until the next start, which "
                         "copies your master over it again.");
    return 0;
}

}  // namespace

int PreparePreferencesDialog() {
    // The scheme editor keeps its unsaved edits in the open main settings
    // document, which this dialog would close or replace.
    if (RefuseWhileMainSettingsHeld() == 1) {
        return 0;
    }
    if (MainSettingsDoc == 0) {
        MainSettingsDoc = OpenLocalCopyDoc();
    }
    if (MainSettingsDoc == 0) {
        ShowMessage("A critical error occurred opening the local copy of your main settings document. This operation "
                    "will abort. Make sure that the file is in your Corvane folder and that it is not corrupt. Please "
                    "contact Corvane for further assistance.");
        return 0;
    }
    if (LocalSettingsDoc == 0) {
        LocalSettingsDoc = OpenLocalSettingsDoc();
    }
    // A document left open here would be taken by the next command for the
    // master, and the local copy saved over the team's file.
    if (LocalSettingsDoc == 0) {
        ReportPreferencesFileError();
        ClosePreferencesDocuments();
        return 0;
    }
    PreferencesDialog = F_ApiOpenResource(KindDialogResource, PreferencesDialogResource);
    if (PreferencesDialog == 0) {
        ReportDialogError();
        ClosePreferencesDocuments();
        return 0;
    }
    // Without KELM's group OK could store nothing; the read has said why.
    if (ReadLocalSettings(1, 0) == 0) {
        ClosePreferencesDocuments();
        PreferencesDialog = 0;
        return 0;
    }
    FillPreferencesDialog();
    RememberPopupTexts();
    return 1;
}

void OpenPreferencesDialog() {
    if (PreparePreferencesDialog() == 0) {
        return;
    }
    F_ApiModalDialog(PreferencesDialogNumber, PreferencesDialog);
    // OK and Cancel have closed the documents already; a dialog that could
    // not be shown leaves them to be closed here.
    ClosePreferencesDocuments();
    PreferencesDialog = 0;
}

void FillPreferencesDialog() {
    if (FindSettingsElement(MainSettingsDoc, 0, "SchemeCategories", "*", "*", "Main") == 0) {
        ShowMessage("A critical error occurred while reading your main settings file. Please contact Corvane.");
        return;
    }
    SetItemLabel(PreferencesDialog, PreferencesMasterPathLabel, ShownMasterPath());
    FillNamesPopup(PreferencesCategoryPopup, CategoryNames());
    // A category that names none lists the first category's schemes.
    const std::string category = GetItemText(PreferencesDialog, PreferencesCategoryText);
    FillNamesPopup(PreferencesValidationPopup, SchemeNamesInCategory(category, "ValidationSchemes"));
    FillNamesPopup(PreferencesColoringPopup, SchemeNamesInCategory(category, "ColoringSchemes"));
    FillPartyPopup();
}

void ChoosePreferencesCategory() {
    FillPreferencesDialog();
    const std::string category = GetItemText(PreferencesDialog, PreferencesCategoryText);
    KeepSchemeIfListed(PreferencesValidationText, SchemeNamesInCategory(category, "ValidationSchemes"));
    KeepSchemeIfListed(PreferencesColoringText, SchemeNamesInCategory(category, "ColoringSchemes"));
}

void ChooseMainSettingsFile() {
    std::string path;
    if (F_ApiChooseFile(&path, "Main settings file path", PendingMainSettingsPath, "", ChooseModeFile, "") != 0 ||
        path.empty()) {
        return;
    }
    const ObjectId chosen = OpenDocHidden(0, path);
    if (chosen == 0) {
        ShowMessage("Unable to open the file you specified. Make sure that you selected a FrameMaker document, and "
                    "that it is a valid main settings document.");
        return;
    }
    std::string missing;
    if (MainSettingsStructureIsComplete(chosen, &missing) == 0) {
        CloseUnsaved(chosen);
        ShowMessage("The file you selected does not appear to be a valid main settings file. It may be corrupt, or "
                    "structurally incomplete. A file such as this is likely to crash this software, so it cannot be "
                    "used.\n\nPlease check and fix the file, or select another.");
        return;
    }
    CloseMainSettingsDoc();
    MainSettingsDoc = chosen;
    PreferencesMasterChosen = 1;
    PendingMainSettingsPath = path;
    FillPreferencesDialog();
}

// The local copy goes first: the preferences file may name the chosen master
// only once the local copy holds its content. When the preferences file then
// cannot be saved, the old local copy is put back.
int AcceptPreferences() {
    const std::string keptMasterPath = MainSettingsPath;
    MainSettingsPath = PendingMainSettingsPath;
    ObjectId previousLocalCopy = 0;
    if (WriteLocalSettings() == 0 || WriteChosenMasterAsLocalCopy(&previousLocalCopy) == 0) {
        MainSettingsPath = keptMasterPath;
        ClosePreferencesDocuments();
        return 0;
    }
    if (SavePreferencesFile(previousLocalCopy) == 0) {
        MainSettingsPath = keptMasterPath;
        ClosePreferencesDocuments();
        return 0;
    }
    CloseUnsaved(previousLocalCopy);
    ReadLocalSettings(0, 0);
    ClosePreferencesDocuments();
    return 1;
}

void CancelPreferences() {
    ClosePreferencesDocuments();
}

namespace {

int ActOnPreferencesItem(int itemNumber) {
    switch (itemNumber) {
        case PreferencesCategoryPopup:
            ChoosePreferencesCategory();
            return DialogStaysOpen;
        case PreferencesChooseMasterButton:
            ChooseMainSettingsFile();
            return DialogStaysOpen;
        case PreferencesOKButton:
            AcceptPreferences();
            return DialogMayClose;
        case PreferencesCancelButton:
        case DialogClosingItem:
            CancelPreferences();
            return DialogMayClose;
        default:
            return DialogMayClose;
    }
}

}  // namespace

int HandlePreferencesDialogEvent(int itemNumber, int /*modifiers*/) {
    if (PutBackAfterTitlePick(itemNumber) == 1) {
        return DialogStaysOpen;
    }
    const int outcome = ActOnPreferencesItem(itemNumber);
    RememberPopupTexts();
    return outcome;
}
