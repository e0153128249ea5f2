// Running scripts through the kelm program: exit statuses, answers that were
// never used, interactions nothing answered, output options, the command
// line and the shell.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/kelm_runner.h"

namespace testsupport {
namespace {

// A whole script with its options and what must come out of it. The three lists are searched part
// by part, and an empty list checks nothing.
struct RunCase : NamedCase {
    // Run in a fresh folder that holds a subfolder named empty.
    const char* script;
    // Command-line options for kelm, added to the run of the script.
    std::vector<std::string> options;
    // 0 when all went well; 1 when the script ran to its end with failures, such as a failed
    // check, an unused answer or an unanswered alert; 2 when a script error stopped it.
    int status;
    std::vector<std::string> inErr;  // parts of the error output
    std::vector<std::string> inOut;  // parts of the standard output
    // Shows what must not have happened, such as a statement after the one that stopped the run.
    std::vector<std::string> notInOut;
};

class ScriptRun : public ::testing::TestWithParam<RunCase> {};

// Runs the script and compares the status first, then the parts of both outputs. The checks don't
// stop at the first mismatch, so one run shows them all.
TEST_P(ScriptRun, EndsWithItsStatus) {
    const RunCase& c = GetParam();
    const ScriptFolder folder;
    // Serves as a settings folder without files, and as the folder that the open statement must
    // refuse.
    folder.MakeFolder("empty");
    const KelmRun run = RunScript(folder, c.script, c.options);
    EXPECT_EQ(run.status, c.status) << run.err;
    for (const std::string& part : c.inErr) EXPECT_NE(run.err.find(part), std::string::npos) << part << "\n" << run.err;
    for (const std::string& part : c.inOut) EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    for (const std::string& part : c.notInOut) EXPECT_EQ(run.out.find(part), std::string::npos) << part;
}

// The byte order mark is a separate literal because the e and c of echo are hex digits and would
// be read into the last \x escape. Two unused answers count as two failures. An unanswered alert
// is a failure on its line, but the script goes on; a missing document ends it. With --interactive
// a person gives the answers, so queued ones are dropped and not reported as unused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRun,
    ::testing::Values(
        RunCase{"Done", "echo \"all well\"\n", {}, 0, {}, {"all well"}, {}},
        RunCase{"ByteOrderMarkBeforeTheFirstStatement", "\xEF\xBB\xBF" "echo \"all well\"\n", {}, 0, {}, {"all well"}, {}},
        RunCase{"OpenAFolder", "open empty\n", {}, 2, {"test.kelm:1: cannot open ", "empty: is a folder"}, {}, {}},
        RunCase{"QuietKeepsTheTranscriptOff", "echo \"all well\"\n", {"--quiet"}, 0, {}, {}, {"all well"}},
        RunCase{"UnusedAnswers",
                "answer yes\nanswer prompt \"Blue\"\necho \"done\"\n",
                {},
                1,
                {"test.kelm: at the end: an answer was never used", "2 failure(s)"},
                {"done"},
                {}},
        RunCase{"AnswersAreNotQueuedForAPerson", "answer yes\nanswer dialog close\n", {"--interactive"}, 0, {}, {}, {}},
        RunCase{
            "UnansweredAlert", "settings empty\nstart\necho \"went on\"\n", {}, 1, {"test.kelm:2: "}, {"went on"}, {}},
        RunCase{"AnsweredAlert", "settings empty\nanswer ok\nstart\nexpect alerts 1\n", {}, 0, {}, {}, {}},
        RunCase{"MissingDocumentStopsTheRun",
                "open missing.fm\necho \"after\"\n",
                {},
                2,
                {"test.kelm:1: cannot open "},
                {},
                {"after"}},
        RunCase{"MissingSettingsFolder", "settings nowhere\n", {}, 2, {"test.kelm:1: no such settings folder"}, {}, {}},
        RunCase{"UnknownCommand", "command zol_NoSuchCommand\n", {}, 2, {"test.kelm:1: unknown command"}, {}, {}},
        RunCase{"UnknownName", "save nobody\n", {}, 2, {"test.kelm:1: no file was opened as 'nobody'"}, {}, {}},
        RunCase{"StartedTwice",
                "settings empty\nanswer ok\nstart\nstart\n",
                {},
                2,
                {"test.kelm:4: the plug-in is already started"},
                {},
                {}},
        RunCase{"MissingPlugin",
                "start\n",
                {"--plugin", "/nonexistent/libnothing.so"},
                2,
                {"test.kelm:1: cannot load the plug-in /nonexistent/libnothing.so"},
                {},
                {}},
        RunCase{"EscNeedsAPoll", "press-esc after 0\n", {}, 2, {"press-esc after N needs N of 1 or more"}, {}, {}}),
    CaseName());

// A statement that queues something, paired with the host's wording for it.
struct AnswerCase : NamedCase {
    // A single statement without its line break.
    const char* statement;
    // The complete description up to the end of the line, not a part of it.
    const char* queued;  // how the host describes the answer the statement queued
};

class ScriptAnswer : public ::testing::TestWithParam<AnswerCase> {};

// An answer that nothing takes is reported at the end as the host queued it,
// which shows what the statement asked for.
TEST_P(ScriptAnswer, QueuesWhatTheStatementSays) {
    const ScriptFolder folder;
    const KelmRun run = RunScript(folder, std::string(GetParam().statement) + "\n");
    EXPECT_EQ(run.status, 1);
    // The line break at the end makes the match exact: "click 3" would otherwise also accept
    // "click 3 (in ZOL_DIALOG_FILTER)".
    EXPECT_NE(run.err.find(std::string("an answer was never used: ") + GetParam().queued + "\n"), std::string::npos)
        << run.err;
}

// Some neighbours differ by a detail that must survive queueing. A bare cancel cancels the prompt,
// while "cancel" in quotes is typed into it as text; #1 picks an entry by index and "Red" by its
// label. For an alert, ok and yes queue the same answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptAnswer,
    ::testing::Values(AnswerCase{"Yes", "answer yes", "alert answer: yes"},
                      AnswerCase{"No", "answer no", "alert answer: no"},
                      AnswerCase{"Ok", "answer ok", "alert answer: yes"},
                      AnswerCase{"PromptText", "answer prompt \"Blue sky\"", "prompt answer: \"Blue sky\""},
                      AnswerCase{"PromptCancel", "answer prompt cancel", "prompt answer: cancel"},
                      AnswerCase{"PromptTextCancel", "answer prompt \"cancel\"", "prompt answer: \"cancel\""},
                      AnswerCase{"ChooserCancel", "answer choose cancel", "chooser answer: cancel"},
                      AnswerCase{"Click", "answer dialog click 3", "dialog action: click 3"},
                      AnswerCase{"ClickInDialog", "answer dialog ZOL_DIALOG_FILTER click 3",
                                 "dialog action: click 3 (in ZOL_DIALOG_FILTER)"},
                      AnswerCase{"Text", "answer dialog text 4 \"two words\"", "dialog action: text 4 two words"},
                      AnswerCase{"State", "answer dialog state 5 1", "dialog action: state 5 1"},
                      AnswerCase{"PickByIndex", "answer dialog pick 2 #1", "dialog action: pick 2 #1"},
                      AnswerCase{"PickByLabel", "answer dialog pick 2 \"Red\"", "dialog action: pick 2 Red"},
                      AnswerCase{"DoubleClickEntry", "answer dialog double-click 6 Red",
                                 "dialog action: double-click 6 Red"},
                      AnswerCase{"Close", "answer dialog close", "dialog action: close"},
                      AnswerCase{"Esc", "press-esc after 3", "Esc press at poll 3 from now"}),
    CaseName());

