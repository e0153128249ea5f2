// What the reader fuzz targets share: the input written as a file (the host
// reads documents and books from files) and the round-trip oracle.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

#include "host/api.h"
#include "platform/control/document_control.h"

namespace fuzzing {

// A folder of its own for one input, removed when the input is done (a
// fuzzing process may end without running exit handlers).
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelm_fuzz_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stops the run with a message: libFuzzer keeps the input that caused it.
[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "oracle broken: %s\n", what.c_str());
    std::abort();
}

// Saves the open document or book as `name` in the folder; the saved bytes.
inline std::string SaveAs(const ScratchFolder& folder, ObjectId file, const std::string& name) {
    const std::string path = folder.File(name);
    if (F_ApiSimpleSave(file, path, 0) != file) Broken("a file that opened does not save as " + name);
    return ReadBytes(path);
}

// The oracle of the readers: when the bytes open as a file (`extension` says
// which kind), it saves within a bounded size, opens again as the same (as
// `describe` sees it) and saves to the same bytes again.
inline void RequireRoundTrip(const std::uint8_t* data, std::size_t size, const std::string& extension,
                             const std::function<std::string(ObjectId)>& describe) {
    const ScratchFolder folder;
    const std::string input = folder.File("input" + extension);
    WriteBytes(input, data, size);
    std::string error;
    const ObjectId opened = platform::OpenFile(input, &error);
    if (!opened) return;
    const std::string firstSave = SaveAs(folder, opened, "first" + extension);
    // The resource oracle: no file grows past a small multiple of its size by
    // being opened and saved, so no input can fill a disk.
    if (firstSave.size() > 16 * size + (64 << 10))
        Broken("a file of " + std::to_string(size) + " bytes saves as " + std::to_string(firstSave.size()));
    const std::string firstLook = describe(opened);
    F_ApiClose(opened, 1);
    const ObjectId again = platform::OpenFile(folder.File("first" + extension), &error);
    if (!again) Broken("the saved file does not open: " + error);
    if (describe(again) != firstLook) Broken("the file reads otherwise after a round trip");
    const std::string secondSave = SaveAs(folder, again, "second" + extension);
    F_ApiClose(again, 1);
    if (secondSave != firstSave) Broken("the second save differs from the first");
}

}  // namespace fuzzing
