// The book reader against any bytes. A book that opens must save, open again
// and save byte for byte the same, with the same components.
#include "fuzz_files.h"
#include "host/api.h"
#include "platform/document_control.h"

namespace {

std::string SaveAs(ObjectId book, const std::string& name) {
    const std::string path = fuzzing::ScratchFile(name);
    if (F_ApiSimpleSave(book, path, 0) != book) fuzzing::Broken("a book that opened does not save as " + name);
    return fuzzing::ReadBytes(path);
}

// Each component's path and removal mark, one a line.
std::string Components(ObjectId book) {
    std::string out;
    for (ObjectId component = F_ApiGetId(0, book, BookFirstComponent); component;
         component = F_ApiGetId(0, component, ComponentNext))
        out += F_ApiGetString(0, component, PropName) + " | " + F_ApiGetString(0, component, ComponentRemovalMark) + "\n";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzzing::ScratchFile("input.book");
    fuzzing::WriteBytes(input, data, size);
    std::string error;
    const ObjectId book = platform::OpenFile(input, &error);
    if (!book) return 0;
    const std::string firstSave = SaveAs(book, "first.book");
    const std::string firstComponents = Components(book);
    F_ApiClose(book, 1);
    const ObjectId again = platform::OpenFile(fuzzing::ScratchFile("first.book"), &error);
    if (!again) fuzzing::Broken("the saved book does not open: " + error);
    if (Components(again) != firstComponents) fuzzing::Broken("the components differ after a round trip");
    const std::string secondSave = SaveAs(again, "second.book");
    F_ApiClose(again, 1);
    if (secondSave != firstSave) fuzzing::Broken("the second save differs from the first");
    return 0;
}
