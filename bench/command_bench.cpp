// Whole commands as a user runs them: each figure is one `kelm run` process
// on a generated document (start the plug-in, open, the command, save), its
// wall time and peak resident memory, beside pugixml's own load and save of
// the very same file in a process of its own. Printed as a Markdown table.
//
//   kelm_command_bench [--sizes 10000,100000,1000000] [--repeat N] [--kelm PATH] [--keep]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench/document_generator.h"
#include "tests/support/main_settings_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Measurement {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Runs the program with its arguments as a child process, its output into
// `log`; the wall time from start to end and the child's peak memory.
Measurement RunChild(const std::vector<std::string>& args, const std::string& log) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Measurement m;
    if (pid < 0) return m;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return m;
}

// The child of the baseline: pugixml parses the file as the host does (text
// exactly as written) and writes it out again.
int LoadAndSaveWithPugixml(const char* in, const char* out) {
    pugi::xml_document xml;
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration;
    if (!xml.load_file(in, options, pugi::encoding_utf8)) return 1;
    return xml.save_file(out, "", pugi::format_raw, pugi::encoding_utf8) ? 0 : 1;
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

using testsupport::Attribute;
using testsupport::Element;
using testsupport::Entry;
using testsupport::Named;

std::string Scheme(const std::string& name, const std::string& entries) {
    return Named("Scheme", name,
                 Attribute("IncludeEDDDefaults", {"False"}) + Attribute("SpaceDelimitedVals", {"True"}) +
                     Attribute("IgnoreCaseSensitivity", {"False"}) + Attribute("ProcessAllFlows", {"False"}) + entries);
}

// A rule's name is its number in three characters and its color.
std::string Rule(const std::string& name, int style, int matchAll, const std::string& entries) {
    return Named("Rule", name,
                 Attribute("Style", {std::to_string(style)}) + Attribute("MatchAll", {std::to_string(matchAll)}) +
                     Attribute("Override", {"0"}) + entries);
}

// The team's master settings for the generated documents: the schemes of the
// in-process benchmarks (coloring_bench.cpp, validation_bench.cpp,
// filter_bench.cpp) in one category, "Bench".
std::string MasterSettings() {
    const std::string coloring = Scheme(
        "Bench colors",
        Rule("1  Red", 1, 0, Entry("Product", {"Alpha"})) + Rule("2  Green", 3, 0, Entry("Product", {"Beta"})) +
            Rule("3  Blue", 4, 0, Entry("Audience", {"Expert"})) + Rule("4  Teal", 5, 0, Entry("Audience", {"Admin"})) +
            Rule("5  Navy", 6, 0, Entry("Platform", {"Windows"})) + Rule("6  Olive", 7, 0, Entry("Platform", {"Mac"})) +
            Rule("7  Purple", 2, 1, Entry("Product", {"Gamma"}) + Entry("Audience", {"Novice"})) +
            Rule("8  &lt;skip&gt;", 3, 0, Entry("Platform", {"Linux"})) +
            Rule("9  &lt;refresh EDD&gt;", 0, 0, Entry("Audience", {"Novice"})) +
            Rule("10 Maroon", 0, 0, Entry("Product", {"&lt;no value&gt;"})));
    const std::string validation =
        Scheme("Bench rules", Entry("Product", {"Alpha", "Beta"}) + Entry("Audience", {"Novice", "Expert"}) +
                                  Entry("Platform", {"Linux", "Windows", "Mac"}));
    const std::string filter =
        Scheme("Bench filter", Entry("Product", {"Alpha", "&lt;no value&gt;"}) +
                                   Entry("Audience", {"Novice", "Expert", "&lt;no value&gt;"}));
    return testsupport::MainSettings(
        testsupport::CategoryDefinitions() + testsupport::Definition("FilterSchemes") +
            testsupport::Definition("ColoringSchemes") + testsupport::Definition("ValidationSchemes") +
            testsupport::SchemeDefinition() + testsupport::RuleDefinition("integer") +
            testsupport::EntryDefinition() + testsupport::Definition("ColorList", {{"Names", "strings"}}, "paragraph") +
            testsupport::Definition("AttributeList"),
        Named("SchemeCategory", "Bench",
              Element("FilterSchemes", filter) + Element("ColoringSchemes", coloring) +
                  Element("ValidationSchemes", validation)),
        Element("ColorList", Attribute("Names", {"Red"})) + Element("AttributeList"));
}

// Installs KELM into a fresh settings folder as a user does, with all four
// validation rules on, and starts it once, so that the measured runs start
// as on any later day.
std::string SetUpScript(const std::string& examples) {
    return "copy-folder \"" + examples + "/settings\" settings\n" +
           "install settings master master.fm\n"
           "settings settings\n"
           "open settings/Corvane/CV_Settings_TEMPKELM.fm as defaults\n"
           "set-attribute defaults SettingsGroupE ValRule1Active 1\n"
           "set-attribute defaults SettingsGroupE ValRule2Active 1\n"
           "set-attribute defaults SettingsGroupE ValRule3Active 1\n"
           "set-attribute defaults SettingsGroupE ValRule4Active 1\n"
           "save defaults\n"
           "close defaults\n"
           "answer ok\nanswer ok\nanswer ok\n"
           "start\n";
}

// The set-active-scheme dialog: the category Bench and the scheme given.
std::string PickScheme(const std::string& scheme) {
    return "answer dialog cv_Dialog_2DDown_wChkBox pick 3 Bench\n"
           "answer dialog cv_Dialog_2DDown_wChkBox pick 6 \"" +
           scheme + "\"\nanswer dialog cv_Dialog_2DDown_wChkBox click 9\n";
}

// The filter dialog: the category Bench, its filter, the type (17 source
// file, 18 duplicate file) and Filter.
std::string PickFilter(int typeItem) {
    return "answer dialog zol_Dialog_Filter pick 6 Bench\n"
           "answer dialog zol_Dialog_Filter pick 9 \"Bench filter\"\n"
           "answer dialog zol_Dialog_Filter click " +
           std::to_string(typeItem) + "\nanswer dialog zol_Dialog_Filter click 22\n";
}

struct Command {
    const char* name;
    std::string steps;  // what the user does once the document is open
};

const char* const SaveDocument = "save-as doc saved.fm\n";

// The floor first: every other run does what it does and its command. The
// duplicate a duplicate-file filter makes is untitled, which a script cannot
// name to save; its run ends with the filter, which saved the original first.
std::vector<Command> Commands() {
    return {
        {"open + save (floor)", SaveDocument},
        {"Color Document", PickScheme("Bench colors") + "command zol_ColorDoc\n" + SaveDocument},
        {"Validate Document + report", PickScheme("Bench rules") +
                                           "command zol_ValidateDoc\n"
                                           "open settings/Corvane/KELM_Plugin_Report.fm as report\n"
                                           "save report\n" +
                                           SaveDocument},
        {"Filter Document, source file", PickFilter(17) + "answer ok\ncommand zol_FilterDoc\n" + SaveDocument},
        {"Filter Document, duplicate file", PickFilter(18) + "answer ok\ncommand zol_FilterDoc\n"},
    };
}

// Each run opens a fresh copy of the document, since a filter saves it.
std::string RunScript(const std::string& steps) { return "settings settings\nstart\nopen work.fm as doc\n" + steps; }

std::vector<int> ParseSizes(const std::string& list) {
    std::vector<int> sizes;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) sizes.push_back(std::atoi(item.c_str()));
    return sizes;
}

