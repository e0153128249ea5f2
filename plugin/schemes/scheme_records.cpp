/*
 * Holds the loaded schemes in globals, which start empty with options off.
 */
#include "plugin/schemes/scheme_records.h"

SchemeOptions ColoringOptions;
std::vector<ColoringRule> ColoringRules;
SchemeOptions FilterOptions;
std::vector<SchemeEntry> FilterEntries;
SchemeOptions ValidationOptions;
std::vector<SchemeEntry> ValidationEntries;
