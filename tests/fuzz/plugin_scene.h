// What the fuzz targets that drive the plug-in share: a folder of the
// target's own in the build folder (libFuzzer may end a run without the exit
// handlers that would remove one in the temporary folder), the plug-in loaded
// once, the session brought back to its start before each input, and the
// resource oracle.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/settings/settings_paths.h"
#include "plugin/startup/start_values.h"
#include "tests/fuzz/fuzz_files.h"

namespace fuzzing {

namespace fs = std::filesystem;

// The target's folder, made empty on first use and removed at exit; the
// plug-in is loaded then too, so that the host has its dialogs.
inline const fs::path& SceneFolder(const std::string& target) {
    static const fs::path folder = [&] {
        const fs::path made = fs::path(KELM_BIN_DIR).parent_path() / "fuzz-scratch" /
                              (target + "_" + std::to_string(::getpid()));
        fs::remove_all(made);
        fs::create_directories(made);
        std::string error;
        if (!platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) {
            std::fprintf(stderr, "the plug-in does not load: %s\n", error.c_str());
            std::abort();
        }
        std::atexit([] { fs::remove_all(SceneFolder("")); });
        return made;
    }();
    return folder;
}

// Every input starts from the same state: nothing open, nothing queued, the
// plug-in's state at its start values, and the files of `folder` as fresh
// copies of the example files named.
inline void StartInput(const fs::path& folder) {
    platform::CloseAllFiles();
    platform::ClearAnswers();
    ResetPluginState();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

inline void CopyExample(const std::string& relative, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(std::string(KELM_SOURCE_DIR) + "/examples/" + relative, to, fs::copy_options::overwrite_existing);
}

// `text` with every `mark` in it replaced by `value`.
inline std::string Replaced(std::string text, const std::string& mark, const std::string& value) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// The bytes of every file below `folder`.
inline std::uintmax_t FolderBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) bytes += entry.file_size();
    return bytes;
}

// The resource oracle: what the work wrote stays within a small multiple of
// what it was given, so that no input makes the disk fill.
inline void RequireBoundedOutput(std::uintmax_t written, std::uintmax_t given) {
    const std::uintmax_t limit = 16 * given + (64 << 10);
    if (written > limit)
        Broken("the work wrote " + std::to_string(written) + " bytes for " + std::to_string(given) + " given");
}

}  // namespace fuzzing
