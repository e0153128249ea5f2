// One filter pass over a whole generated document, for both filter types,
// per document size; the host's load and save of the same files are in
// host_bench.cpp. A pass changes the document, so every iteration works on a
// freshly loaded copy and only the pass is timed.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "host/api.h"
#include "plugin/filtering/filter_run.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/filtering/filter_walk.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/action_codes.h"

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

// The whole book run without questions: the book saved first, for the
// duplicate-file type the book and its chapters saved into an output folder
// and filtered there, every chapter filtered, the book updated. Opening the
// book and its chapters and closing whatever the run left open are untimed.
void FilterFreshBook(benchmark::State& state, int filterType) {
    LoadBenchFilter(filterType);
    const int chapterElements = static_cast<int>(state.range(0));
    const std::string& bookPath = bench::GeneratedBook(chapterElements);
    const std::string output = (bench::BenchFolder() / ("filtered-book-" + std::to_string(chapterElements))).string();
    std::filesystem::create_directories(output);
    for (auto _ : state) {
        state.PauseTiming();
        const ObjectId book = bench::OpenBookOrFail(state, bookPath);
        FilterState.FileToFilter = book;
        FilterState.FilterMode = ActFilterBook;
        FilterState.SaveFirst = 0;
        FilterState.OutputFolder = output;
        state.ResumeTiming();
        if (book != 0 && (RunFilter(Messages::Hidden) == 0 || CancelFlag != 0)) {
            state.SkipWithError("the book filter stopped");
        }
        state.PauseTiming();
        bench::CloseEverything();
        state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(bench::BookChapterCount) * chapterElements;
}

void BM_FilterBookSourceFile(benchmark::State& state) {
    FilterFreshBook(state, FilterTypeSourceFile);
}

void BM_FilterBookDuplicateFile(benchmark::State& state) {
    FilterFreshBook(state, FilterTypeDuplicateFile);
}

// Every iteration loads the 50 chapters anew, and a duplicate-file run its
// copies as well; four of each size keep the element ids a run has ample.
void BookSizes(benchmark::internal::Benchmark* b) {
    bench::ChapterSizes(b);
    b->Iterations(4);
}

}  // namespace

BENCHMARK(BM_FilterSourceFile)->Apply(FilterSizes);
BENCHMARK(BM_FilterDuplicateFile)->Apply(FilterSizes);
BENCHMARK(BM_FilterBookSourceFile)->Apply(BookSizes);
BENCHMARK(BM_FilterBookDuplicateFile)->Apply(BookSizes);
