// The host's cost of an element's life: making elements one by one at the
// end of the root, as a validation report grows by a line per finding, and
// closing a document, which destroys everything in it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/bench_support.h"
#include "host/api.h"

namespace {

// A document of one empty chapter whose paragraphs the benchmark makes.
const std::string& EmptyChapterFile() {
    static const std::string path = [] {
        const std::string file = (bench::BenchFolder() / "empty-chapter.fm").string();
        std::ofstream(file) << "<document version=\"1\"><catalog>"
                               "<element-def tag=\"Chapter\" type=\"container\" text=\"block\"/>"
                               "<element-def tag=\"Para\" type=\"container\" text=\"paragraph\"/>"
                               "</catalog><flow name=\"A\" main=\"yes\"><element tag=\"Chapter\" id=\"1\"/></flow>"
                               "</document>\n";
        return file;
    }();
    return path;
}

void BM_NewElements(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const ObjectId doc = bench::OpenOrFail(state, EmptyChapterFile());
        const ObjectId root = bench::MainRoot(doc);
        const ObjectId para = F_ApiGetNamedObject(doc, KindElementDef, "Para");
        state.ResumeTiming();
        for (int made = 0; made < count; ++made) {
            if (F_ApiNewElement(doc, para, ElementLoc{root, 0, 0}) == 0) {
                state.SkipWithError("no new element");
                break;
            }
        }
        state.PauseTiming();
        F_ApiClose(doc, 1);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_CloseDocument(benchmark::State& state) {
    const std::string& path = bench::GeneratedFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const ObjectId doc = bench::OpenOrFail(state, path);
        state.ResumeTiming();
        F_ApiClose(doc, 1);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_NewElements)->Apply(bench::Sizes);
BENCHMARK(BM_CloseDocument)->Apply(bench::Sizes);
