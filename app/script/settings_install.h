// Installs KELM's files into a settings folder the way an installer would:
// the settings template beside the settings file that the maker's plug-ins
// share (never over it), so that the next start of the plug-in installs or
// merges it; the validation report template, which is KELM's own and
// replaces an older one; and a starting local copy of the main settings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelm {

struct InstallRequest {
    std::filesystem::path settingsFolder;  // the host's settings folder; the files go into its Corvane folder
    std::filesystem::path filesFolder;     // where the files to install lie
    // The team's master main settings document; without one the local copy
    // is its own master.
    std::optional<std::filesystem::path> master;
};

// The folder of installable files beside the kelm program (share/kelm).
std::filesystem::path DefaultInstallFilesFolder();

// Installs and returns one line per file written or left alone. Throws
// std::runtime_error with a readable message; a failure leaves every file
// already in the folder as it was.
std::vector<std::string> InstallKelmFiles(const InstallRequest& request);

}  // namespace kelm
