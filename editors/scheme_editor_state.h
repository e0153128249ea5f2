// What the scheme editor shows, kept between its openings.
#pragma once

#include <string>

#include "host/records.h"

// "Coloring", "Filter" or "Validation".
extern std::string EditorSchemeType;
extern std::string EditorCategory;
extern std::string EditorScheme;
// The master color list as the editor last read it.
extern StringList EditorColorList;

// Gives the editor's state its start values: nothing read yet.
void ResetSchemeEditorState();
