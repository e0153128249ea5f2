// The plug-in's validation of a whole generated document with all four rules
// on, per document size. The generated documents nest chapters, sections,
// tables, rows, cells and paragraphs, so rules 2 and 3 climb an ancestor
// chain of up to six elements for each attribute.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/services/action_codes.h"
#include "plugin/validation/validation_commands.h"
#include "plugin/validation/validation_report.h"
#include "plugin/validation/validation_switches.h"

namespace {

// "Gamma" and "Admin" are left out, so that rule 1 has findings; no entry
// allows "<no value>", so every empty governed attribute is a rule 4 finding.
void LoadBenchScheme() {
    ValidationEntries = {
        {"Product", {{"Alpha", "Beta"}}},
        {"Audience", {{"Novice", "Expert"}}},
        {"Platform", {{"Linux", "Windows", "Mac"}}},
    };
    ValidationOptions = SchemeOptions{1, 1, 0, 0};
    ActiveValidationSchemeName = "Benchmark";
    ValRule1Active = ValRule2Active = ValRule3Active = ValRule4Active = 1;
    ApplyStrikethroughText = 0;
    // Without a report the findings are counted, not written.
    ReportDocument = 0;
}

void ValidateOpenDocument(benchmark::State& state, ObjectId doc) {
    LoadBenchScheme();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValidateDocument(doc, ActValidateDoc));
    }
    state.SetComplexityN(state.range(0));
}

void BM_ValidateDocument(benchmark::State& state) {
    ValidateOpenDocument(state, bench::OpenGeneratedOnce(state, static_cast<int>(state.range(0))));
}

void BM_ValidateDeepDocument(benchmark::State& state) {
    ValidateOpenDocument(state, bench::OpenDeepOnce(state, static_cast<int>(state.range(0))));
}

// Every paragraph of the chain is compared with the chapter over all the
// sections between, which declare no audience.
void BM_ValidateDeepParagraphs(benchmark::State& state) {
    ValidateOpenDocument(state, bench::OpenDeepParagraphsOnce(state, static_cast<int>(state.range(0))));
}

}  // namespace

BENCHMARK(BM_ValidateDocument)->Apply(bench::Sizes);
BENCHMARK(BM_ValidateDeepDocument)->Apply(bench::Depths);
BENCHMARK(BM_ValidateDeepParagraphs)->Apply(bench::Depths);
