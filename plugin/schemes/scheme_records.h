// The schemes in memory: the options and entries of the active coloring,
// filter and validation schemes, each replaced as a whole by its next load.
#pragma once

#include <string>
#include <vector>

#include "host/records.h"

struct SchemeOptions {
    int IncludeEDDDefaults = 0;     // an attribute without value counts with its definition's defaults
    int SpaceDelimitedVals = 0;     // values are split at spaces
    int IgnoreCaseSensitivity = 0;  // names and values compare without regard to case
    int ProcessAllFlows = 0;        // every flow of a document, not only the main flow
};

// One attribute condition of a rule, or one entry of a filter or validation scheme.
struct SchemeEntry {
    std::string Name;  // the attribute; ThisIsAnERROR when the stored entry names none
    StringList Values;
};

// What a rule's color name stands for in the document being colored: a color
// of the document, 0 when it has none of that name, or one of two markers.
enum ColorRefMarker : ObjectId {
    RefreshFromDefinition = 0xFFFFFFFEu,  // restore the element's formatting from its definition
    Skip = 0xFFFFFFFDu,                   // apply no color
};

// The text styles a coloring rule's Style number stands for; 0 and unknown
// numbers add none.
enum ColoringStyle : int {
    StyleNone = 0,
    StyleOverline = 1,
    StyleStrikethrough = 2,
    StyleSingleUnderline = 3,
    StyleDoubleUnderline = 4,
    StyleChangeBar = 5,
    StyleNumericUnderline = 6,
    StyleChangeBarAndNumericUnderline = 7,
};

struct ColoringRule {
    std::string ColorName;
    ObjectId ColorRef = 0;  // resolved per document before coloring
    int Style = StyleNone;  // a ColoringStyle as stored in the scheme
    int Override = 0;
    int MatchAll = 0;
    std::vector<SchemeEntry> Entries;
};

extern SchemeOptions ColoringOptions;
extern std::vector<ColoringRule> ColoringRules;
extern SchemeOptions FilterOptions;
extern std::vector<SchemeEntry> FilterEntries;
extern SchemeOptions ValidationOptions;
extern std::vector<SchemeEntry> ValidationEntries;
