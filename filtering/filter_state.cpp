#include "filtering/filter_state.h"

FilterStateRecord FilterState;
int WorldPeaceFlag = 0;
