// The book reader against any bytes. A book that opens must save, open again
// and save byte for byte the same, with the same components.
#include "tests/fuzz/fuzz_files.h"

namespace {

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
    fuzzing::RequireRoundTrip(data, size, ".book", Components);
    return 0;
}
