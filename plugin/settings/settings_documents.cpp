/*
 * Opens, checks and closes the settings files, which the plug-in keeps off screen while it works
 * on them. The open functions return a handle and do not store it in MainSettingsDoc or
 * LocalSettingsDoc; the hold, change and close functions rely on MainSettingsDoc having been set.
 * OpenMainSettingsDoc also records the file stamp that MainSettingsChangedOnDisk later compares.
 * CloseMainSettingsDoc clears handle, editor hold and stamp together, so none of them outlives the
 * document.
 */
#include "plugin/settings/settings_documents.h"

#include <string>

#include "host/api.h"
#include "plugin/services/messages.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_paths.h"

ObjectId MainSettingsDoc;
ObjectId LocalSettingsDoc;
int MainSettingsEditorHold;
std::string MainSettingsOpenedStamp;

// Forgets the handles without closing any document, so it suits a start, not the end of work on an
// open file.
void ResetSettingsDocuments() {
    MainSettingsDoc = 0;
    LocalSettingsDoc = 0;
    MainSettingsEditorHold = 0;
    MainSettingsOpenedStamp.clear();
}

int MainSettingsHeldByEditor() {
    return MainSettingsEditorHold == 1 && MainSettingsDoc != 0 ? 1 : 0;
}

// A result of 1 means that the user has been told and the calling command should stop.
int RefuseWhileMainSettingsHeld() {
    if (MainSettingsHeldByEditor() == 0) {
        return 0;
    }
    ShowMessage(" The scheme editor is open with changes to the main settings that are not saved yet. Please close "
                "the scheme editor first (OK keeps your changes, Cancel discards them), then choose this command "
                "again.");
    return 1;
}

namespace {

// The user's own window on a settings file: opening the path would give that
// very document back, and hiding it and closing it later would throw away
// whatever the user changed in it.
ObjectId ShownDocumentOf(const std::string& path) {
    for (ObjectId doc = F_ApiGetId(0, 0, SessFirstOpenDoc); doc != 0; doc = F_ApiGetId(doc, doc, DocNextOpenDoc)) {
        // Documents that are off screen are passed over, so a settings file which the plug-in
        // itself holds hidden does not count as the user's window.
        if (F_ApiGetInt(doc, doc, DocIsOnScreen) == 1 && F_ApiSameFile(F_ApiGetString(doc, doc, PropName), path) == 1) {
            return doc;
        }
    }
    return 0;
}

// A settings document is never shown: the user works in their own documents.
ObjectId OpenHiddenQuietly(const std::string& path) {
    if (ShownDocumentOf(path) != 0) {
        ShowMessage(" The settings file " + path +
                    " is open in a document window. KELM works on it out of sight, so please save or close it "
                    "first, then choose this command again.");
        return 0;
    }
    const ObjectId doc = OpenDocQuiet(path);
    if (doc != 0) {
        F_ApiSetInt(0, doc, DocIsOnScreen, 0);
    }
    return doc;
}

std::string FileStampOf(ObjectId doc) { return doc == 0 ? std::string() : F_ApiGetString(doc, doc, DocFileStamp); }

// Where each step of the structure check starts its search.
enum StructureStart { FromFlowRoot, BelowPrevious, FromParentOfPrevious };

struct StructureStep {
    const char* tag;
    StructureStart start;
};

// What a main settings file must hold before the plug-in may use it.
const StructureStep MainSettingsStructure[] = {
    {"ZOL_MainSettings", FromFlowRoot},        {"SchemeCategories", BelowPrevious},
    {"SchemeCategory", BelowPrevious},         {"FilterSchemes", BelowPrevious},
    {"ColoringSchemes", FromParentOfPrevious}, {"ValidationSchemes", FromParentOfPrevious},
    {"ColorList", FromFlowRoot},               {"AttributeList", FromFlowRoot},
};

}  // namespace

ObjectId OpenMainSettingsDoc(int startup) {
    // The startup open goes through the hidden variant, which asks for a new untitled copy, and
    // neither looks for a window of the user nor records a stamp. The later opens work on the file
    // itself and do both.
    if (startup == 1) {
        return OpenDocHidden(0, MainSettingsPath);
    }
    const ObjectId doc = OpenHiddenQuietly(MainSettingsPath);
    MainSettingsOpenedStamp = FileStampOf(doc);
    return doc;
}

int MainSettingsChangedOnDisk() {
    // Without a recorded stamp there is nothing to compare, so the answer is 0, not a guess.
    if (MainSettingsDoc == 0 || MainSettingsOpenedStamp.empty()) {
        return 0;
    }
    // A file removed since holds no one's save.
    const std::string now = FileStampOf(MainSettingsDoc);
    return !now.empty() && now != MainSettingsOpenedStamp ? 1 : 0;
}

ObjectId OpenLocalCopyDoc() {
    return OpenHiddenQuietly(LocalCopyPath);
}

ObjectId OpenLocalSettingsDoc() {
    return OpenHiddenQuietly(LocalSettingsPath);
}

void CloseMainSettingsDoc() {
    if (MainSettingsDoc != 0) {
        F_ApiClose(MainSettingsDoc, 1);
    }
    MainSettingsDoc = 0;
    MainSettingsEditorHold = 0;
    MainSettingsOpenedStamp.clear();
}

int MainSettingsStructureIsComplete(ObjectId doc, std::string* missing) {
    ObjectId previous = 0;
    // The order of the table matters, as a step may start from the element found just before it.
    // ColoringSchemes, for instance, is searched from the parent of the FilterSchemes element, and
    // ValidationSchemes from the parent of ColoringSchemes. The first tag not found ends the check
    // and is handed back in missing.
    for (const StructureStep& step : MainSettingsStructure) {
        ObjectId start = 0;
        if (step.start == BelowPrevious) {
            start = previous;
        } else if (step.start == FromParentOfPrevious) {
            start = F_ApiGetId(doc, previous, ElemParent);
        }
        previous = FindSettingsElement(doc, start, step.tag, "*", "*", "Main");
        if (previous == 0) {
            *missing = step.tag;
            return 0;
        }
    }
    missing->clear();
    return 1;
}