// The unused answer again shows what was queued. The path is joined to the script's folder and
// shortened, so out/../chapters/a.fm becomes chapters/a.fm. The test creates neither folder, so
// queueing the answer doesn't depend on the file being there.
TEST(ScriptAnswer, ChooserPathsAreRelativeToTheScript) {
    const ScriptFolder folder;
    const KelmRun run = RunScript(folder, "answer choose out/../chapters/a.fm\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("chooser answer: \"" + (folder.Path() / "chapters/a.fm").string() + "\""), std::string::npos)
        << run.err;
}

// Combines --quiet with --transcript: the one silences the standard output, and the file must
// still receive the session.
TEST(ScriptRunOutput, TranscriptFileHoldsTheSession) {
    const ScriptFolder folder;
    const KelmRun run = RunScript(folder, "echo \"first\"\ncall \"Hello\"\n",
                                  {"--quiet", "--transcript", (folder.Path() / "session.txt").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string transcript = folder.Read("session.txt");
    EXPECT_NE(transcript.find("first\n"), std::string::npos) << transcript;
    // The call writes a result line to the transcript even though no plug-in was started.
    EXPECT_NE(transcript.find("result: "), std::string::npos) << transcript;
    EXPECT_EQ(run.out, "");
}

// The second statement ends the run with a script error, and what was written up to then must
// still reach the file.
TEST(ScriptRunOutput, TranscriptFileIsWrittenWhenAStatementFails) {
    const ScriptFolder folder;
    const KelmRun run = RunScript(folder, "echo \"before\"\nopen absent.fm\necho \"after\"\n",
                                  {"--transcript", (folder.Path() / "logs/session.txt").string()});
    EXPECT_EQ(run.status, 2);
    const std::string transcript = folder.Read("logs/session.txt");
    EXPECT_NE(transcript.find("before\n"), std::string::npos) << transcript;
    // The transcript ends at the failed statement, just as the run does.
    EXPECT_EQ(transcript.find("after"), std::string::npos) << transcript;
}

// kelm leaves without tearing down the documents still open; what it wrote
// and its status are those of the run all the same.
struct OpenAtExitCase : NamedCase {
    // The last statement of the script; it alone decides the status.
    const char* check;
    int status;
};

class ScriptRunOpenAtExit : public ::testing::TestWithParam<OpenAtExitCase> {};

// Leaves two documents open at the end, one changed and saved under a new name, one untouched.
// Output, transcript and saved file must all be complete after kelm exits.
TEST_P(ScriptRunOpenAtExit, KeepsOutputSavedFilesAndStatus) {
    const OpenAtExitCase& c = GetParam();
    const ScriptFolder folder;
    // The session works on a copy, so the shared fixture can't be changed by it.
    std::filesystem::copy_file(std::string(KELM_FIXTURES_DIR) + "/sample.fm", folder.Path() / "sample.fm");
    std::string script = "open sample.fm as doc\nset-attribute doc #2 Product Gamma\nsave-as doc saved/out.fm\n";
    script += "open sample.fm as other\n";
    // Enough lines that output still held in a buffer at exit would be missed: the checks look for
    // the first and the last of the 500.
    for (int line = 1; line <= 500; ++line) script += "echo \"line " + std::to_string(line) + "\"\n";
    script += std::string(c.check) + "\n";
    const KelmRun run = RunScript(folder, script, {"--transcript", (folder.Path() / "session.txt").string()});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.out.find("line 1\n"), std::string::npos);
    // On a mismatch only the size is printed, which tells how much was lost without repeating
    // hundreds of lines.
    EXPECT_NE(run.out.find("line 500\n"), std::string::npos) << run.out.size() << " bytes of output";
    EXPECT_NE(folder.Read("session.txt").find("line 500\n"), std::string::npos);
    // The changed attribute value must be in the file written by save-as, whose folder the test
    // didn't create.
    EXPECT_NE(folder.Read("saved/out.fm").find("<value>Gamma</value>"), std::string::npos);
    // Only the failing case has a closing count to look for.
    if (c.status != 0) {
        EXPECT_NE(run.err.find("1 failure(s)"), std::string::npos) << run.err;
    }
}

// Both cases run the same script up to its last line. The document other was opened after the
// change to doc and never altered, so "no" holds and "yes" fails.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptRunOpenAtExit,
                         ::testing::Values(OpenAtExitCase{"EveryCheckHolds", "expect modified other no", 0},
                                           OpenAtExitCase{"ACheckFails", "expect modified other yes", 1}),
                         CaseName());

