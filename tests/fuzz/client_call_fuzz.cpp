// Any text as an inter-client call, and as a message and delimiter for
// SplitMessage. The plug-in runs on a copy of the example main settings with
// one chapter open, so that the commands really reach the chapter; in a
// call, "@D" stands for the chapter's id and "@E" for its first paragraph's.
// Every input starts from the same state: the chapter read again, the
// session's parameters at their start values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/interclient/client_calls.h"
#include "plugin/settings/settings_paths.h"
#include "plugin/startup/start_values.h"

namespace {

namespace fs = std::filesystem;

struct Scene {
    fs::path folder;
    ObjectId chapter = 0;
};

Scene& TheScene() {
    static Scene scene = [] {
        Scene made;
        // In the build folder, not the temporary one: libFuzzer may end a
        // run without the exit handlers that would remove it.
        const std::string name = "client_call_" + std::to_string(::getpid());
        made.folder = fs::path(KELM_BIN_DIR).parent_path() / "fuzz-scratch" / name;
        fs::create_directories(made.folder);
        fs::copy_file(KELM_SOURCE_DIR "/examples/master/KELM_MainSettings.fm", made.folder / "local.fm",
                      fs::copy_options::overwrite_existing);
        std::string error;
        platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error);
        std::atexit([] { fs::remove_all(TheScene().folder); });
        return made;
    }();
    return scene;
}

void Fill(std::string* text, const std::string& mark, ObjectId id) {
    const std::string value = std::to_string(id);
    for (std::size_t at = text->find(mark); at != std::string::npos; at = text->find(mark, at + value.size()))
        text->replace(at, mark.size(), value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scene& scene = TheScene();
    platform::CloseAllFiles();
    ResetPluginState();
    LocalCopyPath = (scene.folder / "local.fm").string();
    // A filter may have saved the chapter; every input starts from the example.
    fs::copy_file(KELM_SOURCE_DIR "/examples/book/Chapter1.fm", scene.folder / "Chapter1.fm",
                  fs::copy_options::overwrite_existing);
    std::string error;
    scene.chapter = platform::OpenFile((scene.folder / "Chapter1.fm").string(), &error);
    if (scene.chapter == 0) __builtin_trap();

    // Each input exactly as long as its bytes, so that a read past it is caught.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    if (cut != std::string::npos) SplitMessage(input.substr(cut + 1), input.substr(0, cut));
    std::string call = input;
    Fill(&call, "@D", scene.chapter);
    Fill(&call, "@E", platform::FindElement(scene.chapter, "Para"));
    HandleClientCall(call);
    return 0;
}
