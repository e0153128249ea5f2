// Any bytes as the local copy of the main settings, as the plug-in reads it
// for every command: schemes of each kind made active from it, and a chapter
// colored, checked, validated and filtered both ways with them. Nothing may
// crash, a duplicate-file filter leaves the chapter's file as it was, and
// what the work writes stays bounded by what it was given.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plugin/interclient/client_calls.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/plugin_scene.h"

namespace {

// The example master's names, so that a local copy mutated from it still
// reaches deep into each loader.
const char* const Calls[] = {
    "SetScheme---F---Manuals---Experts",
    "SetParm---Filter_Type---D",
    "SetParm---Filter_Path---@O",
    "FilterFile---Chapter1.fm",
    "FilterCheckElement---Chapter1.fm---@E",
    "SetScheme---C---Manuals---Show everything",
    "ColorFile---Chapter1.fm",
    "SetScheme---V---Manuals---Release check",
    "ValidateElement---Chapter1.fm---@E",
    "SetParm---Filter_Type---S",
    "FilterFile---Chapter1.fm",
    "RestoreFile---Chapter1.fm",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::fs::path& folder = fuzzing::SceneFolder("settings");
    fuzzing::StartInput(folder);
    LocalCopyPath = (folder / "local.fm").string();
    fuzzing::WriteBytes(LocalCopyPath, data, size);
    MainSettingsPath = LocalCopyPath;
    fuzzing::CopyExample("book/Chapter1.fm", folder / "Chapter1.fm");
    const std::string chapterBytes = fuzzing::ReadBytes((folder / "Chapter1.fm").string());
    fuzzing::fs::create_directories(folder / "out");
    std::string error;
    const ObjectId chapter = platform::OpenFile((folder / "Chapter1.fm").string(), &error);
    if (chapter == 0) fuzzing::Broken("the example chapter does not open: " + error);
    const std::string element = std::to_string(platform::FindElement(chapter, "Para"));

    for (const char* call : Calls) {
        HandleClientCall(fuzzing::Replaced(fuzzing::Replaced(call, "@E", element), "@O", (folder / "out").string()));
        // Only the source-file filter, at the end, works on the chapter itself.
        if (std::string(call) == "FilterCheckElement---Chapter1.fm---@E" &&
            fuzzing::ReadBytes((folder / "Chapter1.fm").string()) != chapterBytes)
            fuzzing::Broken("a duplicate-file filter changed the original chapter");
    }
    fuzzing::RequireBoundedOutput(fuzzing::FolderBytes(folder), size + chapterBytes.size());
    return 0;
}
