// Whole sessions through kelm and the real plug-in: the bundled scripts of
// tests/e2e/scripts, and the checks and statements that work on documents,
// menus and links, each holding and failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/files/file_format_cases.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/kelm_runner.h"
#include "tests/support/kelm_session.h"

namespace testsupport {
namespace {

const char* const Chapter = R"(<?xml version="1.0" encoding="UTF-8"?>
<document>
  <catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Para" text="paragraph"><attribute name="Audience"/></element-def>
  </catalog>
  <formats>
    <color name="Black"/>
    <color name="Red"/>
    <condition name="Hidden" shown="0"/>
    <condition name="Draft"/>
  </formats>
  <flow name="A" main="1">
    <element tag="Chapter" id="10">
      <element tag="Para" id="11">First paragraph.</element>
      <element tag="Para" id="12"><attribute name="Audience"><value>Expert</value></attribute><run color="Red" underline="double">Second</run> paragraph.</element>
    </element>
  </flow>
</document>
)";

const std::string Book = testsupport::BookText({"chapter.fm", "second.fm"});

std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
    text.replace(text.find(placeholder), placeholder.size(), value);
    return text;
}

std::string BundledScript(const std::string& name) {
    std::ifstream in(std::string(KELM_SOURCE_DIR) + "/tests/e2e/scripts/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder with a settings folder (local settings and a local copy of the
// main settings, the master out of reach) and a small chapter.
class KelmSession : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string master = (folder_.Path() / "unreachable" / "master.fm").string();
        folder_.Write("settings/Corvane/CV_Settings.fm", Replaced(LocalSettingsDocument, "%MASTER%", master));
        folder_.Write("settings/Corvane/KELM_MainSettings_LocalCopy.fm", MainSettingsDocument);
        folder_.Write("chapter.fm", Chapter);
        folder_.Write("second.fm", Chapter);
        folder_.Write("damaged.fm", "<document><flow name=\"A\">");
        folder_.Write("manual.book", Book);
    }

    KelmRun Run(const std::string& script) { return RunScript(folder_, script); }

    ScriptFolder folder_;
};

