/*
 * Moves the local preferences between the attributes of one element in LocalSettingsDoc, the
 * plug-in's global state and the preferences dialog. The PreferenceKeys table drives both
 * directions: ReadLocalSettings passes each row to ReadKey, and WriteLocalSettings passes each row
 * to WriteKey. Reading can fill the state, the dialog or both, whereas writing takes its values
 * from the dialog, except for the master path. The document must be open for either, and the
 * dialog whenever its items are used.
 */
#include "plugin/startup/local_preferences.h"

#include "plugin/editors/scheme_editor_state.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/interclient/call_delimiter.h"
#include "plugin/kit/dialog_items.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/services/messages.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_paths.h"
#include "plugin/settings/settings_strings.h"
#include "plugin/validation/validation_switches.h"

int AutoValidateAttrs;
std::string Extra101;
int Extra102;
// Must be set before ReadLocalSettings is called with toDialog 1 and before WriteLocalSettings,
// which reads the items of this dialog.
ObjectId PreferencesDialog;

void ResetLocalPreferences() {
    AutoValidateAttrs = 0;
    Extra101.clear();
    Extra102 = 0;
    PreferencesDialog = 0;
}

namespace {

// How a key is stored and shown.
enum PreferenceForm {
    MasterPathForm,  // a path or "<None>"; shown from PendingMainSettingsPath, not from the key
    TextForm,        // a text box
    CheckForm,       // an integer 0/1 in a check box
    FilterTypeForm,  // an integer; one of two radio buttons
};

// ReadAlways keys reach the state on every read; ReadAtStart keys only when toState is 1, so
// showing the dialog does not replace what the session currently uses.
enum PreferenceWhen { ReadAlways, ReadAtStart };

// One key drives two buttons, but a table row has room for one item, so the FilterTypeForm code
// uses these constants.
constexpr int SourceFileRadioItem = 25;
constexpr int DuplicateFileRadioItem = 28;

// Each row sets exactly one of storeText and storeNumber. ReadKey chooses by storeText and calls
// storeNumber without a check, so a row with neither would crash.
struct PreferenceKey {
    const char* name;
    PreferenceForm form;
    PreferenceWhen when;
    int item;              // of the preferences dialog; 0 for none
    const char* fallback;  // a text key's value when empty or missing; null for none
    void (*storeText)(const std::string& value);
    void (*storeNumber)(int value);
};

void StoreMasterPath(const std::string& value) {
    // "<None>" makes the local copy its own master. A missing value leaves the
    // sentinel, which names no file, so start-up falls back to the local copy.
    MainSettingsPath = StrEqualNoCase(value, "<None>") == 1 ? LocalCopyPath : value;
    // Both paths agree after every read, so a pending path that was not taken over is lost.
    PendingMainSettingsPath = MainSettingsPath;
}

// In the order they are read and written.
const PreferenceKey PreferenceKeys[] = {
    {"MainSettingsDocPath", MasterPathForm, ReadAlways, 0, nullptr, StoreMasterPath, nullptr},
    {"DefaultCategory", TextForm, ReadAtStart, 7, "<none>",
     [](const std::string& v) {
         // One key sets both categories, so they start out the same.
         ActiveCategory = v;
         EditorCategory = v;
     },
     nullptr},
    {"ExternalCallDelimiter", TextForm, ReadAtStart, 10, "---",
     [](const std::string& v) { CallArgumentDelimiter = v; }, nullptr},
    {"DefaultValidationScheme", TextForm, ReadAtStart, 14, "<none>",
     [](const std::string& v) { ActiveValidationSchemeName = v; }, nullptr},
    {"AutoValidateAttrs", CheckForm, ReadAlways, 16, nullptr, nullptr, [](int v) { AutoValidateAttrs = v; }},
    {"ApplyStrikethroughText", CheckForm, ReadAlways, 17, nullptr, nullptr,
     [](int v) { ApplyStrikethroughText = v; }},
    {"ValRule1Active", CheckForm, ReadAlways, 19, nullptr, nullptr, [](int v) { ValRule1Active = v; }},
    {"ValRule2Active", CheckForm, ReadAlways, 20, nullptr, nullptr, [](int v) { ValRule2Active = v; }},
    {"ValRule3Active", CheckForm, ReadAlways, 21, nullptr, nullptr, [](int v) { ValRule3Active = v; }},
    {"ValRule4Active", CheckForm, ReadAlways, 22, nullptr, nullptr, [](int v) { ValRule4Active = v; }},
    {"DefaultFilterType", FilterTypeForm, ReadAtStart, SourceFileRadioItem, nullptr, nullptr,
     [](int v) { FilterState.FilterType = v; }},
    {"DefaultColoringScheme", TextForm, ReadAtStart, 34, "<none>",
     [](const std::string& v) { ActiveColoringSchemeName = v; }, nullptr},
    {"Extra101", TextForm, ReadAlways, 39, "", [](const std::string& v) { Extra101 = v; }, nullptr},
    {"Extra102", CheckForm, ReadAlways, 41, nullptr, nullptr, [](int v) { Extra102 = v; }},
};

// Only the tag decides, and the first match in the main flow is used; all keys are attributes of
// that one element.
ObjectId FindPreferenceGroup() {
    return FindSettingsElement(LocalSettingsDoc, 0, "SettingsGroupE", "*", "*", "Main");
}

std::string ReadTextKey(ObjectId group, const PreferenceKey& key) {
    std::string value;
    GetAttributeValue(LocalSettingsDoc, group, key.name, &value);
    // A null fallback lets the missing-value sentinel through, which StoreMasterPath relies on.
    // Extra101 has "" as its fallback, so there a missing value becomes empty text.
    if (key.fallback != nullptr && IsEmptyOrError(value) == 1) {
        value = key.fallback;
    }
    return value;
}

int ReadNumberKey(ObjectId group, const PreferenceKey& key) {
    const int value = GetAttributeInt(LocalSettingsDoc, group, key.name);
    if (key.form == FilterTypeForm) {
        // Any number other than FilterTypeSourceFile, a missing one included, counts as the
        // duplicate-file type, so one of the two radio buttons always fits.
        return value == FilterTypeSourceFile ? FilterTypeSourceFile : FilterTypeDuplicateFile;
    }
    return value;
}

void ShowTextKey(const PreferenceKey& key, const std::string& value) {
    if (key.form == TextForm) {
        SetItemText(PreferencesDialog, key.item, value);
    }
}

void ShowNumberKey(const PreferenceKey& key, int value) {
    if (key.form == FilterTypeForm) {
        SetItemOn(PreferencesDialog, value == FilterTypeSourceFile ? SourceFileRadioItem : DuplicateFileRadioItem);
    } else {
        SetCheckBox(PreferencesDialog, key.item, value);
    }
}

void ReadKey(ObjectId group, const PreferenceKey& key, int toDialog, int toState) {
    const bool store = key.when == ReadAlways || toState == 1;
    if (key.storeText != nullptr) {
        const std::string value = ReadTextKey(group, key);
        if (store) {
            key.storeText(value);
        }
        // The dialog shows the value from the file even when it was not stored. With toDialog 1
        // and toState 0, DefaultCategory appears in its box while ActiveCategory keeps its value.
        if (toDialog == 1) {
            ShowTextKey(key, value);
        }
        return;
    }
    const int value = ReadNumberKey(group, key);
    if (store) {
        key.storeNumber(value);
    }
    if (toDialog == 1) {
        ShowNumberKey(key, value);
    }
}

void WriteKey(ObjectId group, const PreferenceKey& key) {
    switch (key.form) {
        case MasterPathForm:
            // The path in use is written, not the pending one, so a newly chosen path must be in
            // MainSettingsPath before this runs.
            SetAttributeValue(LocalSettingsDoc, group, key.name, MainSettingsPath);
            break;
        case TextForm:
            SetAttributeValue(LocalSettingsDoc, group, key.name, GetItemText(PreferencesDialog, key.item));
            break;
        case CheckForm:
            SetAttributeInt(LocalSettingsDoc, group, key.name, IsItemOn(PreferencesDialog, key.item));
            break;
        case FilterTypeForm:
            SetAttributeInt(LocalSettingsDoc, group, key.name,
                            IsItemOn(PreferencesDialog, SourceFileRadioItem) == 1 ? FilterTypeSourceFile
                                                                                  : FilterTypeDuplicateFile);
            break;
    }
}

}  // namespace

int ReadLocalSettings(int toDialog, int toState) {
    const ObjectId group = FindPreferenceGroup();
    // A closed document ends up here too, because the search gives 0 for document 0. The check
    // comes before the loop, so a failed read leaves state and dialog untouched.
    if (group == 0) {
        ShowMessage("A critical error occurred while reading your local main settings file. Please contact Corvane.");
        return 0;
    }
    for (const PreferenceKey& key : PreferenceKeys) {
        ReadKey(group, key, toDialog, toState);
    }
    return 1;
}

// Only the attributes in the open document change here; the state variables do not take over the
// dialog's values, and saving the document is left to the caller.
int WriteLocalSettings() {
    const ObjectId group = FindPreferenceGroup();
    if (group == 0) {
        ShowMessage("A critical error occurred while reading your local settings file. Please contact Corvane.");
        return 0;
    }
    for (const PreferenceKey& key : PreferenceKeys) {
        WriteKey(group, key);
    }
    return 1;
}