// Calls kelm directly, because the point is a script path with no file behind it.
TEST(ScriptRunOutput, MissingScriptIsAScriptError) {
    const ScriptFolder folder;
    const KelmRun run = RunKelm({"run", (folder.Path() / "absent.kelm").string()});
    // A script that can't be read counts as a script error, the same status as one with a faulty
    // statement.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot read"), std::string::npos) << run.err;
}

// The folder exists, so a test for existence alone would let it through; the message has to say
// that it is a folder.
TEST(ScriptRunOutput, AFolderIsNoScript) {
    const ScriptFolder folder;
    const KelmRun run = RunKelm({"run", folder.Path().string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot read " + folder.Path().string() + ": it is a folder"), std::string::npos) << run.err;
}

// Arguments given straight to kelm, for cases where the command line itself decides the outcome.
struct CommandLineCase : NamedCase {
    std::vector<std::string> args;
    // 0 for a request for help, 2 for a command line that can't be carried out.
    int status;
    // An empty list leaves only the status to be checked, as for a missing or unknown command.
    std::vector<std::string> inOutput;  // parts of stdout and stderr together
};

class KelmCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// Joins both outputs before searching, so a case doesn't fix whether help or an error goes to one
// or the other.
TEST_P(KelmCommandLine, AnswersWithItsStatus) {
    const CommandLineCase& c = GetParam();
    const KelmRun run = RunKelm(c.args);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    const std::string output = run.out + run.err;
    for (const std::string& part : c.inOutput)
        EXPECT_NE(output.find(part), std::string::npos) << part << "\n" << output;
}

// A fault must name what is wrong: the missing SCRIPT argument, the --output option that render
// needs, or the --settings option whose folder doesn't exist. Both run and shell check that
// folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, KelmCommandLine,
    ::testing::Values(CommandLineCase{"Help", {"--help"}, 0, {"run", "render", "shell"}},
                      CommandLineCase{"RunHelp", {"run", "--help"}, 0, {"--transcript", "--interactive", "--quiet"}},
                      CommandLineCase{"RenderHelp", {"render", "--help"}, 0, {"--output"}},
                      CommandLineCase{"NoCommand", {}, 2, {}}, CommandLineCase{"UnknownCommand", {"dance"}, 2, {}},
                      CommandLineCase{"RunWithoutScript", {"run"}, 2, {"SCRIPT"}},
                      CommandLineCase{"MissingSettingsFolder",
                                      {"run", "a.kelm", "--settings", "/nonexistent/kelm"},
                                      2,
                                      {"--settings", "/nonexistent/kelm"}},
                      CommandLineCase{"ShellWithMissingSettingsFolder",
                                      {"shell", "--settings", "/nonexistent/kelm"},
                                      2,
                                      {"--settings"}},
                      CommandLineCase{"RenderWithoutOutput", {"render", "a.fm"}, 2, {"--output"}}),
    CaseName());

// Copies, damages the copy in two ways, then copies again in a second run of kelm.
TEST(ScriptCopyFolder, MakesAFreshCopyEachTime) {
    const ScriptFolder folder;
    folder.Write("bundled/Corvane/a.txt", "bundled");
    const KelmRun first = RunScript(folder, "copy-folder bundled work\n");
    // The rest makes sense only if the first copy exists, so the test stops here on failure.
    ASSERT_EQ(first.status, 0) << first.err;
    // A changed file shows whether the second copy overwrites; the extra file shows whether it
    // also clears what was left.
    folder.Write("work/Corvane/a.txt", "changed by the session");
    folder.Write("work/Corvane/extra.txt", "left over");
    // The target now exists, and copy-folder replaces only folders it made itself. It therefore
    // has to recognise its own work from the earlier run, or this would be refused like the folder
    // mine below.
    const KelmRun second = RunScript(folder,
                                     "copy-folder bundled work\nexpect file-contains work/Corvane/a.txt "
                                     "\"bundled\"\n");
    EXPECT_EQ(second.status, 0) << second.err;
    // Copying over the old folder without emptying it would leave this file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "work/Corvane/extra.txt"));
    // The source stays as it was; only the copy is thrown away and made again.
    EXPECT_EQ(folder.Read("bundled/Corvane/a.txt"), "bundled");
}

// A target that copy-folder must turn down, since replacing it could destroy files.
struct CopyRefusal : NamedCase {
    // Relative to the script's folder, as the source is.
    const char* target;
    const char* message;
};

class ScriptCopyFolderRefusal : public ::testing::TestWithParam<CopyRefusal> {};

// Puts a file in the source and one in a folder of the user's, tries the copy, and reads both
// back. The refusal has to come before anything is deleted.
TEST_P(ScriptCopyFolderRefusal, LeavesEveryFileAsItWas) {
    const ScriptFolder folder;
    folder.Write("bundled/a.txt", "bundled");
    folder.Write("mine/keep.txt", "precious");
    const KelmRun run = RunScript(folder, std::string("copy-folder bundled ") + GetParam().target + "\n");
    // A refusal is a script error, so no later statement would go on to work with a copy that
    // isn't there.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(folder.Read("mine/keep.txt"), "precious");
    EXPECT_EQ(folder.Read("bundled/a.txt"), "bundled");
}

// The folder mine exists without having been made by copy-folder. The other two overlap with the
// source: "." contains bundled, so clearing it would delete the source, and bundled/inner lies
// inside the folder being copied.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptCopyFolderRefusal,
                         ::testing::Values(CopyRefusal{"FolderItDidNotMake", "mine", "was not made by copy-folder"},
                                           CopyRefusal{"ScriptFolder", ".", "one folder holds the other"},
                                           CopyRefusal{"IntoItself", "bundled/inner", "one folder holds the other"}),
                         CaseName());

