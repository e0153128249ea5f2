// `kelm call`: a batch of inter-client calls sent as another client of the
// session would send them, each result printed with its meaning.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kelm {

struct CallBatch {
    std::string pluginPath;
    std::optional<std::filesystem::path> settings;
    std::vector<std::filesystem::path> files;  // opened before the first call, named by their file names
    std::vector<std::string> calls;            // from the command line
    std::optional<std::string> callsFile;      // one call a line; "-" for standard input
};

// 0 when every call succeeded, 1 when one failed, 2 when the batch could not
// be carried out (see ExitStatus in app/script/runner.h).
int RunCallBatch(const CallBatch& batch, std::istream& in, std::ostream& out, std::ostream& errors);

}  // namespace kelm
