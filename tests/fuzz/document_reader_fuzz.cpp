// The document reader against any bytes. A file that opens must save, open
// again and save byte for byte the same, and show the same page both times.
#include <chrono>

#include "app/pages/html_render.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

const std::chrono::year_month_day Today{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{18}};

std::string Page(ObjectId doc) { return app::RenderDocumentHtml(doc, Today); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::RequireRoundTrip(data, size, ".fm", Page);
    return 0;
}
