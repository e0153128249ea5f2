// Whether the coloring and validation commands show the set-active-scheme
// dialog before they run; the dialog's check box turns them off.
#pragma once

extern int AskSchemeBeforeColoring;
extern int AskSchemeBeforeValidation;
