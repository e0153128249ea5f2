// The "Colors..." command through the real kelm program, as a team's settings
// keeper uses it: OK writes the master only, Cancel and the close box leave
// the master and the local copy byte for byte as they were.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/kelm_runner.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/named_case.h"

namespace testsupport {
namespace {

// A master with every element start-up checks for, and no schemes.
const std::string MasterSettings = testsupport::MainSettings(
    testsupport::CategoryDefinitions() + testsupport::Definition("FilterSchemes") +
        testsupport::Definition("ColoringSchemes") + testsupport::Definition("ValidationSchemes") +
        testsupport::Definition("ColorList", {{"Names", "strings"}}, "paragraph") +
        testsupport::Definition("AttributeList"),
    Named("SchemeCategory", "Team",
          Element("FilterSchemes") + Element("ColoringSchemes") + Element("ValidationSchemes")),
    Element("ColorList", Attribute("Names", {"Orange", "Teal"})) + Element("AttributeList"));

const char* const MasterPath = "team/master.fm";
const char* const LocalCopyPath = "settings/Corvane/KELM_MainSettings_LocalCopy.fm";

const std::string Restart = LaterStart();

// Adds Green, which the editor shows last, then closes the editor.
std::string AddGreenThen(const std::string& closing) {
    return "answer dialog cv_DialogStringsListEditor click 3\n"
           "answer prompt \"Green\"\n"
           "answer dialog cv_DialogStringsListEditor expect 2 labels Orange Teal Green\n"
           "answer dialog cv_DialogStringsListEditor " +
           closing +
           "\n"
           "command 4\n"
           "expect no-alert\n"
           "expect dialogs\n";
}

struct ClosingCase : NamedCase {
    const char* closing;
    bool saves;
};

class ColorListScript : public ::testing::TestWithParam<ClosingCase> {
protected:
    void SetUp() override {
        folder_.MakeFolder("settings");
        folder_.Write(MasterPath, MasterSettings);
    }
    ScriptFolder folder_;
};

TEST_P(ColorListScript, ClosingTheEditorWritesTheMasterOnlyOnOK) {
    const KelmRun started = RunScript(folder_, FirstStartWithMaster(MasterPath));
    ASSERT_EQ(started.status, 0) << started.err;
    const std::string master = folder_.Read(MasterPath);
    const std::string localCopy = folder_.Read(LocalCopyPath);
    ASSERT_NE(localCopy.find("Teal"), std::string::npos) << "the start made no local copy";

    const KelmRun run = RunScript(folder_, Restart + AddGreenThen(GetParam().closing));
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
    EXPECT_EQ(folder_.Read(MasterPath) != master, GetParam().saves);
    EXPECT_EQ(folder_.Read(MasterPath).find(">Green<") != std::string::npos, GetParam().saves);
    if (!GetParam().saves) {
        EXPECT_EQ(folder_.Read(LocalCopyPath), localCopy);
    }
    EXPECT_EQ(folder_.Read(LocalCopyPath).find(">Green<"), std::string::npos) << "the local copy was written";
}

INSTANTIATE_TEST_SUITE_P(Closings, ColorListScript,
                         ::testing::Values(ClosingCase{{"OK"}, "click 8", true},
                                           ClosingCase{{"Cancel"}, "click 9", false},
                                           ClosingCase{{"CloseBox"}, "close", false}),
                         CaseName());

// The user has the master open in a window, with changes of their own:
// Colors... must neither take that document nor save or close it.
TEST(ColorListScriptOpenMaster, RefusesAMasterOpenInAWindowAndKeepsTheUsersChanges) {
    ScriptFolder folder;
    folder.MakeFolder("settings");
    folder.Write(MasterPath, MasterSettings);
    const KelmRun started = RunScript(folder, FirstStartWithMaster(MasterPath));
    ASSERT_EQ(started.status, 0) << started.err;
    const std::string master = folder.Read(MasterPath);

    const KelmRun run = RunScript(folder, Restart + "open " + MasterPath +
                                              " as master\n"
                                              "set-attribute master ColorList Names Plum\n"
                                              "answer ok\n"
                                              "answer ok\n"
                                              "command 4\n"
                                              "expect alert-contains \"is open in a document window\"\n"
                                              "expect dialogs\n"
                                              "expect shown master\n"
                                              "expect modified master yes\n");
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
    EXPECT_EQ(folder.Read(MasterPath), master);
}

}  // namespace
}  // namespace testsupport
