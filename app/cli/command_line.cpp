/*
 * Turns the program's arguments into one of five jobs and returns its exit status. RunCommandLine
 * declares the subcommands and binds their options to a single CommandLine, which parsing fills.
 * The handler of the subcommand that was parsed then builds the request its job takes from those
 * fields, where an empty string means the option was not given. Render and Install catch
 * exceptions themselves, print them to standard error and return ExitScriptError.
 */
#include "app/cli/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/cli/client_call_batch.h"
#include "app/pages/html_render.h"
#include "app/pages/site_render.h"
#include "app/script/files.h"
#include "app/script/runner.h"
#include "app/script/settings_install.h"
#include "host/codes.h"
#include "platform/control/document_control.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

// Shared by all subcommands: `settings` and `plugin` are bound by run, call and shell alike, while
// the other fields each belong to one subcommand and keep their defaults under the rest.
struct CommandLine {
    std::string script;
    std::string settings;
    std::string plugin;
    std::string transcript;
    bool interactive = false;
    bool quiet = false;
    std::vector<std::string> documents;
    std::string output;
    std::string report;
    std::string installFolder;
    std::string master;
    std::string installFiles;
    std::vector<std::string> calls;
    std::vector<std::string> callFiles;
    std::string callsFile;
};

// Keeps "not given" apart from a path: the requests test whether a value is present, and an empty
// path would count as present.
std::optional<std::filesystem::path> Optional(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return std::filesystem::path(text);
}

// Without --plugin the library is sought beside the program, not in the current folder, so kelm
// can be started from anywhere.
std::string PluginPath(const CommandLine& line) {
    return line.plugin.empty() ? (ProgramFolder() / "libkelm.so").string() : line.plugin;
}

// A --settings folder that does not exist is refused while parsing, before a handler runs. Both
// options write into the shared CommandLine, which must therefore outlive the parse.
void AddSessionOptions(CLI::App& command, CommandLine& line) {
    command
        .add_option("--settings", line.settings,
                    "Settings folder of the session (the host's folder for the plug-in's settings files)")
        ->check(CLI::ExistingDirectory);
    command.add_option("--plugin", line.plugin, "The plug-in to load (default: libkelm.so beside kelm)");
}

int Run(const CommandLine& line) {
    RunOptions options;
    options.script = line.script;
    options.pluginPath = PluginPath(line);
    options.settings = Optional(line.settings);
    options.transcript = Optional(line.transcript);
    options.interactive = line.interactive;
    options.quiet = line.quiet;
    return RunScriptFile(options, std::cout, std::cerr);
}

// Turns the zero id of a failed open into an exception, so that Render reports every file in one
// place, as in "cannot open a.fm: " and the reason.
ObjectId OpenForRender(const std::string& path) {
    std::string error;
    const ObjectId file = platform::OpenFile(path, &error);
    if (file == 0) throw std::runtime_error("cannot open " + path + ": " + error);
    return file;
}

// One document without a report is one page, as it always was; anything
// more is a site in the folder named.
bool IsSite(const CommandLine& line, ObjectId first) {
    // One plain document gives a page; two documents, a document with --report, or a single book
    // give a site. Only the first id needs its kind checked, since a second file already decides
    // for a site.
    return line.documents.size() > 1 || !line.report.empty() || KindOfId(first) == KindBook;
}

void RenderSiteOf(const CommandLine& line, std::vector<ObjectId> files) {
    app::SiteRequest request;
    request.files = std::move(files);
    if (!line.report.empty()) {
        // A book given as the report opens without error, so its kind is checked here, before
        // WriteSite touches the output folder.
        request.report = OpenForRender(line.report);
        if (KindOfId(request.report) != KindDocument) throw std::runtime_error(line.report + " is not a document");
    }
    // The date is taken once and handed over for the whole site.
    WriteSite(line.output, app::RenderSite(request, app::LocalToday()));
}

int Render(const CommandLine& line) {
    try {
        std::vector<ObjectId> files;
        // All files are opened before anything is written, so a bad path late in the list leaves
        // the output as it was. FILES is a required option, which is why files.front() below has
        // an element to return.
        for (const std::string& path : line.documents) files.push_back(OpenForRender(path));
        if (IsSite(line, files.front())) {
            RenderSiteOf(line, files);
        } else {
            WriteFileAtomically(line.output, app::RenderDocumentHtml(files.front()));
        }
    } catch (const std::exception& failure) {
        std::cerr << "kelm: " << failure.what() << '\n';
        return ExitScriptError;
    }
    return ExitDone;
}