TEST_F(KelmSession, FullStartShowsTheMenusAndAbout) {
    const KelmRun run = Run(BundledScript("full_start.kelm"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST_F(KelmSession, DocumentsAreEditedSavedAndReadBack) {
    const KelmRun run = Run(BundledScript("documents.kelm"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "saved/chapter.html"));
    EXPECT_NE(folder_.Read("chapter.fm").find("<value>Expert</value>"), std::string::npos)
        << "save-as leaves the original file as it was";
}

TEST_F(KelmSession, SettingsFolderFromTheCommandLine) {
    const KelmRun run = RunScript(folder_, "answer ok\nanswer ok\nstart\nexpect alerts 2\n",
                                  {"--settings", (folder_.Path() / "settings").string()});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(KelmSession, AlertsAreCheckedInTheOrderShown) {
    const KelmRun run =
        Run("settings settings\nanswer ok\nanswer ok\nstart\n"
            "expect alert-contains \"Your local copy was opened successfully.\"\n"
            "expect alert-contains \"An error occurred while attempting to retrieve\"\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("test.kelm:6: no alert containing \"An error occurred"), std::string::npos) << run.err;
}

struct SessionCase : NamedCase {
    const char* script;
    int status;
    const char* message;  // a part of the error output, with its line
};

class KelmSessionCase : public KelmSession, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(KelmSessionCase, EndsWithItsStatusAndMessage) {
    const KelmRun run = Run(GetParam().script);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    std::string message = GetParam().message;
    for (std::size_t at; (at = message.find("%DIR%")) != std::string::npos;) {
        message.replace(at, 5, folder_.Path().string());
    }
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Checks, KelmSessionCase,
    ::testing::Values(
        SessionCase{"AttributeDiffers", "open chapter.fm as ch\nexpect attribute ch Para[2] Audience \"Novice\"\n", 1,
                    "test.kelm:2: #12 <Para> Audience: expected \"Novice\", found \"Expert\""},
        SessionCase{"AttributeUndeclared", "open chapter.fm as ch\nexpect attribute ch Para[2] Colour\n", 1,
                    "test.kelm:2: #12 <Para> has no attribute Colour"},
        SessionCase{"ColorDiffers", "open chapter.fm as ch\nexpect text-property ch Para[2] color Black\n", 1,
                    "test.kelm:2: #12 <Para> color: expected \"Black\", found \"Red\""},
        SessionCase{"UnderlineDiffers", "open chapter.fm as ch\nexpect text-property ch Para[2] 608 1\n", 1,
                    "expected \"1\", found \"2\""},
        SessionCase{"OtherElementSelected", "open chapter.fm as ch\nselect ch Para[1]\nexpect selected ch Para[2]\n", 1,
                    "test.kelm:3: expected #12 <Para> selected in ch, found #11 <Para>"},
        SessionCase{"OtherFileActive",
                    "open chapter.fm as one\nopen second.fm as two\nactivate one\nexpect active two\n", 1,
                    "test.kelm:4: the active document: expected two, found one"},
        SessionCase{"MenuDiffers",
                    "settings settings\nanswer ok\nanswer ok\nstart\nexpect menu zol_MainSettingsMenu "
                    "\"command:zol_SchemeEditor\"\n",
                    1,
                    "test.kelm:5: menu zol_MainSettingsMenu: expected \"command:zol_SchemeEditor\", found "
                    "\"command:zol_SchemeEditor\" \"command:zol_AttributesListEditor\""},
        SessionCase{"TextDiffers", "open chapter.fm as ch\nexpect text ch Para[1] \"First\"\n", 1,
                    "test.kelm:2: #11 <Para> text: expected \"First\", found \"First paragraph.\""},
        SessionCase{"TextLacks", "open chapter.fm as ch\nexpect text-contains ch Para[1] \"Third\"\n", 1,
                    "test.kelm:2: #11 <Para> text \"First paragraph.\" does not contain \"Third\""},
        SessionCase{"ElementPresent", "open chapter.fm as ch\nexpect no-element ch Para[2]\n", 1,
                    "test.kelm:2: Para[2] in ch finds #12 <Para>"},
        SessionCase{"NotModified", "open chapter.fm as ch\nexpect modified ch yes\n", 1,
                    "test.kelm:2: ch has no unsaved changes"},
        SessionCase{"Modified", "open chapter.fm as ch\nset-attribute ch Para[1] Audience x\nexpect modified ch no\n",
                    1, "test.kelm:3: ch has unsaved changes"},
        SessionCase{"NotOpen", "open chapter.fm as ch\nexpect open second.fm\n", 1, "second.fm is not open"},
        SessionCase{"Open", "open chapter.fm as ch\nexpect not-open chapter.fm\n", 1, "chapter.fm is open"},
        SessionCase{"NoDialogsOpen", "expect dialogs ZOL_DIALOG_FILTER\n", 1,
                    "test.kelm:1: open dialogs: expected \"ZOL_DIALOG_FILTER\", found none"},
        SessionCase{"OtherComponents", "open manual.book as book\nexpect components book chapter.fm\n", 1,
                    "test.kelm:2: book components: expected \"%DIR%/chapter.fm\", found \"%DIR%/chapter.fm\" "
                    "\"%DIR%/second.fm\""},
        SessionCase{"ConditionHidden", "open chapter.fm as ch\nexpect condition ch Hidden shown\n", 1,
                    "test.kelm:2: condition Hidden of ch is hidden"},
        SessionCase{"ConditionShown", "open chapter.fm as ch\nexpect condition ch Draft absent\n", 1,
                    "test.kelm:2: condition Draft of ch is shown"},
        SessionCase{"ConditionAbsent", "open chapter.fm as ch\nexpect condition ch Final hidden\n", 1,
                    "test.kelm:2: condition Final of ch is absent"},
        SessionCase{"LinkToNoElement", "open chapter.fm as ch\nfollow-link \"openObjectId ${path ch}:5 999\"\n", 1,
                    "test.kelm:2: follow-link \"openObjectId "},
        SessionCase{"TextPropertyAtAnOffsetDiffers", "open chapter.fm as ch\nexpect text-property-at ch Para[2] 6 color Red\n",
                    1, "test.kelm:2: #12 <Para> color at offset 6: expected \"Red\", found \"\""},
        // The break between the two paragraphs (offset 16) has no properties.
        SessionCase{"TextPropertyOverARangeDiffers",
                    "open chapter.fm as ch\nexpect text-property-over ch root 0 20 underline 0\n", 1,
                    "test.kelm:2: #10 <Chapter> underline at offset 17: expected \"0\", found \"2\""},
        SessionCase{"TextPropertyPastTheText", "open chapter.fm as ch\nexpect text-property-over ch Para[2] 10 20 color Red\n",
                    1, "test.kelm:2: #12 <Para> color: characters 10 to 29 are not all in its text of 17 characters"},
        SessionCase{"TextPropertyOfAParagraphBreak", "open chapter.fm as ch\nexpect text-property-at ch root 16 underline 0\n",
                    1, "test.kelm:2: #10 <Chapter> underline: characters 16 to 16 are only a break between paragraphs"},
        SessionCase{"TextPropertyOverAHugeRange",
                    "open chapter.fm as ch\nexpect text-property-over ch Para[2] 2147483647 2147483647 color Red\n", 1,
                    "characters 2147483647 to 4294967293 are not all in its text of 17 characters"},
        SessionCase{"DocumentShown", "open chapter.fm as ch\nexpect hidden ch\n", 1, "test.kelm:2: ch is shown"},
        SessionCase{"DocumentActiveWhereNoneExpected", "open chapter.fm as ch\nexpect active-document none\n", 1,
                    "test.kelm:2: the active document: expected none, found ch"},
        SessionCase{"ActiveDocumentNotOpen", "open manual.book as book\nexpect active-document chapter.fm\n", 2,
                    "test.kelm:2: no open file is named chapter.fm"},
        SessionCase{"BookActiveWhereNoneExpected", "open manual.book as book\nexpect active-book none\n", 1,
                    "test.kelm:2: the active book: expected none, found book"},
        SessionCase{"ComponentsOfADocument", "open chapter.fm as ch\nexpect components ch\n", 1,
                    "test.kelm:2: ch is not a book"},
        SessionCase{"MenuLabelDiffers",
                    "settings settings\nanswer ok\nanswer ok\nstart\nexpect menu-label zol_ColoringMenuDoc \"Colouring\"\n",
                    1, "test.kelm:5: menu zol_ColoringMenuDoc label: expected \"Colouring\", found \"Coloring\""},
        SessionCase{"CommandLabelDiffers",
                    "settings settings\nanswer ok\nanswer ok\nstart\n"
                    "expect command zol_ColorSelection label \"Color Selection...\"\n",
                    1,
                    "test.kelm:5: command zol_ColorSelection label: expected \"Color Selection...\", found \"Color "
                    "Selection... (Esc 1 1)\""},
        SessionCase{"CommandShortcutDiffers",
                    "settings settings\nanswer ok\nanswer ok\nstart\nexpect command zol_ColorDoc shortcut \"Esc 1 3\"\n",
                    1, "test.kelm:5: command zol_ColorDoc shortcut: expected \"Esc 1 3\", found \"Esc 1 2\""},
        SessionCase{"CommandNumberDiffers",
                    "settings settings\nanswer ok\nanswer ok\nstart\nexpect command zol_ColorDoc number 7\n", 1,
                    "test.kelm:5: command zol_ColorDoc number: expected \"7\", found \"6\""},
        SessionCase{"CommandEnabled",
                    "settings settings\nanswer ok\nanswer ok\nstart\nexpect command zol_ColorDoc enabled no\n", 1,
                    "test.kelm:5: command zol_ColorDoc enabled: expected \"no\", found \"yes\""},
        SessionCase{"MisspeltMenu", "settings settings\nanswer ok\nanswer ok\nstart\nexpect menu zol_KELMMenuDoc\n", 1,
                    "test.kelm:5: no menu zol_KELMMenuDoc"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    ScriptErrors, KelmSessionCase,
    ::testing::Values(SessionCase{"SelectorFindsNothing", "open chapter.fm as ch\nselect ch Para[9]\n", 2,
                                  "test.kelm:2: no element 'Para[9]' in ch"},
                      SessionCase{"UndeclaredAttributeSet",
                                  "open chapter.fm as ch\nset-attribute ch Para[1] Colour Red\n", 2,
                                  "test.kelm:2: #11 <Para> has no attribute Colour"},
                      SessionCase{"UnknownTag", "open chapter.fm as ch\nnew-element ch Figure at Chapter\n", 2,
                                  "test.kelm:2: ch has no element definition Figure"},
                      SessionCase{"CloseWithUnsavedChanges",
                                  "open chapter.fm as ch\nset-attribute ch Para[1] Audience Novice\nclose ch\n", 2,
                                  "test.kelm:3: ch has unsaved changes"},
                      SessionCase{"DamagedDocument", "open damaged.fm\n", 2, "test.kelm:1: cannot open "},
                      SessionCase{"RenderABook", "open manual.book as book\nrender book manual.html\n", 2,
                                  "test.kelm:2: book is not a document"},
                      SessionCase{"RenderSiteWithABookAsReport", "open manual.book as book\nrender-site site book report book\n",
                                  2, "test.kelm:2: book is not a document"},
                      SessionCase{"RenderSiteOfAnUnknownName", "render-site site nothing\n", 2,
                                  "test.kelm:1: no file was opened as 'nothing'"},
                      SessionCase{"RenderSiteOntoAFile", "open manual.book as book\nrender-site chapter.fm book\n", 2,
                                  "test.kelm:2: cannot make the folder %DIR%/chapter.fm"},
                      SessionCase{"RenderBelowAFile", "open chapter.fm as ch\nrender ch second.fm/ch.html\n", 2,
                                  "test.kelm:2: cannot write %DIR%/second.fm/ch.html: Not a directory"},
                      SessionCase{"RenderOntoAFolder", "open chapter.fm as ch\nrender ch settings\n", 2,
                                  "test.kelm:2: cannot write %DIR%/settings: is a folder"},
                      SessionCase{"SaveAsOntoAFolder", "open chapter.fm as ch\nsave-as ch settings\n", 2,
                                  "test.kelm:2: cannot save ch: %DIR%/settings: is a folder"},
                      SessionCase{"SaveAsUnderTooLongAName",
                                  "open chapter.fm as ch\nsave-as ch "
                                  "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
                                  "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
                                  "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.fm\n",
                                  2, ": File name too long"},
                      SessionCase{"MalformedSelector", "open chapter.fm as ch\nselect ch Para[2\n", 2,
                                  "test.kelm:2: malformed selector 'Para[2'"},
                      SessionCase{"MalformedSelectorInACheckForNoElement", "open chapter.fm as ch\nexpect no-element ch #x\n",
                                  2, "test.kelm:2: malformed selector '#x'"},
                      SessionCase{"NameOfAClosedFile",
                                  "open chapter.fm as one\nopen chapter.fm as two\nclose one\nexpect modified two no\n",
                                  2, "test.kelm:4: 'two' is no longer open"},
                      SessionCase{"RawCommandBeforeStart", "send-command 22\n", 2,
                                  "test.kelm:1: the plug-in is not started"},
                      SessionCase{"RestartBeforeStart", "restart\n", 2, "test.kelm:1: the plug-in is not started"}),
    CaseName());

const char* const StartFromLocalCopy = "settings settings\nanswer ok\nanswer ok\nstart\n";

// Checks queued as answers read the modal dialog while it is open, in turn
// with the events before them.
TEST_F(KelmSession, QueuedChecksReadTheOpenDialog) {
    const KelmRun run = Run(std::string(StartFromLocalCopy) +
                            "answer dialog cv_Dialog_2DDown_wChkBox expect 4 label \"Coloring scheme\"\n"
                            "answer dialog expect 7 state 1\n"
                            "answer dialog expect 7 enabled yes\n"
                            "answer dialog expect 7 visible yes\n"
                            "answer dialog state 7 0\n"
                            "answer dialog expect 7 state 0\n"
                            "answer dialog click 10\n"
                            "command 8\n"
                            "expect dialogs\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("dialog cv_Dialog_2DDown_wChkBox: expect 7 state \"0\""), std::string::npos) << run.out;
}

struct QueuedCheckCase : NamedCase {
    const char* check;  // queued at line 5; the dialog opens at line 7
    const char* message;
};

class KelmQueuedCheck : public KelmSession, public ::testing::WithParamInterface<QueuedCheckCase> {};

TEST_P(KelmQueuedCheck, FailsAtTheCommandAndNamesItsOwnLine) {
    const KelmRun run =
        Run(std::string(StartFromLocalCopy) + GetParam().check + "\nanswer dialog click 10\ncommand 8\n");
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string at = (folder_.Path() / "test.kelm").string();
    EXPECT_NE(run.err.find(at + ":7: " + GetParam().message + " (the check queued at " + at + ":5)"),
              std::string::npos)
        << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KelmQueuedCheck,
    ::testing::Values(
        QueuedCheckCase{{"LabelDiffers"}, "answer dialog expect 4 label \"Validation scheme\"",
                        "cv_Dialog_2DDown_wChkBox item 4 label: expected \"Validation scheme\", found \"Coloring scheme\""},
        QueuedCheckCase{{"StateDiffers"}, "answer dialog expect 7 state 0",
                        "cv_Dialog_2DDown_wChkBox item 7 state: expected \"0\", found \"1\""},
        QueuedCheckCase{{"ItemAbsent"}, "answer dialog expect 42 text \"\"",
                        "no open dialog cv_Dialog_2DDown_wChkBox with item 42"}),
    CaseName());

// A command that takes effect at the next start: after Yes the uncolor
// question is not asked again until the plug-in is loaded again.
TEST_F(KelmSession, RestartLoadsThePluginAgainOnTheSameSettings) {
    const KelmRun run = Run(std::string(StartFromLocalCopy) +
                            "open chapter.fm as ch\n"
                            "answer yes\n"
                            "command 20\n"
                            "expect alert-contains \"It will remove all format overrides\"\n"
                            "command 20\n"
                            "expect no-alert\n"
                            "answer ok\nanswer ok\n"
                            "restart discard\n"
                            "expect alerts 2\n"
                            "expect not-open chapter.fm\n"
                            "expect menu-contains \"!MakerMainMenu\" \"menu:zol_KELMMenu\"\n"
                            "expect transcript-contains \"host quit\"\n"
                            "open chapter.fm as ch\n"
                            "answer no\n"
                            "command 20\n"
                            "expect alert-contains \"It will remove all format overrides\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(KelmSession, RestartKeepsUnsavedChangesUnlessTold) {
    const KelmRun run = Run(std::string(StartFromLocalCopy) +
                            "open chapter.fm as ch\n"
                            "set-attribute ch Para[1] Audience Novice\n"
                            "restart\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("test.kelm:7: " + (folder_.Path() / "chapter.fm").string() +
                           " has unsaved changes; 'restart discard' drops them"),
              std::string::npos)
        << run.err;
}

TEST_F(KelmSession, NamesOfFilesAreForgottenAtARestart) {
    const KelmRun run = Run(std::string(StartFromLocalCopy) +
                            "open chapter.fm as ch\n"
                            "answer ok\nanswer ok\n"
                            "restart\n"
                            "expect modified ch no\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("test.kelm:9: no file was opened as 'ch'"), std::string::npos) << run.err;
}


TEST_F(KelmSession, AReadOnlyDocumentIsNotSavedAndTheScriptSaysWhy) {
    std::filesystem::permissions(folder_.Path() / "chapter.fm", std::filesystem::perms::owner_read);
    const KelmRun run = Run("open chapter.fm as ch\nset-attribute ch Para[1] Audience Novice\nsave ch\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("test.kelm:3: cannot save ch: " + (folder_.Path() / "chapter.fm").string() +
                           ": the file is read-only"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(folder_.Read("chapter.fm"), Chapter);
}

TEST_F(KelmSession, FollowLinkFindsARelativePathFromTheScriptsFolder) {
    folder_.Write("scripts/chapter.fm", Chapter);
    const std::filesystem::path script = folder_.Write(
        "scripts/links.kelm", "follow-link \"openObjectId chapter.fm:5 12\"\nopen chapter.fm as ch\n"
                              "expect active ch\nexpect selected ch #12\n");
    const KelmRun run = RunKelm({"run", script.string()}, "", folder_.Path().parent_path());
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(KelmSession, CloseDiscardDropsTheChanges) {
    const KelmRun run =
        Run("open chapter.fm as ch\nset-attribute ch Para[2] Audience Novice\nclose ch discard\n"
            "open chapter.fm as ch\nexpect attribute ch Para[2] Audience \"Expert\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(KelmSession, RenderCommandWritesTheDocument) {
    const KelmRun run = RunKelm({"render", "chapter.fm", "-o", "chapter.html"}, "", folder_.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(folder_.Read("chapter.html").find("First paragraph."), std::string::npos);
}

struct RenderRefusal : NamedCase {
    const char* file;
    const char* message;
};

class KelmRenderRefusal : public KelmSession, public ::testing::WithParamInterface<RenderRefusal> {};

TEST_P(KelmRenderRefusal, WritesNothing) {
    const KelmRun run = RunKelm({"render", GetParam().file, "-o", "out.html"}, "", folder_.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "out.html"));
}

INSTANTIATE_TEST_SUITE_P(Cases, KelmRenderRefusal,
                         ::testing::Values(RenderRefusal{"MissingFile", "absent.fm", "cannot open absent.fm"},
                                           RenderRefusal{"DamagedFile", "damaged.fm", "cannot open damaged.fm"}),
                         CaseName());

TEST_F(KelmSession, RenderCommandWritesABookAsASite) {
    const KelmRun run = RunKelm({"render", "manual.book", "-o", "site"}, "", folder_.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(folder_.Read("site/index.html").find("<a href=\"chapter.html\""), std::string::npos);
    EXPECT_NE(folder_.Read("site/index.html").find("<a href=\"second.html\""), std::string::npos);
    EXPECT_NE(folder_.Read("site/chapter.html").find("<p data-tag=\"Para\" id=\"11\">First paragraph.</p>"),
              std::string::npos);
}

TEST_F(KelmSession, RenderCommandWritesSeveralDocumentsAndAReportAsASite) {
    const KelmRun run =
        RunKelm({"render", "chapter.fm", "second.fm", "-o", "site", "--report", "second.fm"}, "", folder_.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string index = folder_.Read("site/index.html");
    EXPECT_LT(index.find("chapter.html"), index.find("second.html")) << index;
    EXPECT_NE(index.find("<a href=\"second.html\">Validation report</a>"), std::string::npos) << index;
}

TEST_F(KelmSession, RenderCommandRefusesASiteItCannotWrite) {
    const KelmRun run = RunKelm({"render", "manual.book", "-o", "chapter.fm"}, "", folder_.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot make the folder chapter.fm"), std::string::npos) << run.err;
}

TEST_F(KelmSession, RenderSiteWritesTheOpenBookAndItsReport) {
    const KelmRun run = Run(
        "open manual.book as book\nopen chapter.fm as ch\nrender-site site book report ch\n"
        "expect file-contains site/index.html \"<a href=\\\"second.html\\\"\"\n"
        "expect file-contains site/chapter.html \"<nav class=\\\"site\\\"><a href=\\\"index.html\\\">Contents</a></nav>\"\n"
        "expect file-contains site/index.html \"<a href=\\\"chapter.html\\\">Validation report</a>\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The second chapter was not open, and is not now.
    EXPECT_EQ(run.err, "");
}

struct DeepFile : NamedCase {
    int levels;
    testsupport::Nesting kind;
};

class KelmDeepFile : public KelmSession, public ::testing::WithParamInterface<DeepFile> {};

// Depths that once overflowed the stack are refused with the limit.
TEST_P(KelmDeepFile, IsRefusedWithoutACrash) {
    folder_.Write("deep.fm", testsupport::Nested(GetParam().levels, GetParam().kind));
    const KelmRun run = RunKelm({"render", "deep.fm", "-o", "out.html"}, "", folder_.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("elements nest deeper than 2000 levels"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "out.html"));
}

INSTANTIATE_TEST_SUITE_P(Depths, KelmDeepFile,
                         ::testing::Values(DeepFile{"TenThousandSections", 10000, testsupport::Nesting::Blocks},
                                           DeepFile{"ThirteenThousandSections", 13000, testsupport::Nesting::Blocks},
                                           DeepFile{"TwentyThousandSections", 20000, testsupport::Nesting::Blocks},
                                           DeepFile{"TwentyThousandInlines", 20000, testsupport::Nesting::Inlines}),
                         CaseName());

TEST_F(KelmSession, BooksAreOpenedActivatedAndSaved) {
    const KelmRun run =
        Run("open chapter.fm as ch\nopen manual.book as book\nactivate book\nexpect active book\n"
            "save-as book copies/manual.book\nexpect file-contains copies/manual.book \"<component\"\n"
            "activate ch\nexpect active ch\nexpect active book\nexpect components book chapter.fm second.fm\n"
            "expect condition ch Hidden hidden\nexpect condition ch Draft shown\nexpect condition ch Final absent\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace testsupport
