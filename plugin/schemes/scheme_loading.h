// The active category and schemes, and the loaders that read a scheme out of
// the open main settings document into memory.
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
    SchemeLoadRejected = 3,  // also "not found" for a filter scheme
};

// A coloring rule's name is its position and then its color ("1  Red"): the
// position prefix takes three characters up to rule 99 ("9  " and "99 "), as
// does a new rule's placeholder; from rule 100 on it is the number's digits
// and one space, which a fixed three would cut in two.
std::string RuleColorOf(std::string ruleName);

// Each reads from MainSettingsDoc; the caller sets the active names.
int LoadColoringScheme(const std::string& category, const std::string& scheme, int showErrors);
int LoadFilterScheme(const std::string& category, const std::string& scheme, int showErrors);
int LoadValidationScheme(const std::string& category, const std::string& scheme, int showErrors);
// No scheme of any kind loaded: the state of a fresh start.
void ForgetLoadedSchemes();
// No category or scheme active and none loaded.
void ResetActiveSchemes();
