// `kelm call` as a person runs it: the README's batch job pasted into a
// shell, and the printed results and exit status of a batch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/kelm_runner.h"
#include "tests/support/named_case.h"
#include "tests/support/shipped_settings.h"

namespace {

using namespace testsupport;
using ::testing::HasSubstr;

// The shell lines between the README's call-job marks, with the program
// where this build put it.
std::string ReadmeJob() {
    const std::string readme = ReadSourceFile("README.md");
    const std::string open = "<!-- call-job -->\n```sh\n";
    // The mark and the opening fence are searched for as one text, so the README must keep them on
    // two adjoining lines.
    const std::size_t from = readme.find(open);
    const std::size_t to = readme.find("```\n<!-- /call-job -->");
    EXPECT_NE(from, std::string::npos);
    EXPECT_NE(to, std::string::npos);
    // The expectations above record a failure but do not stop the function, and the cut below
    // needs both positions.
    if (from == std::string::npos || to == std::string::npos) return "";
    // The opening text has 24 characters: if it starts at 100 and the end mark is at 300, the job
    // is the 176 characters from 124.
    std::string job = readme.substr(from + open.size(), to - from - open.size());
    const std::string program = "build/bin/kelm";
    // The search goes on behind the inserted path. That path may itself end in build/bin/kelm, and
    // a search from the same place would then find it again without end.
    for (std::size_t at = job.find(program); at != std::string::npos; at = job.find(program, at))
        job.replace(at, program.size(), KELM_BIN_DIR "/kelm"), at += std::string(KELM_BIN_DIR "/kelm").size();
    return job;
}

TEST(CallBatch, TheReadmeJobRunsAsPasted) {
    ScriptFolder folder;
    // With set -e the shell stops at the first command that fails. Otherwise its exit status would
    // be that of the last command, and earlier failures could go unseen.
    const std::filesystem::path job = folder.Write("job.sh", "set -e\n" + ReadmeJob());
    // The job runs from the source folder, to which the README's paths are relative, and its
    // temporary files go into the scratch folder. Error output is joined to the normal output, so
    // a failure message shows it. The paths stand in single quotes and must not contain one.
    const std::string command = "cd '" KELM_SOURCE_DIR "' && TMPDIR='" + folder.Path().string() + "' bash '" +
                                job.string() + "' 2>&1";
    std::string out;
    FILE* shell = popen(command.c_str(), "r");
    ASSERT_NE(shell, nullptr);
    char buffer[4096];
    // The output is read to its end before pclose; a job with more output than the pipe holds
    // would otherwise be stuck or cut off. The buffer has no closing zero, so the count is passed
    // along.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, shell)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(shell), 0) << out;
    // The number in front of the text is left open, as is the id that follows.
    EXPECT_THAT(out, ::testing::ContainsRegex("FilterFile---Manual.book\n  [0-9]+ the filtered document or book, id "));
    EXPECT_THAT(out, HasSubstr("  4 a finding of rule 4\n"));
    EXPECT_THAT(out, HasSubstr("Chapter3.fm\nManual.book\n"));
}

class Batches : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Manual.book", "Chapter1.fm", "Chapter2.fm", "Chapter3.fm"})
            folder_.Write("book/" + std::string(name), ReadSourceFile(std::string("examples/book/") + name));
        // An empty file, written for the sake of the folder around it.
        folder_.Write("settings/Corvane/.keep", "");
        folder_.Write("master/KELM_MainSettings.fm", ReadSourceFile("examples/master/KELM_MainSettings.fm"));
        // The settings need a finished first start before a batch can run on them; without one the
        // program exits with status 2, as the last test shows.
        const KelmRun start = RunScript(folder_, FirstStartWithMaster("master/KELM_MainSettings.fm"));
        ASSERT_EQ(start.status, 0) << start.err;
    }
    KelmRun Call(std::vector<std::string> args, const std::string& input = "") const {
        // The common options go in front, so what a test passes follows them. Just one chapter is
        // open here; a test that needs the book has to open it itself.
        args.insert(args.begin(), {"call", "--settings", "settings", "--open", "book/Chapter1.fm"});
        return RunKelm(args, input, folder_.Path());
    }
    ScriptFolder folder_;
};

struct BatchCase : NamedCase {
    std::vector<std::string> calls;
    int status;
    const char* printed;
};

