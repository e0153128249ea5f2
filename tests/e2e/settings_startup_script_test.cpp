// Start-up with the settings files in each state a user's machine can be in,
// through the real kelm program: after an installation (with and without a
// shared settings file already there), with the master out of reach, with
// the local copy as its own master, and with damaged or missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/kelm_runner.h"
#include "tests/support/kelm_session.h"

namespace testsupport {
namespace {

namespace fs = std::filesystem;

std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
    text.replace(text.find(placeholder), placeholder.size(), value);
    return text;
}

// The shared settings file as another of the maker's plug-ins left it.
const char* const OtherPluginsSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="CV_Settings"><attribute name="Version1"/><attribute name="Version2"/></element-def>
    <element-def tag="SettingsGroupQ"><attribute name="QuickPath"/></element-def>
  </catalog>
  <flow name="A" main="yes">
    <element tag="CV_Settings">
      <attribute name="Version1"><value>1</value></attribute>
      <attribute name="Version2"><value>0</value></attribute>
      <element tag="SettingsGroupQ"><attribute name="QuickPath"><value>/srv/quick</value></attribute></element>
    </element>
  </flow>
</document>
)";

const char* const LocalSettingsMissing =
    "A critical error occurred while attempting to open your local settings document. Make sure that the file "
    "exists, is named correctly, and is not corrupt.\\n\\nKELM is unable to initialize.";

class SettingsStartup : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.MakeFolder("settings");
        folder_.Write("team/master.fm", MainSettingsDocument);
    }
    KelmRun Run(const std::string& script) { return RunScript(folder_, script); }
    std::string Corvane(const std::string& name) const { return "settings/Corvane/" + name; }
    bool Exists(const std::string& name) const { return fs::exists(folder_.Path() / name); }

    ScriptFolder folder_;
};

