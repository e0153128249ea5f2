// One filter pass over a whole generated document, for both filter types,
// per document size; the host's load and save of the same files are in
// host_bench.cpp. A pass changes the document, so every iteration works on a
// freshly loaded copy and only the pass is timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "bench/bench_support.h"
#include "bench/document_generator.h"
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

// The output folder of a duplicate-file run, made empty: a run without
// questions refuses to replace files already there.
void EmptyFolder(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

// The whole book run without questions, once per iteration: for the
// duplicate-file type the kept chapters copied into the output folder,
// filtered there and saved with a book that lists them; for the source-file
// type every chapter filtered; the book updated. Opening the book and its
// chapters, emptying the output folder and closing whatever the run left
// open are untimed.
void TimeBookRuns(benchmark::State& state, const std::string& bookPath, const std::filesystem::path& output) {
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolder(output);
        const ObjectId book = bench::OpenBookOrFail(state, bookPath);
        FilterState.FileToFilter = book;
        FilterState.FilterMode = ActFilterBook;
        FilterState.SaveFirst = 0;
        FilterState.OutputFolder = output.string() + "/";
        state.ResumeTiming();
        if (book != 0 && (RunFilter(Messages::Hidden) == 0 || CancelFlag != 0)) {
            state.SkipWithError("the book filter stopped");
        }
        state.PauseTiming();
        bench::CloseEverything();
        state.ResumeTiming();
    }
}

void FilterFreshBook(benchmark::State& state, int filterType) {
    LoadBenchFilter(filterType);
    const int chapterElements = static_cast<int>(state.range(0));
    TimeBookRuns(state, bench::GeneratedBook(chapterElements),
                 bench::BenchFolder() / ("filtered-book-" + std::to_string(chapterElements)));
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

// A book of that many small chapters, written once per run: what grows is
// the number of files, not their size.
constexpr int SmallChapterElements = 100;

const std::string& ManyChapterBook(int chapters) {
    static std::map<int, std::string> books;
    auto found = books.find(chapters);
    if (found != books.end()) return found->second;
    const std::filesystem::path folder = bench::BenchFolder() / ("chapters-" + std::to_string(chapters));
    std::filesystem::create_directories(folder);
    return books.emplace(chapters, bench::WriteGeneratedBook(folder.string(), chapters, SmallChapterElements))
        .first->second;
}

// The duplicate-file book run on a book of many small chapters.
void BM_FilterBookDuplicateFileChapters(benchmark::State& state) {
    LoadBenchFilter(FilterTypeDuplicateFile);
    const int chapters = static_cast<int>(state.range(0));
    TimeBookRuns(state, ManyChapterBook(chapters),
                 bench::BenchFolder() / ("filtered-chapters-" + std::to_string(chapters)));
    state.SetComplexityN(state.range(0));
}

// 10 to 10 000 chapters, once each: the largest takes seconds.
void ChapterCounts(benchmark::internal::Benchmark* b) {
    for (int n : {10, 100, 1000, 10000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BM_FilterSourceFile)->Apply(FilterSizes);
BENCHMARK(BM_FilterDuplicateFile)->Apply(FilterSizes);
BENCHMARK(BM_FilterBookSourceFile)->Apply(BookSizes);
BENCHMARK(BM_FilterBookDuplicateFile)->Apply(BookSizes);
BENCHMARK(BM_FilterBookDuplicateFileChapters)->Apply(ChapterCounts);
