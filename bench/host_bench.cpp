// The host's own costs on generated documents: load, save, and a full
// element walk (first child, next sibling, parent), per document size; and
// the save of a deep chain, per depth.
#include <benchmark/benchmark.h>

#include <filesystem>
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

// The generated book and its 50 chapters opened, as a book filter finds them.
void BM_LoadBook(benchmark::State& state) {
    const std::string& book = bench::GeneratedBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench::OpenBookOrFail(state, book);
        state.PauseTiming();
        bench::CloseEverything();
        state.ResumeTiming();
    }
}

// The open book and every chapter saved under other paths, as a
// duplicate-file book filter writes them.
void BM_SaveBook(benchmark::State& state) {
    const int chapterElements = static_cast<int>(state.range(0));
    const std::filesystem::path copies = BenchFolder() / ("saved-book-" + std::to_string(chapterElements));
    std::filesystem::create_directories(copies);
    if (bench::OpenBookOrFail(state, bench::GeneratedBook(chapterElements)) == 0) return;
    for (auto _ : state) {
        int copy = 0;
        for (ObjectId doc = F_ApiGetId(0, 0, SessFirstOpenDoc); doc != 0; doc = F_ApiGetId(doc, doc, DocNextOpenDoc)) {
            const std::string path = (copies / ("Chapter" + std::to_string(++copy) + ".fm")).string();
            if (F_ApiSimpleSave(doc, path, 0) == 0) state.SkipWithError("save failed");
        }
        const ObjectId book = F_ApiGetId(0, 0, SessFirstOpenBook);
        if (F_ApiSimpleSave(book, (copies / "Book.book").string(), 0) == 0) state.SkipWithError("book save failed");
    }
    bench::CloseEverything();
}

// A chain of nested elements (a chapter, sections, one paragraph at the
// bottom) saved: the file's size per element and the time should not grow
// with the depth.
void BM_SaveDeep(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const std::string copy = (BenchFolder() / ("saved-deep-" + std::to_string(depth) + ".fm")).string();
    const ObjectId doc = bench::OpenDeepOnce(state, depth);
    if (doc == 0) return;
    for (auto _ : state) {
        if (F_ApiSimpleSave(doc, copy, 0) == 0) state.SkipWithError("save failed");
    }
    std::error_code unknown;
    const auto bytes = static_cast<double>(std::filesystem::file_size(copy, unknown));
    state.counters["bytes"] = bytes;
    state.counters["bytes_per_element"] = bytes / depth;
    state.SetComplexityN(depth);
}

// From a shallow document to the deepest the reader opens.
void SaveDepths(benchmark::internal::Benchmark* b) {
    for (int depth : {10, 100, 1000, 2000}) b->Arg(depth);
    b->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

void BookLoadSizes(benchmark::internal::Benchmark* b) {
    bench::ChapterSizes(b);
    b->Iterations(3);
}

}  // namespace

BENCHMARK(BM_LoadBook)->Apply(BookLoadSizes);
BENCHMARK(BM_SaveBook)->Apply(bench::ChapterSizes);
BENCHMARK(BM_Load)->Apply(Sizes);
BENCHMARK(BM_Save)->Apply(Sizes);
BENCHMARK(BM_Walk)->Apply(Sizes);
BENCHMARK(BM_SaveDeep)->Apply(SaveDepths);

BENCHMARK_MAIN();
