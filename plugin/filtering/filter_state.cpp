/*
 * Until ResetFilterState runs, FilterType is 0, which is neither filter type; it selects
 * duplicate-file filtering.
 */
#include "plugin/filtering/filter_state.h"

#include "plugin/schemes/scheme_loading.h"

FilterStateRecord FilterState;
int WorldPeaceFlag;

void ResetFilterState() {
    FilterState = FilterStateRecord{FilterTypeDuplicateFile, 1, 0, NoSchemeName, 0, 0};
    WorldPeaceFlag = 0;
}
