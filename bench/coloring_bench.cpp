// The plug-in's coloring of a whole generated document with a scheme of ten
// rules, per document size; the host's load and save of the same files are
// in host_bench.cpp.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "host/api.h"
#include "plugin/coloring/coloring_engine.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/services/action_codes.h"

namespace {

struct RuleSpec {
    const char* color;
    int style;
    int matchAll;
    std::vector<SchemeEntry> entries;
};

// Every style, the two markers, a rule that needs all its values, and one
// that matches the many elements without a product.
const std::vector<RuleSpec> BenchRules = {
    {"Red", 1, 0, {{"Product", {{"Alpha"}}}}},
    {"Green", 3, 0, {{"Product", {{"Beta"}}}}},
    {"Blue", 4, 0, {{"Audience", {{"Expert"}}}}},
    {"Teal", 5, 0, {{"Audience", {{"Admin"}}}}},
    {"Navy", 6, 0, {{"Platform", {{"Windows"}}}}},
    {"Olive", 7, 0, {{"Platform", {{"Mac"}}}}},
    {"Purple", 2, 1, {{"Product", {{"Gamma"}}}, {"Audience", {{"Novice"}}}}},
    {"<skip>", 3, 0, {{"Platform", {{"Linux"}}}}},
    {"<refresh EDD>", 0, 0, {{"Audience", {{"Novice"}}}}},
    {"Maroon", 0, 0, {{"Product", {{"<no value>"}}}}},
};

void LoadBenchScheme() {
    ColoringRules.clear();
    for (const RuleSpec& spec : BenchRules) {
        ColoringRule rule;
        rule.ColorName = spec.color;
        rule.Style = spec.style;
        rule.MatchAll = spec.matchAll;
        rule.Entries = spec.entries;
        ColoringRules.push_back(rule);
    }
    ColoringOptions = SchemeOptions{1, 1, 0, 0};
    ActiveColoringSchemeName = "Benchmark";
}

void ColorOpenDocument(benchmark::State& state, ObjectId doc) {
    LoadBenchScheme();
    for (auto _ : state) {
        if (ColorDocument(doc, ActColorDoc, Messages::Hidden) != ColoringDone) state.SkipWithError("coloring failed");
    }
    state.SetComplexityN(state.range(0));
}

void BM_ColorDocument(benchmark::State& state) {
    ColorOpenDocument(state, bench::OpenGeneratedOnce(state, static_cast<int>(state.range(0))));
}

void BM_ColorDeepDocument(benchmark::State& state) {
    ColorOpenDocument(state, bench::OpenDeepOnce(state, static_cast<int>(state.range(0))));
}

// A selection colors with inheritance everywhere: an element without values
// of its own takes its nearest ancestor's.
void BM_ColorDeepSelection(benchmark::State& state) {
    const ObjectId doc = bench::OpenDeepOnce(state, static_cast<int>(state.range(0)));
    LoadBenchScheme();
    for (auto _ : state) {
        if (ColorSubtree(doc, bench::MainRoot(doc), ActColorSelection, WalkScope::WholeSubtree, Messages::Hidden) != ColoringDone)
            state.SkipWithError("coloring failed");
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_ColorDocument)->Apply(bench::Sizes);
BENCHMARK(BM_ColorDeepDocument)->Apply(bench::Depths);
BENCHMARK(BM_ColorDeepSelection)->Apply(bench::Depths);
