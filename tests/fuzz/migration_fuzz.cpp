// Any bytes as the other product's master settings document, migrated into a
// copy of the example master with every question answered yes. Nothing may
// crash, the document migrated from is never written, and the master and
// local copy written stay bounded by what the migration was given.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plugin/migration/dowser_migration.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/plugin_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::fs::path& folder = fuzzing::SceneFolder("migration");
    fuzzing::StartInput(folder);
    const std::string source = (folder / "Dowser.fm").string();
    fuzzing::WriteBytes(source, data, size);
    fuzzing::CopyExample("master/KELM_MainSettings.fm", folder / "master.fm");
    fuzzing::CopyExample("master/KELM_MainSettings.fm", folder / "local.fm");
    MainSettingsPath = (folder / "master.fm").string();
    LocalCopyPath = (folder / "local.fm").string();
    const std::uintmax_t given = fuzzing::FolderBytes(folder);
    std::string error;
    if (platform::OpenFile(source, &error) == 0) return 0;
    for (int question = 0; question < 3; ++question) platform::QueueAlertAnswer(true);
    MigrateDowserSettings();
    if (fuzzing::ReadBytes(source) != std::string(reinterpret_cast<const char*>(data), size))
        fuzzing::Broken("the migration wrote the document it migrated from");
    fuzzing::RequireBoundedOutput(fuzzing::FolderBytes(folder), given);
    return 0;
}
