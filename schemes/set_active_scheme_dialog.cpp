#include "schemes/set_active_scheme_dialog.h"

int AskSchemeBeforeColoring = 1;
int AskSchemeBeforeValidation = 1;
ObjectId TwoDropDownDialog = 0;
