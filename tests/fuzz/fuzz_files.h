// The scratch folder of a fuzz target: the input is written into it as a
// file, since the host reads documents and books from files; the folder goes
// when the process ends.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "host/api.h"
#include "platform/document_control.h"

namespace fuzzing {

inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelm_fuzz_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline std::string ScratchFile(const std::string& name) { return (ScratchFolder() / name).string(); }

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
    std::fprintf(stderr, "round trip broken: %s\n", what.c_str());
    std::abort();
}

// Saves the open document or book as `name` in the folder; the saved bytes.
inline std::string SaveAs(ObjectId file, const std::string& name) {
    const std::string path = ScratchFile(name);
    if (F_ApiSimpleSave(file, path, 0) != file) Broken("a file that opened does not save as " + name);
    return ReadBytes(path);
}

// The oracle of the readers: when the bytes open as a file (`extension` says
// which kind), it saves, opens again as the same (as `describe` sees it) and
// saves to the same bytes again.
inline void RequireRoundTrip(const std::uint8_t* data, std::size_t size, const std::string& extension,
                             const std::function<std::string(ObjectId)>& describe) {
    const std::string input = ScratchFile("input" + extension);
    WriteBytes(input, data, size);
    std::string error;
    const ObjectId opened = platform::OpenFile(input, &error);
    if (!opened) return;
    const std::string firstSave = SaveAs(opened, "first" + extension);
    const std::string firstLook = describe(opened);
    F_ApiClose(opened, 1);
    const ObjectId again = platform::OpenFile(ScratchFile("first" + extension), &error);
    if (!again) Broken("the saved file does not open: " + error);
    if (describe(again) != firstLook) Broken("the file reads otherwise after a round trip");
    const std::string secondSave = SaveAs(again, "second" + extension);
    F_ApiClose(again, 1);
    if (secondSave != firstSave) Broken("the second save differs from the first");
}

}  // namespace fuzzing
