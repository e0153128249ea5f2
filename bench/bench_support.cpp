#include "bench/bench_support.h"

#include <cstdio>
#include <map>

#include "bench/document_generator.h"
#include "host/api.h"

namespace bench {

std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "kelm-bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

const std::string& GeneratedFile(int elements) {
    static std::map<int, std::string> files;
    auto found = files.find(elements);
    if (found != files.end()) return found->second;
    const std::string path = (BenchFolder() / ("generated-" + std::to_string(elements) + ".fm")).string();
    if (!WriteGeneratedDocument(path, elements)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return files.emplace(elements, path).first->second;
}

ObjectId OpenOrFail(benchmark::State& state, const std::string& path) {
    const ObjectId doc = F_ApiSimpleOpen(path, 0);
    if (doc == 0) state.SkipWithError(("cannot open " + path).c_str());
    return doc;
}

ObjectId OpenGeneratedOnce(benchmark::State& state, int elements) {
    static std::map<int, ObjectId> opened;
    auto found = opened.find(elements);
    if (found != opened.end()) return found->second;
    return opened.emplace(elements, OpenOrFail(state, GeneratedFile(elements))).first->second;
}

ObjectId MainRoot(ObjectId doc) {
    return F_ApiGetId(doc, F_ApiGetId(0, doc, DocMainFlow), FlowRootElement);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 20000, 100000, 200000, 1000000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

}  // namespace bench
