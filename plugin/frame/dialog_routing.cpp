/*
 * Finds the owner of a dialog by its number in a fixed table, passes the item event on and turns
 * the owner's answer into the host's return value. The host gets a value only when the dialog must
 * stay open.
 */
#include "plugin/frame/dialog_routing.h"

#include <cassert>

#include "host/api.h"
#include "plugin/editors/attribute_library.h"
#include "plugin/editors/preferences_dialog.h"
#include "plugin/editors/scheme_editor.h"
#include "plugin/filtering/filter_dialog.h"
#include "plugin/kit/dialog_kit.h"
#include "plugin/schemes/set_active_scheme_dialog.h"

namespace {

struct DialogRoute {
    int dialogNumber;
    // The owner's item handler; null while that dialog is not built.
    int (*handle)(int itemNumber, int modifiers);
};

// The status window (1224) has no entry: none of its events acts.
const DialogRoute DialogRoutes[] = {
    {SchemeEditorDialogNumber, HandleSchemeEditorEvent},  // modeless
    {AttributeLibraryDialogNumber, HandleAttributeLibraryEvent},
    {PreferencesDialogNumber, HandlePreferencesDialogEvent},
    {FilterDialogNumber, HandleFilterDialogEvent},
    {SchemeOptionsDialogNumber, HandleSchemeOptionsEvent},
    {DropDownDialogNumber, HandleDropDownEvent},
    {ListEditorDialogNumber, HandleListEditorEvent},
    {TwoDropDownDialogNumber, HandleTwoDropDownEvent},
};

const DialogRoute* FindDialogRoute(int dialogNumber) {
    for (const DialogRoute& route : DialogRoutes) {
        if (route.dialogNumber == dialogNumber) {
            return &route;
        }
    }
    return nullptr;
}

}  // namespace

void RouteDialogEvent(int dialogNumber, int itemNumber, int modifiers) {
    const DialogRoute* route = FindDialogRoute(dialogNumber);
    // Both cases end without a return value: a number that is not in the table, such as the status
    // window's 1224, and an entry with no handler.
    if (route == nullptr || route->handle == nullptr) {
        return;
    }
    const int outcome = route->handle(itemNumber, modifiers);
    assert((outcome == DialogMayClose || outcome == DialogStaysOpen) && "a handler outcome the router does not know");
    // DialogMayClose sends nothing to the host. Where asserts are compiled out, an unknown outcome
    // is treated the same way.
    if (outcome == DialogStaysOpen) {
        F_ApiReturnValue(KeepDialogOpen);
    }
}