TEST_F(SettingsStartup, TheFirstStartAfterAnInstallationInstallsTheSettingsFileAndRefreshesTheLocalCopy) {
    const KelmRun run = Run(
        "install settings master team/master.fm\n"
        "settings settings\n"
        "answer ok\n"
        "start\n"
        "expect alert \"--- Corvane message ---\\n\\n It appears that you are initializing a new installation of "
        "KELM. Welcome. Please let us know if you have any problems with the software.  support@kelm.invalid.\"\n"
        "expect no-alert\n"
        "expect menu-contains \"!MakerMainMenu\" \"menu:zol_KELMMenu\"\n"
        "expect transcript-contains \"status line 2: Retrieving main settings file\"\n"
        "expect transcript-contains \"status line 2: Creating menu paths\"\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(Exists(Corvane("CV_Settings_TEMPKELM.fm")));
    // The installation named the master; start-up read that preference and
    // made the local copy from the master.
    EXPECT_NE(folder_.Read(Corvane("CV_Settings.fm")).find((folder_.Path() / "team/master.fm").string()),
              std::string::npos);
    EXPECT_NE(folder_.Read(Corvane("KELM_MainSettings_LocalCopy.fm")).find("<value>Main</value>"), std::string::npos)
        << folder_.Read(Corvane("KELM_MainSettings_LocalCopy.fm"));
    EXPECT_EQ(folder_.Read("team/master.fm"), MainSettingsDocument) << "the master is only read";
}

TEST_F(SettingsStartup, AnInstallationBesideAnotherPluginsSettingsFileMergesIntoIt) {
    folder_.Write(Corvane("CV_Settings.fm"), OtherPluginsSettings);
    const KelmRun installed = RunKelm({"install", (folder_.Path() / "settings").string(), "--master",
                                       (folder_.Path() / "team/master.fm").string()});
    ASSERT_EQ(installed.status, 0) << installed.err;
    EXPECT_EQ(folder_.Read(Corvane("CV_Settings.fm")), OtherPluginsSettings) << "an installation never writes it";
    EXPECT_TRUE(Exists(Corvane("CV_Settings_TEMPKELM.fm")));

    const KelmRun run = Run(
        "settings settings\n"
        "answer ok\nanswer ok\nanswer ok\n"
        "start\n"
        "expect alert-contains \"new or upgrade installation of KELM\"\n"
        "expect alert-contains \"KELM has detected that you have or have had other Corvane plugins installed.\"\n"
        "expect alert \"The merge appears to have completed successfully. Please contact Corvane if you notice "
        "anything unusual.\"\n"
        "expect no-alert\n"
        "expect menu-contains \"!MakerMainMenu\" \"menu:zol_KELMMenu\"\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string merged = folder_.Read(Corvane("CV_Settings.fm"));
    EXPECT_NE(merged.find("/srv/quick"), std::string::npos) << merged;
    EXPECT_NE(merged.find("SettingsGroupE"), std::string::npos) << merged;
    EXPECT_FALSE(Exists(Corvane("CV_Settings_TEMPKELM.fm")));
}

TEST_F(SettingsStartup, WithNeitherTheSettingsFileNorTheTemplateKelmDoesNotStart) {
    const KelmRun run = Run(std::string("settings settings\nanswer ok\nstart\nexpect alert \"-- KELM plugin message "
                                        "--\\n\\n") +
                            LocalSettingsMissing + "\"\nexpect no-alert\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const KelmRun command = RunScript(folder_, "settings settings\nanswer ok\nstart\ncommand zol_KELMHelpAbout\n");
    EXPECT_EQ(command.status, 2) << "no KELM command is defined";
    EXPECT_NE(command.err.find("zol_KELMHelpAbout"), std::string::npos) << command.err;
}

TEST_F(SettingsStartup, ADamagedSettingsFileIsReportedAndNeitherItNorTheTemplateIsLost) {
    const std::string damaged = "<document><catalog>";
    folder_.Write(Corvane("CV_Settings.fm"), damaged);
    ASSERT_EQ(RunKelm({"install", (folder_.Path() / "settings").string()}).status, 0);
    const std::string templ = folder_.Read(Corvane("CV_Settings_TEMPKELM.fm"));
    const KelmRun run = Run(std::string("settings settings\nanswer ok\nstart\nexpect alert-contains \"") +
                            "A critical error occurred while attempting to open your local settings document." +
                            "\"\nexpect no-alert\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder_.Read(Corvane("CV_Settings.fm")), damaged);
    EXPECT_EQ(folder_.Read(Corvane("CV_Settings_TEMPKELM.fm")), templ);
}

TEST_F(SettingsStartup, AnUnreachableMasterFallsBackToTheLocalCopyAndLeavesItAsItWas) {
    folder_.Write(Corvane("CV_Settings.fm"), Replaced(LocalSettingsDocument, "%MASTER%",
                                                      (folder_.Path() / "offline/master.fm").string()));
    folder_.Write(Corvane("KELM_MainSettings_LocalCopy.fm"), MainSettingsDocument);
    const KelmRun run = Run(
        "settings settings\nanswer ok\nanswer ok\nstart\n"
        "expect alert-contains \"An error occurred while attempting to retrieve a copy of the main settings "
        "document.\"\n"
        "expect alert-contains \"Your local copy was opened successfully.\"\n"
        "expect no-alert\n"
        "expect menu-contains \"!MakerMainMenu\" \"menu:zol_KELMMenu\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder_.Read(Corvane("KELM_MainSettings_LocalCopy.fm")), MainSettingsDocument);
}

// Masters that open but are no main settings document: each would have
// replaced every scheme of the local copy.
struct IncompleteMasterCase : NamedCase {
    std::string master;
    const char* missing;  // the element the message names
};

std::string WithoutCategory(std::string document) {
    const std::size_t begin = document.find("        <element tag=\"SchemeCategory\">");
    const std::string end = "        </element>\n";
    document.erase(begin, document.find(end, begin) + end.size() - begin);
    return document;
}

const char* const EmptyDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document>
  <catalog/>
  <flow name="A" main="1"/>
</document>
)";

const char* const Chapter = R"(<?xml version="1.0" encoding="UTF-8"?>
<document>
  <catalog><element-def tag="Chapter"/><element-def tag="Para" text="paragraph"/></catalog>
  <flow name="A" main="1"><element tag="Chapter"><element tag="Para">Introduction</element></element></flow>
</document>
)";

class IncompleteMaster : public SettingsStartup, public ::testing::WithParamInterface<IncompleteMasterCase> {};

TEST_P(IncompleteMaster, KeepsTheLocalCopyAndSaysWhy) {
    folder_.Write("team/master.fm", GetParam().master);
    folder_.Write(Corvane("CV_Settings.fm"), Replaced(LocalSettingsDocument, "%MASTER%",
                                                      (folder_.Path() / "team/master.fm").string()));
    folder_.Write(Corvane("KELM_MainSettings_LocalCopy.fm"), MainSettingsDocument);
    const KelmRun run = Run(
        "settings settings\nanswer ok\nanswer ok\nstart\n"
        "expect alert-contains \"does not appear to be a valid main settings file: it has no " +
        std::string(GetParam().missing) +
        " element.\"\n"
        "expect alert-contains \"Your local copy was opened successfully.\"\n"
        "expect no-alert\n"
        "expect menu-contains \"!MakerMainMenu\" \"menu:zol_KELMMenu\"\n");
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
    EXPECT_EQ(folder_.Read(Corvane("KELM_MainSettings_LocalCopy.fm")), MainSettingsDocument);
    EXPECT_EQ(folder_.Read("team/master.fm"), GetParam().master) << "the master is only read";
}

INSTANTIATE_TEST_SUITE_P(
    Masters, IncompleteMaster,
    ::testing::Values(IncompleteMasterCase{{"AnEmptyDocument"}, EmptyDocument, "ZOL_MainSettings"},
                      IncompleteMasterCase{{"AChapter"}, Chapter, "ZOL_MainSettings"},
                      IncompleteMasterCase{{"AMasterWithoutCategories"}, WithoutCategory(MainSettingsDocument),
                                           "SchemeCategory"}),
    CaseName());

TEST_F(SettingsStartup, ALocalCopyThatIsItsOwnMasterStartsWithoutAnyAlert) {
    folder_.Write(Corvane("CV_Settings.fm"), Replaced(LocalSettingsDocument, "%MASTER%", "&lt;none&gt;"));
    folder_.Write(Corvane("KELM_MainSettings_LocalCopy.fm"), MainSettingsDocument);
    const KelmRun run = Run(
        "settings settings\nstart\nexpect no-alert\n"
        "expect menu-contains \"!MakerMainMenu\" \"menu:zol_KELMMenu\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // Saved over itself: still a main settings document with its category.
    EXPECT_NE(folder_.Read(Corvane("KELM_MainSettings_LocalCopy.fm")).find("<value>Main</value>"), std::string::npos);
}

// Settings files that lack KELM's group: each says what is wrong, start-up
// goes on as far as it can, and no file is lost.
struct DamagedSettingsCase : NamedCase {
    const char* settingsFile;  // CV_Settings.fm, or null for none
    const char* templateFile;  // CV_Settings_TEMPKELM.fm, or null for none
    std::vector<std::string> alerts;  // a part of each alert, in order
};

const char* const TemplateWithoutGroupRaisingVersion2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog><element-def tag="CV_Settings"><attribute name="Version1"/><attribute name="Version2"/></element-def></catalog>
  <flow name="A" main="yes">
    <element tag="CV_Settings">
      <attribute name="Version1"><value>1</value></attribute>
      <attribute name="Version2"><value>5</value></attribute>
    </element>
  </flow>
</document>
)";

const char* const GroupMissing =
    "A critical error occurred while reading your local main settings file. Please contact Corvane.";
const char* const MasterUnreachable = "An error occurred while attempting to retrieve a copy of the main settings";
const char* const LocalCopyUsed = "Your local copy was opened successfully.";

class DamagedSettings : public SettingsStartup, public ::testing::WithParamInterface<DamagedSettingsCase> {};

TEST_P(DamagedSettings, SayWhatIsWrongInOrder) {
    const DamagedSettingsCase& c = GetParam();
    if (c.settingsFile != nullptr) folder_.Write(Corvane("CV_Settings.fm"), c.settingsFile);
    if (c.templateFile != nullptr) folder_.Write(Corvane("CV_Settings_TEMPKELM.fm"), c.templateFile);
    folder_.Write(Corvane("KELM_MainSettings_LocalCopy.fm"), MainSettingsDocument);
    std::string script = "settings settings\n";
    for (std::size_t i = 0; i < c.alerts.size(); ++i) script += "answer ok\n";
    script += "start\n";
    for (const std::string& alert : c.alerts) script += "expect alert-contains \"" + alert + "\"\n";
    script += "expect no-alert\n";
    const KelmRun run = Run(script);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder_.Read(Corvane("KELM_MainSettings_LocalCopy.fm")), MainSettingsDocument);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettings,
    ::testing::Values(
        DamagedSettingsCase{{"SettingsFileWithoutKelmsGroup"},
                            OtherPluginsSettings,
                            nullptr,
                            {GroupMissing, MasterUnreachable, LocalCopyUsed}},
        DamagedSettingsCase{{"InstalledTemplateWithoutKelmsGroup"},
                            nullptr,
                            OtherPluginsSettings,
                            {"new installation of KELM", GroupMissing, MasterUnreachable, LocalCopyUsed}},
        DamagedSettingsCase{{"MergedTemplateWithoutKelmsGroup"},
                            OtherPluginsSettings,
                            TemplateWithoutGroupRaisingVersion2,
                            {"new or upgrade installation of KELM", "will now attempt to merge",
                             "An error appears to have occurred during the merge.", GroupMissing, MasterUnreachable,
                             LocalCopyUsed}}),
    CaseName());

std::string SourceFile(const std::string& name) {
    std::ifstream in(std::string(KELM_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(SettingsStartup, AnInstallationPutsTheReportTemplateInAndANewerOneReplacesTheOld) {
    const std::string installed = SourceFile("examples/install/CV_Plugin_Report_Template.fm");
    ASSERT_FALSE(installed.empty());
    const KelmRun first = RunKelm({"install", (folder_.Path() / "settings").string()});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(folder_.Read(Corvane("CV_Plugin_Report_Template.fm")), installed);
    EXPECT_NE(first.out.find("installed " + (folder_.Path() / Corvane("CV_Plugin_Report_Template.fm")).string()),
              std::string::npos)
        << first.out;

    folder_.Write(Corvane("CV_Plugin_Report_Template.fm"), "an older template");
    const KelmRun again = RunKelm({"install", (folder_.Path() / "settings").string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(folder_.Read(Corvane("CV_Plugin_Report_Template.fm")), installed);
    EXPECT_NE(again.out.find("replaced " + (folder_.Path() / Corvane("CV_Plugin_Report_Template.fm")).string()),
              std::string::npos)
        << again.out;
}

TEST_F(SettingsStartup, FilesToInstallWithoutTheReportTemplateInstallNothing) {
    folder_.Write("files/CV_Settings_TEMPKELM.fm", SourceFile("examples/install/CV_Settings_TEMPKELM.fm"));
    folder_.Write("files/KELM_MainSettings.fm", SourceFile("examples/master/KELM_MainSettings.fm"));
    const KelmRun run =
        RunKelm({"install", (folder_.Path() / "settings").string(), "--files", (folder_.Path() / "files").string()});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("CV_Plugin_Report_Template.fm is missing"), std::string::npos) << run.err;
    EXPECT_FALSE(Exists("settings/Corvane"));
}

struct InstallErrorCase : NamedCase {
    std::vector<std::string> args;  // after "install"; %DIR% is the test folder
    const char* message;
};

class InstallErrors : public SettingsStartup, public ::testing::WithParamInterface<InstallErrorCase> {};

TEST_P(InstallErrors, EndWithAMessageAndWriteNothing) {
    std::vector<std::string> args = {"install"};
    for (std::string arg : GetParam().args) {
        if (arg.find("%DIR%") == 0) arg.replace(0, 5, folder_.Path().string());
        args.push_back(arg);
    }
    const KelmRun run = RunKelm(args);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_FALSE(Exists("settings/Corvane"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallErrors,
    ::testing::Values(InstallErrorCase{{"NoSettingsFolder"}, {"%DIR%/nowhere"}, "no such settings folder"},
                      InstallErrorCase{{"NoMaster"},
                                       {"%DIR%/settings", "--master", "%DIR%/team/missing.fm"},
                                       "no such main settings document"},
                      InstallErrorCase{{"NoFilesToInstall"},
                                       {"%DIR%/settings", "--files", "%DIR%/team"},
                                       "CV_Settings_TEMPKELM.fm is missing"}),
    CaseName());

}  // namespace
}  // namespace testsupport