// Types five lines: a good statement, an unknown one, a request for help, a failing check and
// quit. An unknown statement would stop a script before it ran; here the shell reports it and
// takes the next line.
TEST(KelmShell, RunsTypedStatementsAndGoesOnAfterAnError) {
    const ScriptFolder folder;
    const KelmRun run =
        RunKelm({"shell"}, "echo \"typed\"\nfrobnicate\nhelp\nexpect file-exists nothing.txt\nquit\n", folder.Path());
    EXPECT_EQ(run.status, 1) << run.err;
    // The prompt is written even though the input doesn't come from a terminal.
    EXPECT_NE(run.out.find("kelm> "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("typed"), std::string::npos) << run.out;
    // One usage line stands for the whole help text.
    EXPECT_NE(run.out.find("insertion-point NAME SELECTOR [start|end]"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("line 2: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("unknown statement 'frobnicate'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 4: no file "), std::string::npos) << run.err;
}

// The script queues an ok and the input holds one empty line. With --interactive the empty line
// answers the alert, and the queued answer is left out.
TEST(ScriptRunWithAPerson, ShowsTheAlertAndTakesTheTypedAnswerInsteadOfTheQueuedOne) {
    const ScriptFolder folder;
    folder.MakeFolder("empty");
    const KelmRun run =
        RunScript(folder, "settings empty\nanswer ok\nstart\nexpect alerts 1\n", {"--interactive"}, "\n");
    // Also shows that the ok in the script wasn't reported as an unused answer, which would give
    // 1.
    EXPECT_EQ(run.status, 0) << run.err;
    // A person has to see the alert to answer it, so its text must be in the output.
    EXPECT_NE(run.out.find("KELM is unable to initialize."), std::string::npos) << run.out;
}

// Statements and answers come from the same input. The empty line after start goes to the alert,
// which waits for it while start is still running; the next line is read as a statement again.
TEST(KelmShell, APersonAnswersTheAlertsOnTheSameTerminal) {
    const ScriptFolder folder;
    folder.MakeFolder("empty");
    const KelmRun run = RunKelm({"shell"}, "settings empty\nstart\n\nexpect alerts 1\nquit\n", folder.Path());
    // Had the alert gone unanswered, or had it taken the following check as its answer, the
    // session would not be the clean one expected here.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("KELM is unable to initialize."), std::string::npos) << run.out;
}

}  // namespace
}  // namespace testsupport
