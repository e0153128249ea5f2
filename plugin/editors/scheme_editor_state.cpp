#include "plugin/editors/scheme_editor_state.h"

#include "plugin/settings/settings_paths.h"

std::string EditorSchemeType;
std::string EditorCategory;
std::string EditorScheme;
ObjectId SchemeEditorDialog;
ObjectId SchemeOptionsDialog;
ObjectId AttributeLibraryDialog;

void ResetSchemeEditorState() {
    EditorSchemeType = "Filter";
    EditorCategory = NotYetReadMarker;
    EditorScheme = NotYetReadMarker;
    SchemeEditorDialog = 0;
    SchemeOptionsDialog = 0;
    AttributeLibraryDialog = 0;
}