// Status 1 means that a call of the batch failed, even if others were done. An answer of 0, such
// as "the element would stay", is a result and leaves the status at 0. The printed text needs to
// be only a part of the output.
const BatchCase BatchCases[] = {
    {{"EveryCallDone"}, {"Hello", "SetParm---Filter_Type---S"}, 0, "SetParm---Filter_Type---S\n  1 done\n"},
    {{"AnUnknownCommandFails"}, {"Hello", "Paint"}, 1, "Paint\n  101 unknown command word\n"},
    {{"FilterCheckAnswersAreNoFailure"},
     {"SetScheme---F---Manuals---Experts", "FilterCheckElement---Chapter1.fm---${id Chapter1.fm Para[1]}"},
     0,
     "  0 the element would stay\n"},
    {{"ValidationWithoutFindings"},
     {"SetScheme---V---Manuals---Release check", "ValidateElement---Chapter1.fm---${id Chapter1.fm Para[1]}"},
     0,
     "  0 no finding\n"},
    {{"FilterFileWithoutSchemeFails"}, {"FilterFile---Chapter1.fm"}, 1, "  106 no active scheme"},
    {{"AFileNotOpenFails"}, {"RestoreFile---Nowhere.fm"}, 1, "  104 the file is not open\n"},
};

class BatchResults : public Batches, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchResults, ArePrintedAndDecideTheExitStatus) {
    // The calls are passed as arguments, with empty standard input.
    const KelmRun run = Call(GetParam().calls);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_THAT(run.out, HasSubstr(GetParam().printed));
}

INSTANTIATE_TEST_SUITE_P(CallBatch, BatchResults, ::testing::ValuesIn(BatchCases), CaseName());

TEST_F(Batches, CallsComeFromStandardInputWithoutCommentsAndEmptyLines) {
    // The second line is empty and Hello ends in a carriage return. The whole output is compared,
    // so a comment taken for a call, or a carriage return left in the name, would fail the test.
    const KelmRun run = Call({"--calls", "-"}, "# set up\n\nHello\r\nSetParm---Filter_Type---D\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Hello\n  1 done\nSetParm---Filter_Type---D\n  1 done\n");
}

TEST_F(Batches, WithoutCallsNothingRuns) {
    const KelmRun run = Call({});
    // Status 2 stands for a batch that did not run at all, in contrast to 1 for a failed call.
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("no calls given"));
}

TEST_F(Batches, AnUnknownExpansionFailsThatCall) {
    // The failed call leaves nothing in the normal output, the next one still runs, and its
    // success does not bring the status back to 0.
    const KelmRun run = Call({"ValidateElement---Chapter1.fm---${id Nothing.fm Para}", "Hello"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Hello\n  1 done\n");
}

// Run from the job's folder, a relative output folder would be taken from
// there: the call refuses it, and the book filter that follows has no folder
// to write into.
TEST_F(Batches, ARelativeFilterPathIsRefusedAndNoBookLandsThere) {
    // The folder is there, so the refusal cannot come from a missing one.
    folder_.MakeFolder("out");
    // Called directly rather than through Call, because the book and its three chapters have to be
    // open.
    const KelmRun run = RunKelm({"call", "--settings", "settings", "--open", "book/Manual.book", "--open",
                                 "book/Chapter1.fm", "--open", "book/Chapter2.fm", "--open", "book/Chapter3.fm",
                                 "SetScheme---F---Manuals---Kettle only", "SetParm---Filter_Type---D",
                                 "SetParm---Filter_SaveFirst---F", "SetParm---Filter_Path---out",
                                 "FilterFile---Manual.book"},
                                "", folder_.Path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.out, HasSubstr("SetParm---Filter_Path---out\n  115 the output folder cannot be opened\n"));
    // The refused setting does not end the batch: the filter call runs and fails with the same
    // code.
    EXPECT_THAT(run.out, HasSubstr("FilterFile---Manual.book\n  115 the output folder cannot be opened\n"));
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path() / "out"));
}

TEST(CallBatch, AFirstStartThatAsksIsLeftToASession) {
    ScriptFolder folder;
    // Unlike in the fixture above, no first start has been made on these settings.
    folder.Write("settings/Corvane/.keep", "");
    const KelmRun run = RunKelm({"call", "--settings", "settings", "Hello"}, "", folder.Path());
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_THAT(run.err, HasSubstr("start KELM once on this settings folder"));
}

}  // namespace
