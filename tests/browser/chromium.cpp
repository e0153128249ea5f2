/*
 * Starts a Chromium binary headless as a child process on one local page and turns the outcome
 * into a BrowserRun. DumpDom and Screenshot both go through Run, which builds arguments and
 * environment, forks, waits under a time limit and reads back the files that hold the child's
 * output. These files, the profile and the picture have fixed names in one scratch folder that
 * lives as long as the Chromium object, so runs on one object must follow one another. A failed
 * run comes back with ok false and a message in error.
 */
#include "tests/browser/chromium.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace browsercheck {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last lines of what the browser said, for a message about its failure.
std::string LastLines(const std::string& text, size_t count) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string last;
    // The size is compared before the subtraction because size_t would wrap on a short text. With
    // 8 lines and a count of 5 the loop starts at 3; with 4 lines it starts at 0 and keeps them
    // all.
    for (size_t at = lines.size() > count ? lines.size() - count : 0; at < lines.size(); ++at) {
        last += lines[at] + "\n";
    }
    return last;
}

fs::path OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        // access grants X_OK on a folder that may be entered too, so a folder named like the
        // program has to be ruled out separately.
        if (access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate)) return candidate;
    }
    return {};
}

// The environment of the browser: this one, with its home, configuration,
// cache and temporary files in the scratch folder, so that it leaves nothing
// anywhere else.
std::vector<std::string> BrowserEnvironment(const fs::path& scratch) {
    const std::vector<std::pair<std::string, fs::path>> own{{"HOME", scratch / "home"},
                                                            {"TMPDIR", scratch / "tmp"},
                                                            {"XDG_CONFIG_HOME", scratch / "home/.config"},
                                                            {"XDG_CACHE_HOME", scratch / "home/.cache"}};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        const std::string_view name = variable.substr(0, variable.find('='));
        // Whole names are compared, so HOME is left out while HOMEPAGE would stay. The inherited
        // entry must go, as a name listed twice leaves it open which value the browser reads.
        const bool replaced = std::any_of(own.begin(), own.end(), [&](const auto& pair) { return pair.first == name; });
        if (!replaced) environment.emplace_back(variable);
    }
    for (const auto& [name, value] : own) environment.push_back(name + "=" + value.string());
    return environment;
}

// The pointers lead into the strings themselves, so the vector must outlive them and stay
// unchanged until execve has run. The closing null is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child: a process group of its own (so that its helpers can be
// stopped with it), its streams to the files, then the browser.
[[noreturn]] void BecomeBrowser(const fs::path& program, char* const* argv, char* const* envp, const fs::path& out,
                                const fs::path& err) {
    setpgid(0, 0);
    const int streams[3] = {open("/dev/null", O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                            open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
    for (int stream = 0; stream < 3; ++stream) {
        // _exit ends the child without running exit handlers or flushing stdio buffers inherited
        // from the parent. Run reads 127 as a browser that could not be started.
        if (streams[stream] < 0 || dup2(streams[stream], stream) < 0) _exit(127);
        close(streams[stream]);
    }
    execve(program.c_str(), argv, envp);
    _exit(127);
}

// Waits for the child until the time limit; -1 when it had to be stopped.
int WaitWithLimit(pid_t child, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t ended = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop can look at the clock
    // between two polls.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-child, SIGKILL);  // the browser when it is late, and its helpers that outlived it
    if (ended != child) {
        // Still 0 means the limit passed. The kill has gone out, and this wait collects the child
        // so that no zombie stays.
        if (ended == 0) waitpid(child, &status, 0);
        return -1;
    }
    // An exit status is 0 to 255 and a signal gives more than 128, such as 139 for signal 11, so
    // neither can be mistaken for -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

fs::path FindChromium() {
    const char* chosen = std::getenv("KELM_CHROMIUM");
    // A chosen path is returned unchecked; when it cannot be executed, Run reports it.
    if (chosen != nullptr && *chosen != '\0') return chosen;
    for (const char* name : {"chromium", "chromium-browser"}) {
        if (fs::path found = OnPath(name); !found.empty()) return found;
    }
    return {};
}

std::string FileUrl(const fs::path& file) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Unsigned bytes keep c >> 4 within 0 to 15 above 0x7F too, so it can index Hex. A space,
    // 0x20, becomes %20; a # in a file name becomes %23 and is not taken for the start of a
    // fragment.
    for (const unsigned char c : fs::absolute(file).lexically_normal().string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += Hex[c >> 4];
            url += Hex[c & 15];
        }
    }
    return url;
}

Chromium::Chromium(fs::path program, std::chrono::seconds timeLimit)
    : program_(std::move(program)), timeLimit_(timeLimit) {
    std::string pattern = (fs::temp_directory_path() / "kelm-browser-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern. On failure scratch_ stays empty,
    // which Run tests before it starts anything.
    if (mkdtemp(pattern.data()) == nullptr) return;
    scratch_ = pattern;
    std::error_code error;
    for (const char* folder : {"profile", "tmp", "home"}) fs::create_directories(scratch_ / folder, error);
}

Chromium::~Chromium() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!scratch_.empty()) fs::remove_all(scratch_, ignored);
}

