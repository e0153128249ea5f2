// What the benchmarks share: the generated files, one per size and run, and
// the document sizes they are measured at.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "host/records.h"

namespace bench {

// The folder of this run's generated files (a new kelm-bench-XXXXXX/ in the
// temporary folder, removed at the end).
std::filesystem::path BenchFolder();
// The generated document of about that many elements, written once per run.
const std::string& GeneratedFile(int elements);
// Opens the file; skips the benchmark with a message when it cannot.
ObjectId OpenOrFail(benchmark::State& state, const std::string& path);
// The generated document of that size, opened once per run and kept open:
// the plug-in's operations take no new element ids, so they can run on it
// again and again.
ObjectId OpenGeneratedOnce(benchmark::State& state, int elements);
// The generated chain of sections that deep (WriteDeepDocument), opened
// once per run and kept open.
ObjectId OpenDeepOnce(benchmark::State& state, int depth);
// The chain with a paragraph at every level (WriteDeepParagraphsDocument).
ObjectId OpenDeepParagraphsOnce(benchmark::State& state, int depth);
// The chapters of the generated book (BookChapterCount of them).
constexpr int BookChapterCount = 50;
// The generated book of BookChapterCount chapters of about that many
// elements each, written once per run; the path of the book.
const std::string& GeneratedBook(int chapterElements);
// Opens the book and all its chapters; 0 (and the benchmark skipped) when
// any of them does not open.
ObjectId OpenBookOrFail(benchmark::State& state, const std::string& bookPath);
// Closes every open document and book without saving.
void CloseEverything();
// Chapter sizes whose books hold 10⁵ and 2·10⁵ elements, to show the growth.
void ChapterSizes(benchmark::internal::Benchmark* b);
// The root element of the document's main flow.
ObjectId MainRoot(ObjectId doc);
// 10⁴ to 10⁶ elements, with doublings to show the growth.
void Sizes(benchmark::internal::Benchmark* b);
// Nesting depths of 250 to 2 000 levels, doubling, to show how the cost of
// an element grows with its depth.
void Depths(benchmark::internal::Benchmark* b);

}  // namespace bench
