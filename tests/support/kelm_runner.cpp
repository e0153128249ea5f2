#include "tests/support/kelm_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// In the child: its standard streams from and to the files, then kelm.
[[noreturn]] void BecomeKelm(const std::vector<std::string>& args, const fs::path& workDir, const fs::path& input,
                             const fs::path& out, const fs::path& err) {
    const int streams[3] = {open(input.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                            open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
    for (int stream = 0; stream < 3; ++stream) {
        if (streams[stream] < 0 || dup2(streams[stream], stream) < 0) _exit(127);
        close(streams[stream]);
    }
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(127);
    const std::string program = KELM_BIN_DIR "/kelm";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

}  // namespace

ScriptFolder::ScriptFolder() : path_(MakeScratchFolder("kelm-script-")) {}

ScriptFolder::~ScriptFolder() { RemoveScratchFolder(path_); }

fs::path ScriptFolder::Write(const std::string& name, const std::string& content) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

fs::path ScriptFolder::MakeFolder(const std::string& name) const {
    fs::create_directories(path_ / name);
    return path_ / name;
}

std::string ScriptFolder::Read(const std::string& name) const { return ReadFile(path_ / name); }

KelmRun RunKelm(const std::vector<std::string>& args, const std::string& input, const fs::path& workDir) {
    const ScriptFolder streams;
    const fs::path in = streams.Write("stdin", input);
    const fs::path out = streams.Path() / "stdout";
    const fs::path err = streams.Path() / "stderr";
    KelmRun run;
    const pid_t child = fork();
    if (child == 0) BecomeKelm(args, workDir, in, out, err);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

KelmRun RunScript(const ScriptFolder& folder, const std::string& script, const std::vector<std::string>& extra,
                  const std::string& input) {
    std::vector<std::string> args{"run", folder.Write("test.kelm", script).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunKelm(args, input, folder.Path());
}

std::string FirstStartWithMaster(const std::string& masterPath) {
    return "install settings master " + masterPath +
           "\n"
           "settings settings\n"
           "answer ok\n"
           "start\n"
           "expect alerts 1\n";
}

std::string LaterStart() {
    return "settings settings\n"
           "start\n"
           "expect no-alert\n";
}

}  // namespace testsupport
