// The filter settings and the state of a filter run, for the whole session.
#pragma once

#include <string>

#include "host/records.h"

enum FilterTypeCode : int {
    FilterTypeSourceFile = 1,     // hide filtered-out content in the files themselves
    FilterTypeDuplicateFile = 2,  // delete it from duplicates of the files
};

struct FilterStateRecord {
    int FilterType;
    int SaveFirst;             // save the original files before filtering
    int RemoveColoring;        // re-apply the element definitions after each document
    std::string OutputFolder;  // receives a filtered book; "<none>" when not chosen
    ObjectId FileToFilter;
    int FilterMode;  // the action code of a document or a book run
};

extern FilterStateRecord FilterState;
// The filter dialog's joke check box; it has no other effect.
extern int WorldPeaceFlag;

// Gives the filter state its start values.
void ResetFilterState();
