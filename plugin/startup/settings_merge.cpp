#include "plugin/startup/settings_merge.h"

#include "host/api.h"
#include "plugin/services/messages.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_elements.h"

namespace {

const char* const RootTag = "CV_Settings";
const char* const GroupTag = "SettingsGroupE";
constexpr int ImportDefinitionsFlags = ImportElementDefsRemoveOverrides | ImportElementDefsNoNotify;

// The merge's messages come from the maker's shared settings code, not from
// KELM, so they carry no KELM banner.
void ShowPlainAlert(const std::string& text) {
    F_ApiAlert(text, AlertPlainMessage);
}

std::string ThanksWithSupportAddress() {
    return "  " + std::string(SupportAddress) + ".";
}

ObjectId FindGroup(ObjectId doc) {
    return FindSettingsElement(doc, 0, GroupTag, "*", "*", "Main");
}

void CloseUnsaved(ObjectId doc) {
    F_ApiClose(doc, 1);
}

// A new installation: the template becomes the settings file.
ObjectId InstallTemplate(ObjectId templ, const std::string& settingsPath, const std::string& templatePath,
                         const std::string& productName) {
    // A settings file that exists but would not open is damaged, not missing:
    // installing over it would lose every plug-in's settings in it.
    if (F_ApiFileExists(settingsPath) == 1) {
        CloseUnsaved(templ);
        return 0;
    }
    const ObjectId installed = SaveDocAs(templ, settingsPath);
    if (installed == 0) {
        // Keep the template, so that the next start can install it.
        CloseUnsaved(templ);
        return 0;
    }
    ShowPlainAlert("--- Corvane message ---\n\n It appears that you are initializing a new installation of " +
                   productName +
                   ". Welcome. Please let us know if you have any problems with the software." +
                   ThanksWithSupportAddress());
    DeleteSettingsFile(0, templatePath);
    return installed;
}

void UpgradeStructure(ObjectId settings, ObjectId templ) {
    const int templateVersion = ReadSetting(templ, RootTag, "Version1");
    if (templateVersion <= ReadSetting(settings, RootTag, "Version1")) {
        return;
    }
    F_ApiSimpleImportElementDefs(settings, templ, ImportDefinitionsFlags);
    WriteSetting(settings, RootTag, "Version1", templateVersion);
    F_ApiSimpleImportFormats(settings, templ, ImportAllFormats);
}

// Copies the template's group over the settings file's, or appends it as the
// root's last child when the file has none; 0 when nothing could be copied.
int ReplaceGroup(ObjectId settings, ObjectId templ) {
    const ObjectId templateGroup = FindGroup(templ);
    if (templateGroup == 0 || SelectElementRange(templ, templateGroup, RangeElementOrText) == 0 ||
        F_ApiCopy(templ, 0) != 0) {
        return 0;
    }
    const ObjectId group = FindGroup(settings);
    const int selected = group != 0 ? SelectElementRange(settings, group, RangeElementOrText)
                                    : SelectElementRange(settings, FindFlowRootElement(settings, "Main"),
                                                         RangeContentEnd);
    return selected == 1 && F_ApiPaste(settings, 0) == 0 ? 1 : 0;
}

// 0 when the group should have been copied and could not be.
int UpgradeGroup(ObjectId settings, ObjectId templ) {
    const int templateVersion = ReadSetting(templ, RootTag, "Version2");
    if (templateVersion <= ReadSetting(settings, RootTag, "Version2")) {
        return 1;
    }
    const int copied = ReplaceGroup(settings, templ);
    SetAttributeValue(settings, FindFlowRootElement(settings, "Main"), "Version2", std::to_string(templateVersion));
    return copied;
}

// An upgrade, or another of the maker's plug-ins came first: the template's
// structure and group go into the existing file.
ObjectId MergeTemplate(ObjectId settings, ObjectId templ, const std::string& productName) {
    ShowPlainAlert("--- Corvane message ---\n\nIt appears that you are initializing a new or upgrade installation of " +
                   productName +
                   ". Welcome. Please let us know if you have any problems with the software." +
                   ThanksWithSupportAddress());
    ShowPlainAlert(productName +
                   " has detected that you have or have had other Corvane plugins installed. All Corvane plugins "
                   "share a common settings file. " +
                   productName +
                   " will now attempt to merge settings related to this new software into the existing settings "
                   "file.");
    UpgradeStructure(settings, templ);
    const int merged = UpgradeGroup(settings, templ);
    // The merge has completed only once the merged file is on disk; the
    // template goes only then, so that a failed save (a read-only folder, a
    // full disk) leaves the next start something to merge again.
    const ObjectId saved = SaveDocumentInPlace(settings);
    if (merged == 1 && saved != 0) {
        ShowPlainAlert(
            "The merge appears to have completed successfully. Please contact Corvane if you notice anything "
            "unusual.");
    } else {
        ShowPlainAlert("An error appears to have occurred during the merge. Please contact Corvane for assistance (" +
                       std::string(SupportAddress));
    }
    if (saved == 0) {
        CloseUnsaved(settings);
        CloseUnsaved(templ);
        return 0;
    }
    DeleteSettingsFile(templ, "");
    return saved;
}

}  // namespace

ObjectId PrepareLocalSettings(const std::string& settingsPath, const std::string& templatePath,
                              const std::string& productName) {
    const ObjectId settings = OpenDocQuiet(settingsPath);
    const ObjectId templ = OpenDocQuiet(templatePath);
    if (templ == 0) {
        return settings;
    }
    if (settings == 0) {
        return InstallTemplate(templ, settingsPath, templatePath, productName);
    }
    return MergeTemplate(settings, templ, productName);
}

void DeleteSettingsFile(ObjectId doc, const std::string& path) {
    std::string file = path;
    if (doc != 0) {
        file = F_ApiGetString(0, doc, PropName);
        CloseUnsaved(doc);
    }
    F_ApiDeleteFile(file);
}