BrowserRun Chromium::DumpDom(const fs::path& page) const {
    BrowserRun run = Run(page, {"--dump-dom"});
    if (run.ok && run.output.empty()) {
        run.ok = false;
        run.error = "the browser built no DOM of " + page.string();
    }
    return run;
}

BrowserRun Chromium::Screenshot(const fs::path& page, const fs::path& png, int width, int height) const {
    // The browser writes into the scratch folder, so that a picture of an
    // earlier run never passes for this one and nothing but a copy reaches png.
    const fs::path taken = scratch_ / "screenshot.png";
    std::error_code error;
    fs::remove(taken, error);
    BrowserRun run = Run(page, {"--screenshot=" + taken.string(),
                                "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                                "--hide-scrollbars"});
    if (!run.ok) return run;
    // A run can end with status 0 and still leave no picture, so the file itself is looked for.
    if (!fs::is_regular_file(taken)) {
        run.ok = false;
        run.error = "the browser wrote no screenshot of " + page.string();
    } else if (!fs::copy_file(taken, png, fs::copy_options::overwrite_existing, error)) {
        run.ok = false;
        run.error = "cannot write " + png.string() + ": " + error.message();
    }
    return run;
}

BrowserRun Chromium::Run(const fs::path& page, const std::vector<std::string>& extra) const {
    BrowserRun run;
    if (scratch_.empty()) {
        run.error = "cannot make a scratch folder for the browser in " + fs::temp_directory_path().string();
        return run;
    }
    std::vector<std::string> args{program_.string(), "--headless", "--disable-gpu", "--disable-quic",
                                  "--no-first-run", "--disable-background-networking", "--disable-component-update",
                                  "--disable-sync", "--user-data-dir=" + (scratch_ / "profile").string()};
    // The browser refuses to run as the superuser with its sandbox on.
    if (geteuid() == 0) args.emplace_back("--no-sandbox");
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(FileUrl(page));
    std::vector<std::string> environment = BrowserEnvironment(scratch_);
    // Both lists are made before fork, so the child need not allocate memory before execve.
    const std::vector<char*> argv = Pointers(args);
    const std::vector<char*> envp = Pointers(environment);
    const fs::path out = scratch_ / "stdout";
    const fs::path err = scratch_ / "stderr";
    const pid_t child = fork();
    if (child == 0) BecomeBrowser(program_, argv.data(), envp.data(), out, err);
    if (child < 0) {
        run.error = "cannot start " + program_.string();
        return run;
    }
    const int status = WaitWithLimit(child, timeLimit_);
    // The output is read whatever the status, so a failed run still carries what was printed.
    run.output = ReadWhole(out);
    run.ok = status == 0;
    if (status == -1) {
        run.error = program_.string() + " did not finish " + page.string() + " within " +
                    std::to_string(timeLimit_.count()) + " s";
    } else if (status == 127) {
        run.error = "cannot run " + program_.string();
    } else if (status != 0) {
        run.error = program_.string() + " failed on " + page.string() + " with status " + std::to_string(status) +
                    ":\n" + LastLines(ReadWhole(err), 5);
    }
    return run;
}

}  // namespace browsercheck
