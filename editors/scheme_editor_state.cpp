#include "editors/scheme_editor_state.h"

std::string EditorSchemeType;
std::string EditorCategory;
std::string EditorScheme;
StringList EditorColorList;
