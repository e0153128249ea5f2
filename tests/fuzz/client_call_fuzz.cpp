// Any text as an inter-client call, and as a message and delimiter for
// SplitMessage. The plug-in runs on a copy of the example main settings with
// one chapter open, so that the commands really reach the chapter; in a
// call, "@D" stands for the chapter's id and "@E" for its first paragraph's.
// Every input starts from the same state: the chapter read again, the
// session's parameters at their start values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plugin/interclient/client_calls.h"
#include "tests/fuzz/plugin_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::fs::path& folder = fuzzing::SceneFolder("client_call");
    fuzzing::StartInput(folder);
    fuzzing::CopyExample("master/KELM_MainSettings.fm", folder / "local.fm");
    LocalCopyPath = (folder / "local.fm").string();
    // A filter may have saved the chapter; every input starts from the example.
    fuzzing::CopyExample("book/Chapter1.fm", folder / "Chapter1.fm");
    std::string error;
    const ObjectId chapter = platform::OpenFile((folder / "Chapter1.fm").string(), &error);
    if (chapter == 0) __builtin_trap();

    // Each input exactly as long as its bytes, so that a read past it is caught.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    if (cut != std::string::npos) SplitMessage(input.substr(cut + 1), input.substr(0, cut));
    const std::string element = std::to_string(platform::FindElement(chapter, "Para"));
    HandleClientCall(fuzzing::Replaced(fuzzing::Replaced(input, "@D", std::to_string(chapter)), "@E", element));
    return 0;
}
