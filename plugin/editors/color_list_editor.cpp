#include "plugin/editors/color_list_editor.h"

#include <string>

#include "host/records.h"
#include "plugin/editors/editor_dialogs.h"
#include "plugin/kit/dialog_kit.h"
#include "plugin/services/messages.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_paths.h"

namespace {

const char* const ColorListTag = "ColorList";
const char* const NamesAttribute = "Names";
const char* const EditorTitle = "Master Color List";

// The whole team shares the master, so the user must know that the edit was
// not kept.
void ReportMasterNotSaved() {
    ShowMessage(" The master color list could not be saved to the main settings file. Your changes were not kept and "
                "the file was left as it was.\n\nCheck that the file is writable and that no one else has it open.");
}

// Writes the confirmed list into the master and saves it under its path;
// 1 when saved. The saved document takes the place of the one opened.
int SaveColorList(ObjectId colorList, const StringList& names) {
    SetAttributeValues(MainSettingsDoc, colorList, NamesAttribute, -1, names);
    const ObjectId saved = SaveDocAs(MainSettingsDoc, MainSettingsPath);
    if (saved == 0) {
        return 0;
    }
    MainSettingsDoc = saved;
    return 1;
}

// The list as the user confirmed it into *names; 0 when cancelled. When the
// user declines to write over a master that someone saved meanwhile, the
// list editor shows their edited list again.
int ConfirmColorList(StringList* names) {
    for (;;) {
        RunListEditorDialog(ListEditorDialogNumber, EditorTitle, *names);
        if (DialogConfirmed != 1) {
            return 0;
        }
        names->items.swap(DialogResultList.items);
        if (MasterOverwriteDeclined() == 0) {
            return 1;
        }
    }
}

void EditColorList(ObjectId colorList) {
    StringList names;
    GetAttributeValues(MainSettingsDoc, colorList, NamesAttribute, -1, &names, 0);
    if (ConfirmColorList(&names) == 1 && SaveColorList(colorList, names) == 0) {
        ReportMasterNotSaved();
    }
}

}  // namespace

void OpenColorListEditor() {
    // Saving the master here would write the scheme editor's unfinished
    // changes, and closing it would throw them away.
    if (RefuseWhileMainSettingsHeld() == 1) {
        return;
    }
    if (MainSettingsDoc == 0) {
        MainSettingsDoc = OpenMainSettingsDoc(0);
    }
    if (MainSettingsDoc == 0) {
        ReportMainSettingsOpenError();
        return;
    }
    const ObjectId colorList = FindSettingsElement(MainSettingsDoc, 0, ColorListTag, "*", "*", "Main");
    if (colorList == 0) {
        // A master without a color list is damaged; adding one here would
        // write a structure the other editors do not expect.
        ReportMainSettingsReadError("the color list");
    } else {
        EditColorList(colorList);
    }
    CloseMainSettingsDoc();
}
