// The host's own costs on generated documents: load, save, and a full
// element walk (first child, next sibling, parent), per document size.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "host/api.h"

namespace {

using bench::BenchFolder;
using bench::GeneratedFile;
using bench::MainRoot;
using bench::OpenOrFail;
using bench::Sizes;

// Visits every element once on the way down, the way the plug-in's walker does.
long WalkAllElements(ObjectId doc, ObjectId root) {
    long visited = 0;
    ObjectId element = root;
    bool cameUp = false;
    while (element != 0) {
        if (!cameUp) ++visited;
        const ObjectId child = cameUp ? 0 : F_ApiGetId(doc, element, ElemFirstChild);
        if (child != 0) {
            element = child;
            continue;
        }
        if (element == root) break;
        const ObjectId next = F_ApiGetId(doc, element, ElemNextSibling);
        cameUp = next == 0;
        element = next != 0 ? next : F_ApiGetId(doc, element, ElemParent);
        if (cameUp && element == root) break;
    }
    return visited;
}

void BM_Load(benchmark::State& state) {
    const std::string& path = GeneratedFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ObjectId doc = OpenOrFail(state, path);
        state.PauseTiming();
        F_ApiClose(doc, 1);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_Save(benchmark::State& state) {
    const std::string& path = GeneratedFile(static_cast<int>(state.range(0)));
    const std::string copy = (BenchFolder() / "saved.fm").string();
    const ObjectId doc = OpenOrFail(state, path);
    for (auto _ : state) {
        if (F_ApiSimpleSave(doc, copy, 0) == 0) state.SkipWithError("save failed");
    }
    F_ApiClose(doc, 1);
    state.SetComplexityN(state.range(0));
}

void BM_Walk(benchmark::State& state) {
    const std::string& path = GeneratedFile(static_cast<int>(state.range(0)));
    const ObjectId doc = OpenOrFail(state, path);
    long visited = 0;
    for (auto _ : state) {
        visited = WalkAllElements(doc, MainRoot(doc));
        benchmark::DoNotOptimize(visited);
    }
    state.counters["elements"] = static_cast<double>(visited);
    F_ApiClose(doc, 1);
    state.SetComplexityN(state.range(0));
}

// Object ids are never reused within a process, and each kind has 16 million
// of them; every load takes one element id per element. Three loads of each
// size (about four million elements) keep one run of all sizes well inside
// that budget.
void LoadSizes(benchmark::internal::Benchmark* b) {
    Sizes(b);
    b->Iterations(3);
}

}  // namespace

BENCHMARK(BM_Load)->Apply(LoadSizes);
BENCHMARK(BM_Save)->Apply(Sizes);
BENCHMARK(BM_Walk)->Apply(Sizes);

BENCHMARK_MAIN();
