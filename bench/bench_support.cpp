/*
 * Gives the benchmarks their input files and open documents, doing each costly step once per
 * process and remembering the result in function-local maps. A request for a document goes through
 * FileOnce, which generates the file in the run's folder, and then OpenOnce, which opens it and
 * keeps its id; books are cached only as paths and opened anew on request. An id of 0 stands for a
 * failed open throughout, and the benchmark state is then marked as skipped.
 */
#include "bench/bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "bench/document_generator.h"
#include "host/api.h"
#include "plugin/schemes/element_helpers.h"

namespace bench {

namespace {

// A folder of this run's own, so that two bench processes at once do not
// write over each other's files; removed when the process ends.
struct RunFolder {
    RunFolder() {
        // mkdtemp overwrites the X's in place, so it needs a writable string, which then holds the
        // real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "kelm-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::fprintf(stderr, "cannot make a folder for the bench files\n");
        path = pattern;
    }
    ~RunFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy's destructor would remove the folder while the original still uses it.
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    std::filesystem::path path;
};

}  // namespace

std::filesystem::path BenchFolder() {
    // Made on the first call and destroyed at normal process exit.
    static const RunFolder folder;
    return folder.path;
}

namespace {

using Generator = bool (*)(const std::string& path, int size);

// The file a generator writes for that size, written once per run.
const std::string& FileOnce(const char* stem, Generator generate, int size) {
    // Stem and size form the key: "deep-" and 250 give deep-250.fm. Inserting into a std::map
    // moves no entries, so references returned earlier stay valid. A failed write is remembered
    // too and not tried again.
    static std::map<std::string, std::string> files;
    const std::string name = stem + std::to_string(size) + ".fm";
    auto found = files.find(name);
    if (found != files.end()) return found->second;
    const std::string path = (BenchFolder() / name).string();
    if (!generate(path, size)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return files.emplace(name, path).first->second;
}

// A file that did not open fails every run of the benchmark, not only the
// first: a later run would otherwise time its operation on no document.
ObjectId OpenOnce(benchmark::State& state, const std::string& path) {
    // CloseEverything does not clear these ids, so a document from here must stay open while later
    // benchmarks ask for it.
    static std::map<std::string, ObjectId> opened;
    auto found = opened.find(path);
    if (found == opened.end()) return opened.emplace(path, OpenOrFail(state, path)).first->second;
    if (found->second == 0) state.SkipWithError(("cannot open " + path).c_str());
    return found->second;
}

}  // namespace

const std::string& GeneratedFile(int elements) { return FileOnce("generated-", WriteGeneratedDocument, elements); }

ObjectId OpenOrFail(benchmark::State& state, const std::string& path) {
    const ObjectId doc = F_ApiSimpleOpen(path, 0);
    if (doc == 0) state.SkipWithError(("cannot open " + path).c_str());
    return doc;
}

ObjectId OpenGeneratedOnce(benchmark::State& state, int elements) {
    return OpenOnce(state, GeneratedFile(elements));
}

ObjectId OpenDeepOnce(benchmark::State& state, int depth) {
    return OpenOnce(state, FileOnce("deep-", WriteDeepDocument, depth));
}

ObjectId OpenDeepParagraphsOnce(benchmark::State& state, int depth) {
    return OpenOnce(state, FileOnce("deep-paragraphs-", WriteDeepParagraphsDocument, depth));
}

const std::string& GeneratedBook(int chapterElements) {
    static std::map<int, std::string> books;
    auto found = books.find(chapterElements);
    if (found != books.end()) return found->second;
    // One folder per chapter size keeps the files of different books apart.
    const std::filesystem::path folder = BenchFolder() / ("book-" + std::to_string(chapterElements));
    std::filesystem::create_directories(folder);
    const std::string book = WriteGeneratedBook(folder.string(), BookChapterCount, chapterElements);
    if (book.empty()) std::fprintf(stderr, "cannot write the book in %s\n", folder.string().c_str());
    return books.emplace(chapterElements, book).first->second;
}

ObjectId OpenBookOrFail(benchmark::State& state, const std::string& bookPath) {
    // The book must be open before its components can be listed; each component's name serves as
    // the path to open. The first failure ends the loop, leaving what is already open to
    // CloseEverything.
    const ObjectId book = OpenOrFail(state, bookPath);
    if (book == 0) return 0;
    for (ObjectId component : BookComponents(book)) {
        if (OpenOrFail(state, F_ApiGetString(book, component, PropName)) == 0) return 0;
    }
    return book;
}

namespace {

// Closes the first open object of the list until none is left, or one does
// not close.
void CloseAllOf(int firstOpen) {
    // Remembers the last id closed: if it comes up first again, the close had no effect, and
    // without this test the loop would never end.
    ObjectId closed = 0;
    for (ObjectId open = F_ApiGetId(0, 0, firstOpen); open != 0 && open != closed;
         open = F_ApiGetId(0, 0, firstOpen)) {
        F_ApiClose(open, 1);
        closed = open;
    }
}

}  // namespace

void CloseEverything() {
    CloseAllOf(SessFirstOpenDoc);
    CloseAllOf(SessFirstOpenBook);
}

void ChapterSizes(benchmark::internal::Benchmark* b) {
    // Times the 50 chapters of BookChapterCount, these give 100,000 and 200,000 elements.
    for (int n : {2000, 4000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

ObjectId MainRoot(ObjectId doc) {
    return F_ApiGetId(doc, F_ApiGetId(0, doc, DocMainFlow), FlowRootElement);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 20000, 100000, 200000, 1000000}) b->Arg(n);
    // The linear fit uses the N a benchmark sets with SetComplexityN.
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void Depths(benchmark::internal::Benchmark* b) {
    for (int depth : {250, 500, 1000, 2000}) b->Arg(depth);
    // Fitted against depth, so a cost per level that rises with depth shows as a poor linear fit.
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

}  // namespace bench
