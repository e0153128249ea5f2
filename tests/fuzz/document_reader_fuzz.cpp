// The document reader against any bytes. A file that opens must save, open
// again and save byte for byte the same, and show the same page both times.
#include <chrono>

#include "app/html_render.h"
#include "fuzz_files.h"
#include "host/api.h"
#include "platform/document_control.h"

namespace {

const std::chrono::year_month_day Today{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{18}};

// Saves the open document as `name`; the saved bytes.
std::string SaveAs(ObjectId doc, const std::string& name) {
    const std::string path = fuzzing::ScratchFile(name);
    if (F_ApiSimpleSave(doc, path, 0) != doc) fuzzing::Broken("a document that opened does not save as " + name);
    return fuzzing::ReadBytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzzing::ScratchFile("input.fm");
    fuzzing::WriteBytes(input, data, size);
    std::string error;
    const ObjectId doc = platform::OpenFile(input, &error);
    if (!doc) return 0;
    const std::string firstSave = SaveAs(doc, "first.fm");
    const std::string firstPage = app::RenderDocumentHtml(doc, Today);
    F_ApiClose(doc, 1);
    const ObjectId again = platform::OpenFile(fuzzing::ScratchFile("first.fm"), &error);
    if (!again) fuzzing::Broken("the saved document does not open: " + error);
    if (app::RenderDocumentHtml(again, Today) != firstPage) fuzzing::Broken("the page differs after a round trip");
    const std::string secondSave = SaveAs(again, "second.fm");
    F_ApiClose(again, 1);
    if (secondSave != firstSave) fuzzing::Broken("the second save differs from the first");
    return 0;
}
