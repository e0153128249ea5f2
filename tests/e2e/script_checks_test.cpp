// The checks of the session-script language: each holds where it should, and
// a failing one names its line and what it found, and the run goes on.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/kelm_runner.h"

namespace testsupport {
namespace {

// A start of the real plug-in in a settings folder without settings files:
// it shows its one start-up alert and stops.
const char* const StartWithoutSettings =
    "settings empty\n"
    "answer ok\n"
    "start\n";

// The line breaks are written as backslash and n, two characters, because the text is pasted into
// a quoted string of a script: the script reader turns them into line breaks. Real ones would
// split the statement over several script lines.
const char* const LocalSettingsAlert =
    "-- KELM plugin message --\\n\\nA critical error occurred while attempting to open your local settings "
    "document. Make sure that the file exists, is named correctly, and is not corrupt.\\n\\nKELM is unable to "
    "initialize.";

// One check and its expected outcome. The case's name is the first initializer, since it belongs
// to the NamedCase base.
struct CheckCase : NamedCase {
    // Empty, or whole statements that each end in a line break: the check is appended directly,
    // and its line number is worked out from those breaks.
    std::string setup;  // statements before the check
    // A single statement without a line break at its end; the test adds it.
    std::string check;
    // Chooses between the two outcomes: status 0 with an empty error output, or status 1 with a
    // message.
    bool holds;
    // Read only when holds is false; the cases that hold leave it empty.
    const char* found;  // for a failing check, a part of its message
};

// Two suites below instantiate this one body, one with the host alone and one after a start of the
// plug-in.
class ScriptCheck : public ::testing::TestWithParam<CheckCase> {};

// Runs the setup, the check and a closing echo as one script, then judges the check by the exit
// status, the error output and whether the echo was reached.
TEST_P(ScriptCheck, HoldsOrFailsWithWhatItFound) {
    const CheckCase& c = GetParam();
    const ScriptFolder folder;
    // StartWithoutSettings names this folder. If it were missing, the settings statement would end
    // the run with status 2 before the check.
    folder.MakeFolder("empty");
    // The file checks search this text. No test writes absent.txt, so it stands for the missing
    // file.
    folder.Write("present.txt", "hello there\n");
    const std::string& setup = c.setup;
    const int checkLine = 1 + static_cast<int>(std::count(setup.begin(), setup.end(), '\n'));
    const KelmRun run = RunScript(folder, setup + c.check + "\necho \"after the check\"\n");
    // Asserted for both outcomes, because a failed check must not stop the script the way a script
    // error does.
    EXPECT_NE(run.out.find("after the check"), std::string::npos) << "the run goes on after a check";
    if (c.holds) {
        EXPECT_EQ(run.status, 0) << run.err;
        // The error output has to be empty, so a stray message fails the case even when the status
        // is 0.
        EXPECT_EQ(run.err, "");
    } else {
        // Status 1 means a failed check. A script error would give 2, so a misspelt check in the
        // table can't pass for a failing one.
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("test.kelm:" + std::to_string(checkLine) + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.found), std::string::npos) << run.err;
    }
}

// None of these scripts starts the plug-in, so the menus, commands and alerts they meet are the
// host's own: no alerts, and labels such as "Document" for !MakerMainMenu. Most checks appear
// twice, once holding and once failing, to show that they can do both.
INSTANTIATE_TEST_SUITE_P(
    WithoutPlugin, ScriptCheck,
    ::testing::Values(
        CheckCase{"FileExists", "", "expect file-exists present.txt", true, ""},
        CheckCase{"FileMissing", "", "expect file-exists absent.txt", false, "no file "},
        CheckCase{"FileContains", "", "expect file-contains present.txt \"lo th\"", true, ""},
        CheckCase{"FileLacksText", "", "expect file-contains present.txt \"goodbye\"", false,
                  "does not contain \"goodbye\""},
        CheckCase{"FileToSearchMissing", "", "expect file-contains absent.txt \"x\"", false, "cannot read"},
        CheckCase{"TranscriptContains", "echo \"one line\"\n", "expect transcript-contains \"one\"", true, ""},
        CheckCase{"TranscriptLacks", "echo \"one line\"\n", "expect transcript-contains \"two\"", false,
                  "no line of the transcript contains \"two\""},
        CheckCase{"NoAlert", "", "expect no-alert", true, ""},
        CheckCase{"NoAlertsCounted", "", "expect alerts 0", true, ""},
        CheckCase{"AlertsMiscounted", "", "expect alerts 1", false, "expected 1 alerts, 0 were shown"},
        CheckCase{"AlertNotShown", "", "expect alert \"hello\"", false, "no alert \"hello\" was shown"},
        CheckCase{"ResultBeforeAnyCall", "", "expect-result 1", false, "found no result yet"},
        CheckCase{"ItemOfNoDialog", "", "expect item ZOL_DIALOG_FILTER 3 text \"\"", false,
                  "no open dialog ZOL_DIALOG_FILTER with item 3"},
        CheckCase{"NoFile", "", "expect no-file absent.txt", true, ""},
        CheckCase{"FilePresent", "", "expect no-file present.txt", false, "present.txt exists"},
        CheckCase{"FileWithoutTheText", "", "expect file-lacks present.txt \"goodbye\"", true, ""},
        CheckCase{"FileWithTheText", "", "expect file-lacks present.txt \"lo th\"", false, "contains \"lo th\""},
        CheckCase{"FileToSearchForAbsenceMissing", "", "expect file-lacks absent.txt \"x\"", false, "cannot read"},
        CheckCase{"TranscriptWithoutTheText", "echo \"one line\"\n", "expect transcript-lacks \"two\"", true, ""},
        CheckCase{"TranscriptWithTheText", "echo \"one line\"\n", "expect transcript-lacks \"one\"", false,
                  "a line of the transcript contains \"one\": \"one line\""},
        CheckCase{"NoAlertContaining", "", "expect no-alert-contains \"hello\"", true, ""},
        CheckCase{"HostMenuLabel", "", "expect menu-label \"!MakerMainMenu\" \"Document\"", true, ""},
        CheckCase{"HostCommandLabel", "", "expect command \"!Open\" label \"Open\"", true, ""},
        // A misspelt menu or command is never taken for an empty one.
        CheckCase{"MenuThatDoesNotExist", "", "expect menu zol_KELMMenu", false, "no menu zol_KELMMenu"},
        CheckCase{"MenuEntryOfAMenuThatDoesNotExist", "", "expect menu-contains zol_KELMMenu \"command:zol_Test\"",
                  false, "no menu zol_KELMMenu"},
        CheckCase{"LabelOfAMenuThatDoesNotExist", "", "expect menu-label zol_KELMMenu \"KELM\"", false,
                  "no menu zol_KELMMenu"},
        CheckCase{"CommandThatDoesNotExist", "", "expect command zol_ColorDoc enabled yes", false,
                  "no command zol_ColorDoc"},
        CheckCase{"ModelessDialogNotOpen", "", "dialog ZOL_DIALOG_SCHEMEEDITOR click 3", false, "dialog: "}),
    CaseName());

// The setup leaves exactly one alert, already answered by the queued ok. "expect alert" compares
// the full text, so the closing sentence alone fails there but passes with alert-contains. Alert
// checks look at what was shown since the last one: after "expect alerts 1" a following no-alert
// holds, whereas no-alert-contains leaves the alert to be counted.
INSTANTIATE_TEST_SUITE_P(
    AfterStartWithoutSettings, ScriptCheck,
    ::testing::Values(CheckCase{"FullAlertText", StartWithoutSettings,
                                std::string("expect alert \"") + LocalSettingsAlert + "\"", true, ""},
                      CheckCase{"WrongAlertText", StartWithoutSettings,
                                "expect alert \"KELM is unable to initialize.\"", false,
                                "alerts since the last alert check: \"-- KELM plugin message --\\n\\nA critical error"},
                      CheckCase{"AlertContains", StartWithoutSettings,
                                "expect alert-contains \"KELM is unable to initialize.\"", true, ""},
                      CheckCase{"AlertLacks", StartWithoutSettings, "expect alert-contains \"Welcome\"", false,
                                "no alert containing \"Welcome\""},
                      CheckCase{"OneAlert", StartWithoutSettings, "expect alerts 1", true, ""},
                      CheckCase{"AlertWhereNoneExpected", StartWithoutSettings, "expect no-alert", false,
                                "alerts were shown: \"-- KELM plugin message --"},
                      CheckCase{"NoAlertOfThatText", StartWithoutSettings, "expect no-alert-contains \"Welcome\"",
                                true, ""},
                      CheckCase{"AlertOfThatText", StartWithoutSettings,
                                "expect no-alert-contains \"unable to initialize\"", false,
                                "an alert containing \"unable to initialize\" was shown: \"-- KELM plugin message --"},
                      // It takes no alert, so the alerts are still there to be checked.
                      CheckCase{"NoAlertOfThatTextTakesNone",
                                std::string(StartWithoutSettings) + "expect no-alert-contains \"Welcome\"\n",
                                "expect alerts 1", true, ""},
                      CheckCase{"AlertsSeenOnlyOnce", std::string(StartWithoutSettings) + "expect alerts 1\n",
                                "expect no-alert", true, ""},
                      CheckCase{"NoKelmMenu", StartWithoutSettings,
                                "expect menu-contains \"!MakerMainMenu\" \"menu:zol_KELMMenu\"", false,
                                "menu !MakerMainMenu has no entry \"menu:zol_KELMMenu\""}),
    CaseName());

// Two failures in a row, then an echo: neither failure may hide the next one or end the run.
TEST(ScriptChecks, EveryFailingCheckIsReported) {
    const ScriptFolder folder;
    const KelmRun run = RunScript(folder,
                                  "expect file-exists first.txt\n"
                                  "expect file-exists second.txt\n"
                                  "echo \"reached the end\"\n");
    // The status stays 1 with two failures; it isn't a count. The number is found in the closing
    // message.
    EXPECT_EQ(run.status, 1);
    // Each message has its own line number, so the two failures can be told apart although their
    // wording is the same.
    EXPECT_NE(run.err.find("test.kelm:1: no file "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("test.kelm:2: no file "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("2 failure(s)"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("reached the end"), std::string::npos);
}

}  // namespace
}  // namespace testsupport
