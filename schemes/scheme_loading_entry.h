// The active scheme state and the loaders that start-up calls.
#pragma once

#include <string>

// The active category and the active scheme of each kind; "<none>" when no
// scheme of that kind is active.
extern std::string ActiveCategory;
extern std::string ActiveColoringSchemeName;
extern std::string ActiveFilterSchemeName;
extern std::string ActiveValidationSchemeName;

// The name that stands for "no category or scheme chosen".
extern const char* const NoSchemeName;

// Results of the loaders.
enum SchemeLoadResult : int {
    SchemeLoadNoDocument = 0,
    SchemeLoadDone = 1,
    SchemeLoadNotFound = 2,
    SchemeLoadRejected = 3,
};

int LoadColoringScheme(const std::string& category, const std::string& scheme, int showErrors);
int LoadValidationScheme(const std::string& category, const std::string& scheme, int showErrors);