int Install(const CommandLine& line) {
    InstallRequest request;
    request.settingsFolder = line.installFolder;
    // Without --files the files come from DefaultInstallFilesFolder.
    request.filesFolder = line.installFiles.empty() ? DefaultInstallFilesFolder() : fs::path(line.installFiles);
    request.master = Optional(line.master);
    try {
        for (const std::string& done : InstallKelmFiles(request)) std::cout << done << '\n';
    } catch (const std::exception& failure) {
        std::cerr << "kelm: " << failure.what() << '\n';
        return ExitScriptError;
    }
    return ExitDone;
}

int Call(const CommandLine& line) {
    CallBatch batch;
    batch.pluginPath = PluginPath(line);
    batch.settings = Optional(line.settings);
    batch.files.assign(line.callFiles.begin(), line.callFiles.end());
    batch.calls = line.calls;
    // Set only when a name was given: RunCallBatch reads a file whenever the optional holds a
    // value, and an empty name would end the batch as unreadable.
    if (!line.callsFile.empty()) batch.callsFile = line.callsFile;
    return RunCallBatch(batch, std::cin, std::cout, std::cerr);
}

int Shell(const CommandLine& line) {
    return RunShell({PluginPath(line), Optional(line.settings)}, std::cin, std::cout, std::cerr);
}

}  // namespace

// Parse errors and failures that keep a job from being done come back as ExitScriptError.
int RunCommandLine(int argc, char** argv) {
    // Declared before the app because the options hold references to its fields, which parsing
    // writes through.
    CommandLine line;
    CLI::App app{"kelm: loads the KELM plug-in into the host library and runs what a script or a person asks.", "kelm"};
    // Exactly one subcommand must be given; none at all is a parse error. The last return of this
    // function relies on it.
    app.require_subcommand(1);

    CLI::App* run = app.add_subcommand("run", "Run a session script (docs/session-scripts.md)");
    run->add_option("SCRIPT", line.script, "The session script")->required();
    AddSessionOptions(*run, line);
    run->add_flag("--interactive", line.interactive,
                  "A person at the terminal answers alerts, prompts and dialogs; queued answers are not used");
    run->add_option("--transcript", line.transcript, "Also write the transcript to this file");
    run->add_flag("--quiet", line.quiet, "Do not show the transcript on standard output");

    CLI::App* render = app.add_subcommand(
        "render",
        "Write a document as an HTML page, or a book or several documents as a site of linked pages in a folder "
        "(index.html, a page for each document and the validation report's)");
    render->add_option("FILES", line.documents, "The document (.fm), or a book (.book) and documents, in order")
        ->required();
    render->add_option("-o,--output", line.output,
                       "The HTML file to write for one document; the site's folder for a book, several files or "
                       "a report")
        ->required();
    render->add_option("--report", line.report, "A validation report (.fm) to add to the site, with its summary");

    CLI::App* install = app.add_subcommand(
        "install", "Install KELM's files into a settings folder, beside the settings file the plug-ins share");
    install->add_option("FOLDER", line.installFolder, "The settings folder (its Corvane folder receives the files)")
        ->required();
    install->add_option("--master", line.master, "The team's master main settings document");
    install->add_option("--files", line.installFiles, "Where the files to install lie (default: share/kelm)");

    CLI::App* call = app.add_subcommand(
        "call",
        "Send inter-client calls as another client would and print each result with its meaning. Exit status 0 "
        "when every call succeeded: 1 for a command that does something, an id for FilterFile, 0 or 1 for "
        "FilterCheckElement, 0 to 4 for ValidateElement; 101-117 and FilterFile's 0 are failures (then 1)");
    call->add_option("CALL", line.calls,
                     "A call, e.g. \"SetParm---Filter_Type---D\"; ${path NAME}, ${doc NAME} and ${id NAME SELECTOR} "
                     "name the files opened and their elements, as in session scripts");
    // Each --open takes one value only. Without that limit, `--open a.fm
    // "SetParm---Filter_Type---D"` would take the call for a second file to open.
    call->add_option("--open", line.callFiles, "A document or book to open first (again for each), named by its file name")
        ->allow_extra_args(false)
        ->check(CLI::ExistingFile);
    call->add_option("--calls", line.callsFile, "Read the calls from this file (- for standard input), one a line");
    AddSessionOptions(*call, line);

    CLI::App* shell = app.add_subcommand("shell", "Type statements of the session-script language one by one");
    AddSessionOptions(*shell, line);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports --help by throwing, with status 0, which becomes ExitDone. app.exit
        // prints the message, and the library's various error numbers are folded into
        // ExitScriptError.
        const int status = app.exit(error);
        return status == 0 ? ExitDone : ExitScriptError;
    }
    if (run->parsed()) return Run(line);
    if (render->parsed()) return Render(line);
    if (install->parsed()) return Install(line);
    if (call->parsed()) return Call(line);
    // Reached only for `shell`, as the parse has made sure that one subcommand was given and the
    // other four are ruled out above.
    return Shell(line);
}

}  // namespace kelm
