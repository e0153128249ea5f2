// Any bytes as the first chapter of a two-chapter book, filtered as a
// duplicate file, the book and then the chapter alone, with the example's
// filter scheme; then the chapter as a source file, and restored. Nothing may
// crash, the originals of a duplicate-file filter stay byte for byte as they
// were, and the edition stays bounded by what it was made from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plugin/interclient/client_calls.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/plugin_scene.h"

namespace {

const char* const BookText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book version=\"1\">\n"
    "  <component path=\"Chapter1.fm\"/>\n  <component path=\"Chapter2.fm\"/>\n</book>\n";

struct Original {
    std::string path, bytes;
};

void RequireUnchanged(const std::vector<Original>& originals, const char* after) {
    for (const Original& original : originals)
        if (fuzzing::ReadBytes(original.path) != original.bytes)
            fuzzing::Broken(std::string(after) + " changed the original " + original.path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::fs::path& folder = fuzzing::SceneFolder("filter");
    fuzzing::StartInput(folder);
    const fuzzing::fs::path book = folder / "book";
    fuzzing::fs::create_directories(book);
    fuzzing::fs::create_directories(folder / "out");
    const std::string chapter = (book / "Chapter1.fm").string();
    fuzzing::WriteBytes(chapter, data, size);
    fuzzing::CopyExample("book/Chapter2.fm", book / "Chapter2.fm");
    fuzzing::WriteBytes((book / "Manual.book").string(), reinterpret_cast<const std::uint8_t*>(BookText),
                        std::char_traits<char>::length(BookText));
    fuzzing::CopyExample("master/KELM_MainSettings.fm", folder / "local.fm");
    LocalCopyPath = (folder / "local.fm").string();
    MainSettingsPath = LocalCopyPath;
    std::vector<Original> originals;
    for (const char* name : {"Chapter1.fm", "Chapter2.fm", "Manual.book"})
        originals.push_back({(book / name).string(), fuzzing::ReadBytes((book / name).string())});
    const std::uintmax_t given = fuzzing::FolderBytes(book);

    std::string error;
    if (platform::OpenFile(chapter, &error) == 0) return 0;
    platform::OpenFile((book / "Chapter2.fm").string(), &error);
    if (platform::OpenFile((book / "Manual.book").string(), &error) == 0)
        fuzzing::Broken("the book does not open: " + error);
    HandleClientCall("SetScheme---F---Manuals---Experts");
    HandleClientCall("SetParm---Filter_Type---D");
    HandleClientCall("SetParm---Filter_Path---" + (folder / "out").string());
    HandleClientCall("FilterFile---Manual.book");
    RequireUnchanged(originals, "a duplicate-file filter of the book");
    HandleClientCall("FilterFile---Chapter1.fm");
    RequireUnchanged(originals, "a duplicate-file filter of the chapter");
    fuzzing::RequireBoundedOutput(fuzzing::FolderBytes(folder / "out"), given);

    HandleClientCall("SetParm---Filter_Type---S");
    HandleClientCall("FilterFile---Chapter1.fm");
    HandleClientCall("RestoreFile---Chapter1.fm");
    return 0;
}
