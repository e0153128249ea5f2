// Runs the built `kelm` program the way a person would from a shell, and
// hands back what it printed and its exit status.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/named_case.h"

namespace testsupport {

struct KelmRun {
    int status = -1;  // the exit status; -1 when kelm did not exit normally
    std::string out;
    std::string err;
};

// A temporary folder for one test, removed with everything in it.
class ScriptFolder {
public:
    ScriptFolder();
    ~ScriptFolder();
    ScriptFolder(const ScriptFolder&) = delete;
    ScriptFolder& operator=(const ScriptFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file below the folder (making its folders); its full path.
    std::filesystem::path Write(const std::string& name, const std::string& content) const;
    std::filesystem::path MakeFolder(const std::string& name) const;
    // The content of a file below the folder; empty when it cannot be read.
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Runs KELM_BIN_DIR/kelm with the arguments in `workDir`; `input` is its
// standard input.
KelmRun RunKelm(const std::vector<std::string>& args, const std::string& input = "",
                const std::filesystem::path& workDir = {});

// Writes `script` as test.kelm into the folder and runs `kelm run` on it,
// with the extra arguments after the script's path and `input` as what a
// person types.
KelmRun RunScript(const ScriptFolder& folder, const std::string& script, const std::vector<std::string>& extra = {},
                  const std::string& input = "");

// The script lines of a first start on the settings folder "settings": KELM
// installed with the team's master at masterPath (relative to the script),
// its welcome answered.
std::string FirstStartWithMaster(const std::string& masterPath);
// The script lines of a later start on the settings folder "settings", where
// KELM is installed already: the master is copied again, and nothing is said.
std::string LaterStart();

}  // namespace testsupport
