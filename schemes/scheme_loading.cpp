// Only the argument checks of the two loaders exist so far: reading the
// rules out of the main settings document is not built yet, so a call that
// passes the checks loads nothing and changes no state.
#include "schemes/scheme_loading.h"

#include "frame/text_compare.h"
#include "settings/settings_documents.h"
#include "settings/settings_strings.h"

const char* const NoSchemeName = "<none>";

std::string ActiveCategory = NoSchemeName;
std::string ActiveColoringSchemeName = NoSchemeName;
std::string ActiveFilterSchemeName = NoSchemeName;
std::string ActiveValidationSchemeName = NoSchemeName;

namespace {

int IsUnusableName(const std::string& name) {
    return SameTextIgnoringCase(name, NoSchemeName) == 1 || name == ThisIsAnERROR;
}

int SchemeArgumentsRejected(const std::string& category, const std::string& scheme) {
    return scheme.empty() || category.empty() || IsUnusableName(category) == 1 || IsUnusableName(scheme) == 1;
}

}  // namespace

int LoadColoringScheme(const std::string& category, const std::string& scheme, int /*showErrors*/) {
    if (SchemeArgumentsRejected(category, scheme) == 1) {
        return SchemeLoadRejected;
    }
    return SchemeLoadNotFound;
}

int LoadFilterScheme(const std::string& /*category*/, const std::string& /*scheme*/, int /*showErrors*/) {
    return SchemeLoadRejected;
}

void ForgetLoadedSchemes() {}

int LoadValidationScheme(const std::string& category, const std::string& scheme, int /*showErrors*/) {
    if (MainSettingsDoc == 0) {
        return SchemeLoadNoDocument;
    }
    if (SchemeArgumentsRejected(category, scheme) == 1) {
        return SchemeLoadRejected;
    }
    return SchemeLoadNotFound;
}