// The median time of `repeat` runs, with the largest peak among them.
Measurement Measure(const std::vector<std::string>& args, const std::string& log, int repeat) {
    std::vector<double> times;
    Measurement result;
    result.ok = true;
    for (int i = 0; i < repeat; ++i) {
        fs::copy_file("doc.fm", "work.fm", fs::copy_options::overwrite_existing);
        const Measurement m = RunChild(args, log);
        result.ok = result.ok && m.ok;
        result.peakMiB = std::max(result.peakMiB, m.peakMiB);
        times.push_back(m.seconds);
    }
    std::sort(times.begin(), times.end());
    result.seconds = times[times.size() / 2];
    return result;
}

void PrintRow(const char* command, int elements, const Measurement& m, const Measurement& base) {
    if (!m.ok) {
        std::printf("| %s | %d | failed | | | |\n", command, elements);
        return;
    }
    std::printf("| %s | %d | %.3f | %.1f | %.2f× | %.2f× |\n", command, elements, m.seconds, m.peakMiB,
                m.seconds / base.seconds, m.peakMiB / base.peakMiB);
}

struct Options {
    std::vector<int> sizes{10000, 100000, 1000000};
    int repeat = 1;
    std::string kelm;
    bool keep = false;  // the folder with its files and logs is left for a look
};

