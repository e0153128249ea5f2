#include "editors/scheme_editor_state.h"

#include "settings/settings_paths.h"

std::string EditorSchemeType;
std::string EditorCategory;
std::string EditorScheme;
StringList EditorColorList;

void ResetSchemeEditorState() {
    EditorSchemeType = "Filter";
    EditorCategory = NotYetReadMarker;
    EditorScheme = NotYetReadMarker;
    EditorColorList.items.clear();
}
