/*
 * Shows two plain messages, one with the ids of the active file and selected element, the other
 * with version, licence and support text.
 */
#include "plugin/frame/about_and_test_info.h"

#include <string>

#include "host/api.h"
#include "plugin/schemes/selected_element.h"
#include "plugin/services/messages.h"
#include "plugin/services/plugin_state.h"

void ShowTestInfo() {
    const ObjectId doc = F_ApiGetId(0, 0, SessActiveDoc);
    // A document wins over a book; with neither active the id shown is 0.
    const ObjectId shown = doc != 0 ? doc : F_ApiGetId(0, 0, SessActiveBook);
    // Takes doc, not shown, so a book's id is not passed here.
    const ObjectId element = GetSelectedElement(doc, 1);
    ShowMessage("Doc:  " + std::to_string(shown) + "\n\nElement:  " + std::to_string(element));
}

void ShowAbout() {
    ShowMessage("KELM plugin, version " + PluginVersion + ", compiled " + PluginDate +
                ".\n\nKELM is freeware: you may use and pass it on free of charge.\n\n"
                "It comes without any warranty. Its makers are not liable for any loss or damage arising from "
                "its use; keep backup copies of your documents.\n\n"
                "Support: " + SupportAddress);
}
