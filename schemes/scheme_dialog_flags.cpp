#include "schemes/scheme_dialog_flags.h"

int AskSchemeBeforeColoring = 1;
int AskSchemeBeforeValidation = 1;