// False for an argument it does not know, or a flag without its value.
bool ParseOptions(int argc, char** argv, Options* options) {
    options->kelm = (fs::read_symlink("/proc/self/exe").parent_path() / "kelm").string();
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--keep") {
            options->keep = true;
            continue;
        }
        if (i + 1 == argc) return false;
        const char* value = argv[++i];
        if (flag == "--sizes")
            options->sizes = ParseSizes(value);
        else if (flag == "--repeat")
            options->repeat = std::max(1, std::atoi(value));
        else if (flag == "--kelm")
            options->kelm = value;
        else
            return false;
    }
    return !options->sizes.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--pugixml") return LoadAndSaveWithPugixml(argv[2], argv[3]);
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: %s [--sizes N,N...] [--repeat N] [--kelm PATH] [--keep]\n", argv[0]);
        return 2;
    }
    // A folder of its own, so that runs side by side (before and after a change) do not meet.
    std::string pattern = (fs::temp_directory_path() / "kelm-command-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("kelm_command_bench: a folder in the temporary folder");
        return 1;
    }
    const fs::path folder = pattern;
    fs::current_path(folder);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string log = (folder / "run.log").string();
    auto kelmRun = [&](const std::string& script) {
        WriteText(folder / "run.kelm", script);
        return std::vector<std::string>{options.kelm, "run", (folder / "run.kelm").string(), "--quiet"};
    };

    WriteText(folder / "master.fm", MasterSettings());
    if (!RunChild(kelmRun(SetUpScript(KELM_SOURCE_DIR "/examples")), log).ok) {
        std::fprintf(stderr, "setting KELM up failed; see %s\n", log.c_str());
        return 1;
    }
    bool failed = false;
    const std::vector<Command> commands = Commands();
    std::printf("| Command | Elements | Seconds | Peak MiB | Time ÷ base | Memory ÷ base |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (int elements : options.sizes) {
        // The generated file as the host saves it, so that every run and
        // pugixml read the same bytes.
        if (!bench::WriteGeneratedDocument((folder / "generated.fm").string(), elements) ||
            !RunChild(kelmRun("open generated.fm as doc\nsave-as doc doc.fm\n"), log).ok) {
            std::fprintf(stderr, "generating %d elements failed; see %s\n", elements, log.c_str());
            return 1;
        }
        const Measurement pugixml = Measure({self, "--pugixml", "doc.fm", "pugixml.fm"}, log, options.repeat);
        PrintRow("pugixml load + save", elements, pugixml, pugixml);
        Measurement floor;
        for (const Command& command : commands) {
            const Measurement m = Measure(kelmRun(RunScript(command.steps)), log, options.repeat);
            // The floor is measured against pugixml, every command against the floor.
            const bool isFloor = &command == &commands.front();
            if (isFloor) floor = m;
            PrintRow(command.name, elements, m, isFloor ? pugixml : floor);
            if (!m.ok) {
                const fs::path kept = folder / ("failed-" + std::to_string(elements) + "-" + command.name + ".log");
                fs::rename(log, kept);
                std::fprintf(stderr, "%s at %d elements failed; see %s\n", command.name, elements, kept.c_str());
                failed = true;
            }
        }
        std::fflush(stdout);
    }
    fs::current_path(fs::temp_directory_path());
    if (failed || options.keep)
        std::fprintf(stderr, "the files are kept in %s\n", folder.c_str());
    else
        fs::remove_all(folder);
    return failed ? 1 : 0;
}
