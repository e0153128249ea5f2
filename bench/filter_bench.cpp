// One filter pass over a whole generated document, for both filter types,
// per document size; the host's load and save of the same files are in
// host_bench.cpp. A pass changes the document, so every iteration works on a
// freshly loaded copy and only the pass is timed.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "filtering/filter_state.h"
#include "filtering/filter_walk.h"
#include "host/api.h"
#include "schemes/scheme_records.h"
#include "schemes/user_cancel.h"

namespace {

// Keeps Alpha and an empty Product, and drops Admin material: of the
// generated attributes, Beta, Gamma and Admin elements go with their
// subtrees.
void LoadBenchFilter(int filterType) {
    FilterState.FilterType = filterType;
    FilterState.RemoveColoring = 0;
    FilterOptions = SchemeOptions{0, 1, 0, 0};
    FilterEntries = {{"Product", {{"Alpha", "<no value>"}}}, {"Audience", {{"Novice", "Expert", "<no value>"}}}};
}

void FilterFreshDocument(benchmark::State& state, int filterType) {
    LoadBenchFilter(filterType);
    const std::string& path = bench::GeneratedFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const ObjectId doc = bench::OpenOrFail(state, path);
        state.ResumeTiming();
        if (FilterDocument(doc) != 1 || CancelFlag != 0) state.SkipWithError("the filter pass stopped");
        state.PauseTiming();
        F_ApiClose(doc, 1);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_FilterSourceFile(benchmark::State& state) {
    FilterFreshDocument(state, FilterTypeSourceFile);
}

void BM_FilterDuplicateFile(benchmark::State& state) {
    FilterFreshDocument(state, FilterTypeDuplicateFile);
}

// Every iteration loads the file anew and takes one element id per element;
// two passes of each size and type stay well inside the ids a run has.
void FilterSizes(benchmark::internal::Benchmark* b) {
    bench::Sizes(b);
    b->Iterations(2);
}

}  // namespace

BENCHMARK(BM_FilterSourceFile)->Apply(FilterSizes);
BENCHMARK(BM_FilterDuplicateFile)->Apply(FilterSizes);
