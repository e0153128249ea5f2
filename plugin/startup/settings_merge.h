// The local settings file that all of the maker's plug-ins share. An
// installation leaves a template with KELM's group beside it instead of
// overwriting it; the first start installs or merges the template.
#pragma once

#include <string>

#include "host/records.h"

// Opens the settings file, first installing the template as the settings
// file or merging it into an existing one; the open settings document, or 0.
ObjectId PrepareLocalSettings(const std::string& settingsPath, const std::string& templatePath,
                              const std::string& productName);
// Deletes the file of the document (closed unsaved first), or, with no
// document, the file at the path.
void DeleteSettingsFile(ObjectId doc, const std::string& path);
