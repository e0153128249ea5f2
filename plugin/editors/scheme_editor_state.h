// What the scheme editor shows, kept between its openings, and the editors'
// open dialogs.
#pragma once

#include <string>

#include "host/records.h"

// "Coloring", "Filter" or "Validation".
extern std::string EditorSchemeType;
extern std::string EditorCategory;
extern std::string EditorScheme;
// The open scheme editor (modeless), 0 when closed.
extern ObjectId SchemeEditorDialog;
// The open Advanced Options dialog, 0 when closed.
extern ObjectId SchemeOptionsDialog;
// The open attribute library dialog, 0 when closed.
extern ObjectId AttributeLibraryDialog;

// Gives the editor's state its start values: nothing read yet, no dialog open.
void ResetSchemeEditorState();
