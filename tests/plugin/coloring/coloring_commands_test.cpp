// The coloring commands against the real host library, with the plug-in's
// dialog resources loaded for the status window: what each command works on,
// its result codes and messages, books, uncoloring and selections.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "plugin/coloring/coloring_commands.h"
#include "plugin/coloring/coloring_engine.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/services/action_codes.h"
#include "plugin/services/status_window.h"
#include "plugin/startup/start_values.h"
#include "tests/support/coloring_fixture.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"

namespace {

using namespace testsupport;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using testsupport::Banner;

// 1 Chapter > 2 Para Product=Alpha "Hello " 3 Emph Product=Gamma "big" " world"
//           > 4 Para Product=Alpha with a red, struck-through "Earlier" and " markup"
//           > 5 Para "Untouched"
const char* const Chapter = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Emph" type="container" text="inline"><attribute name="Product" type="strings"/></element-def>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Para" id="2"><attribute name="Product"><value>Alpha</value></attribute>Hello <element tag="Emph" id="3"><attribute name="Product"><value>Gamma</value></attribute>big</element> world</element>
      <element tag="Para" id="4"><attribute name="Product"><value>Alpha</value></attribute><run color="Red" strikethrough="yes">Earlier</run> markup</element>
      <element tag="Para" id="5">Untouched</element>
    </element>
  </flow>
</document>
)";

const char* const Unstructured = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <flow name="A" main="yes"><p>Only plain text.</p></flow>
</document>
)";

const std::string Book = testsupport::BookText({"ch1.fm", "ch2.fm", "ch3.fm"});

const Look Earlier{"Red", 0, 0, 1, 0};  // the markup of paragraph 4 before any coloring
const Look ParaColored = Colored("Blue", UnderlineSingle);
const Look EmphColored = Colored("Green", UnderlineSingle);

class Commands : public ColoringTest {
protected:
    void SetUp() override {
        ColoringTest::SetUp();
        std::string error;
        ASSERT_TRUE(platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) << error;
        UseScheme({Rule("Blue", 3, 0, {{"Product", {"Alpha"}}}), Rule("Green", 0, 0, {{"Product", {"Gamma"}}})});
        for (const char* name : {"ch1.fm", "ch2.fm", "ch3.fm"}) testsupport::WriteFile(Path(name), Chapter);
        testsupport::WriteFile(Path("manual.book"), Book);
    }
    void TearDown() override {
        EXPECT_EQ(StatusDialog, 0u);
        EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
        ColoringTest::TearDown();
    }
    // Whether the chapter shows the scheme's coloring, or is as it was read.
    bool IsColored(ObjectId doc) const {
        return LookOf(doc, 2) == ParaColored && LookOf(doc, 3) == EmphColored && LookOf(doc, 4) == ParaColored &&
               LookOf(doc, 5) == Plain;
    }
    bool IsAsRead(ObjectId doc) const {
        return LookOf(doc, 2) == Plain && LookOf(doc, 3) == Plain && LookOf(doc, 4) == Earlier;
    }
    static std::vector<std::string> Alerts(const std::vector<std::string>& texts) {
        std::vector<std::string> alerts;
        for (const std::string& text : texts) alerts.push_back(Banner + text);
        return alerts;
    }
    // The resource names of the dialogs shown so far, in order.
    static std::vector<std::string> DialogsShown() {
        const std::string shown = "dialog shown: ";
        std::vector<std::string> names;
        for (const std::string& line : platform::Transcript())
            if (line.rfind(shown, 0) == 0) names.push_back(line.substr(shown.size(), line.find(' ', shown.size()) - shown.size()));
        return names;
    }
    static bool StatusShown() {
        const std::vector<std::string> names = DialogsShown();
        return std::find(names.begin(), names.end(), "cv_Dialog_Status") != names.end();
    }
};

// --- What a command works on ---------------------------------------------------

struct BookActiveCase : testsupport::NamedCase {
    int action;
};

class DocumentActionWhileABookIsActive : public Commands, public ::testing::WithParamInterface<BookActiveCase> {};

TEST_P(DocumentActionWhileABookIsActive, DoesNothing) {
    OpenInFolder("manual.book");
    const ObjectId ch1 = OpenInFolder("ch1.fm");
    EXPECT_EQ(RunColoringCommand(0, GetParam().action, SchemeQuestion::AskFirst, Progress::Shown, Messages::Shown), ColoringNothingDone);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_FALSE(StatusShown());
    EXPECT_TRUE(IsAsRead(ch1));
}

INSTANTIATE_TEST_SUITE_P(Actions, DocumentActionWhileABookIsActive,
                         ::testing::Values(BookActiveCase{"ColorDocument", ActColorDoc},
                                           BookActiveCase{"UncolorDocument", ActUncolorDoc}), testsupport::CaseName());

struct NothingOpenCase : testsupport::NamedCase {
    int action;
    bool documentOpen;  // a document, but no book, is open
};

class WithoutAFileToWorkOn : public Commands, public ::testing::WithParamInterface<NothingOpenCase> {};

// Told even with messages off; a book action with only a document open has
// no book to color and must not end as a completed book.
TEST_P(WithoutAFileToWorkOn, TellsSoWhateverTheMessagesSwitchSays) {
    const NothingOpenCase& c = GetParam();
    const ObjectId doc = c.documentOpen ? OpenInFolder("ch1.fm") : 0;
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, c.action, SchemeQuestion::AskFirst, Progress::Shown, Messages::Hidden), ColoringNoActiveFile);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(Banner + "No active book or document. Cannot color."));
    EXPECT_FALSE(StatusShown());
    if (doc != 0) {
        EXPECT_TRUE(IsAsRead(doc));
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, WithoutAFileToWorkOn,
                         ::testing::Values(NothingOpenCase{"Selection", ActColorSelection, false},
                                           NothingOpenCase{"Document", ActColorDoc, false},
                                           NothingOpenCase{"Book", ActColorBook, false},
                                           NothingOpenCase{"UncolorDocument", ActUncolorDoc, false},
                                           NothingOpenCase{"UncolorBook", ActUncolorBook, false},
                                           NothingOpenCase{"BookWithOnlyADocument", ActColorBook, true},
                                           NothingOpenCase{"UncolorBookWithOnlyADocument", ActUncolorBook, true}), testsupport::CaseName());

TEST_F(Commands, ASelectionNeedsADocumentNotOnlyABook) {
    OpenInFolder("manual.book");
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, ActColorSelection, SchemeQuestion::AskFirst, Progress::Shown, Messages::Shown), ColoringNoActiveFile);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(Banner + "No active document. Cannot color."));
    EXPECT_THAT(platform::Transcript(), Contains("dialog closed: cv_Dialog_Status 1224"));
}

TEST_F(Commands, ASelectionNeedsASelectedElementOrAnInsertionPoint) {
    const ObjectId doc = OpenInFolder("ch1.fm");
    F_ApiDeselectAll(doc);
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, ActColorSelection, SchemeQuestion::AskFirst, Progress::Shown, Messages::Shown), ColoringNoSelection);
    EXPECT_THAT(platform::AlertsShown(),
                ElementsAre(Banner + "No element selection or insertion point. Cannot color."));
    EXPECT_THAT(platform::Transcript(), Contains("dialog closed: cv_Dialog_Status 1224"));
    EXPECT_TRUE(IsAsRead(doc));
}

struct NoSchemeCase : testsupport::NamedCase {
    int action;
    Messages messages;
};

class WithoutAnActiveScheme : public Commands, public ::testing::WithParamInterface<NoSchemeCase> {};

// Uncoloring from the menu runs without messages and so ends silently.
TEST_P(WithoutAnActiveScheme, EndsWith104BeforeAnythingChanges) {
    const NoSchemeCase& c = GetParam();
    const ObjectId doc = OpenInFolder("ch1.fm");
    ActiveColoringSchemeName = "<None>";
    if (c.messages == Messages::Shown) platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, c.action, SchemeQuestion::Skip, Progress::Shown, c.messages), ColoringNoActiveScheme);
    if (c.messages == Messages::Shown) {
        EXPECT_THAT(platform::AlertsShown(), ElementsAre(Banner + "Cannot color - no active coloring scheme."));
    } else {
        EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    }
    EXPECT_FALSE(StatusShown());
    EXPECT_TRUE(IsAsRead(doc));
}

INSTANTIATE_TEST_SUITE_P(Actions, WithoutAnActiveScheme,
                         ::testing::Values(NoSchemeCase{"ColorDocument", ActColorDoc, Messages::Shown},
                                           NoSchemeCase{"ColorSelection", ActColorSelection, Messages::Shown},
                                           NoSchemeCase{"UncolorDocument", ActUncolorDoc, Messages::Hidden}), testsupport::CaseName());

TEST_F(Commands, ADocumentWithoutStructureEndsWith105AndItsMessage) {
    OpenText("plain.fm", Unstructured);
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, ActColorDoc, SchemeQuestion::Skip, Progress::Shown, Messages::Shown), ColoringNoStructure);
    EXPECT_THAT(platform::AlertsShown(),
                ElementsAre(Banner + "No structure found in the main flow. Cannot apply color."));
}

TEST_F(Commands, NoToTheMissingColorsEndsWith108AndTheCancelMessage) {
    const ObjectId doc = OpenInFolder("ch1.fm");
    UseScheme({Rule("Teal", 3, 0, {{"Product", {"Alpha"}}})});
    platform::QueueAlertAnswer(false);
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, ActColorDoc, SchemeQuestion::Skip, Progress::Shown, Messages::Shown), ColoringCancelled);
    const auto& alerts = platform::AlertsShown();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_THAT(alerts[0], ::testing::HasSubstr("...is missing the following color definitions:\n\nTeal\n\n"));
    EXPECT_EQ(alerts[1], Banner + "Coloring action cancelled by user.");
    EXPECT_TRUE(IsAsRead(doc));
}

TEST_F(Commands, AnEscConfirmedDuringTheWalkEndsWith108AndTheCancelMessage) {
    const ObjectId doc = OpenText("long.fm", LongChapter(129));
    platform::QueueEscPress(1);
    platform::QueueAlertAnswer(true);
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, ActColorDoc, SchemeQuestion::Skip, Progress::Shown, Messages::Shown), ColoringCancelled);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre("Are you sure you want to cancel this operation?",
                                                     Banner + "Coloring action cancelled by user."));
    EXPECT_EQ(LookOf(doc, 2), ParaColored);  // what was colored stays colored
    EXPECT_EQ(LookOf(doc, 130), Plain);
}

// --- Documents -------------------------------------------------------------------

struct StatusCase : testsupport::NamedCase {
    int action;
    const char* title;
    const char* lastLine;
};

class StatusWindowOfTheCommand : public Commands, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusWindowOfTheCommand, IsTitledForTheActionAndClosedAtTheEnd) {
    const StatusCase& c = GetParam();
    OpenInFolder("ch1.fm");
    EXPECT_EQ(RunColoringCommand(0, c.action, SchemeQuestion::Skip, Progress::Shown, Messages::Hidden), ColoringDone);
    const auto& lines = platform::Transcript();
    EXPECT_THAT(lines, Contains(std::string("dialog shown: cv_Dialog_Status 1224 modeless: ") + c.title));
    EXPECT_THAT(lines, Contains("status line 2: Please wait..."));
    EXPECT_THAT(lines, Contains(std::string("status line 4: ") + c.lastLine));
    EXPECT_THAT(lines, Contains("dialog closed: cv_Dialog_Status 1224"));
}

INSTANTIATE_TEST_SUITE_P(
    Actions, StatusWindowOfTheCommand,
    ::testing::Values(StatusCase{"Document", ActColorDoc, "Coloring Document...", "Press Esc to cancel"},
                      StatusCase{"Uncolor", ActUncolorDoc, "Uncoloring Document...", ""}), testsupport::CaseName());

TEST_F(Commands, TheStatusWindowShowsTheEndOfALongDocumentTitle) {
    const std::string name = std::string(40, 'a') + "-the-last-fifty-characters-of-the-file-name.fm";
    OpenText(name, Chapter);
    EXPECT_EQ(RunColoringCommand(0, ActColorDoc, SchemeQuestion::Skip, Progress::Shown, Messages::Hidden), ColoringDone);
    EXPECT_THAT(platform::Transcript(), Contains("status line 1: Please wait. Currently processing:"));
    EXPECT_THAT(platform::Transcript(), Contains("status line 2: ..." + name.substr(name.size() - 50)));
}

TEST_F(Commands, ColoringADocumentWithoutTheDialogStartsAtOnce) {
    const ObjectId doc = OpenInFolder("ch1.fm");
    AskSchemeBeforeColoring = 0;
    EXPECT_EQ(RunColoringCommand(0, ActColorDoc, SchemeQuestion::AskFirst, Progress::Shown, Messages::Shown), ColoringDone);
    EXPECT_TRUE(IsColored(doc));
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_THAT(DialogsShown(), ElementsAre("cv_Dialog_Status"));
}

// A named document is colored even while a book is active.
TEST_F(Commands, ANamedDocumentIsColoredWhateverIsActive) {
    OpenInFolder("manual.book");
    const ObjectId ch1 = OpenInFolder("ch1.fm");
    const ObjectId ch2 = OpenInFolder("ch2.fm");
    EXPECT_EQ(RunColoringCommand(ch1, ActColorDoc, SchemeQuestion::Skip, Progress::Shown, Messages::Hidden), ColoringDone);
    EXPECT_TRUE(IsColored(ch1));
    EXPECT_TRUE(IsAsRead(ch2));
}

TEST_F(Commands, UncoloringADocumentRemovesEveryOverride) {
    const ObjectId doc = OpenInFolder("ch1.fm");
    ASSERT_EQ(RunColoringCommand(0, ActColorDoc, SchemeQuestion::Skip, Progress::Shown, Messages::Hidden), ColoringDone);
    ASSERT_TRUE(IsColored(doc));
    EXPECT_EQ(RunColoringCommand(0, ActUncolorDoc, SchemeQuestion::Skip, Progress::Shown, Messages::Hidden), ColoringDone);
    for (int uniqueId : {2, 3, 4, 5}) EXPECT_EQ(LookOf(doc, uniqueId), Plain) << uniqueId;
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

// --- The set-active-scheme dialog before coloring ----------------------------------

struct DialogCase : testsupport::NamedCase {
    int action;
    const char* title;
};

class SchemeDialogFirst : public Commands, public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override {
        Commands::SetUp();
        std::filesystem::copy_file(KELM_SOURCE_DIR "/examples/master/KELM_MainSettings.fm", Path("local.fm"));
        LocalCopyPath = Path("local.fm");
    }
};

// The dialog's buttons act in the loaded plug-in, so only closing it is
// seen here; confirming it is a case of the end-to-end tests.
TEST_P(SchemeDialogFirst, ClosedEndsWithNothingDone) {
    const DialogCase& c = GetParam();
    OpenInFolder("manual.book");
    const ObjectId ch1 = OpenInFolder("ch1.fm");
    const ObjectId named = c.action == ActColorBook ? platform::FindOpenFile(Path("manual.book")) : ch1;
    platform::DialogAction close;
    close.kind = platform::DialogAction::Close;
    close.dialogName = "cv_Dialog_2DDown_wChkBox";
    platform::QueueDialogAction(close);
    EXPECT_EQ(RunColoringCommand(named, c.action, SchemeQuestion::AskFirst, Progress::Shown, Messages::Shown), ColoringNothingDone);
    EXPECT_THAT(DialogsShown(), ElementsAre("cv_Dialog_2DDown_wChkBox"));
    EXPECT_THAT(platform::Transcript(), Contains(::testing::EndsWith(std::string(" modal: ") + c.title)));
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_EQ(ActiveColoringSchemeName, "Test scheme");
    EXPECT_TRUE(IsAsRead(ch1));
}

INSTANTIATE_TEST_SUITE_P(Actions, SchemeDialogFirst,
                         ::testing::Values(DialogCase{"Document", ActColorDoc, "Color Document"},
                                           DialogCase{"Book", ActColorBook, "Color Book"}), testsupport::CaseName());

TEST_F(Commands, WithoutAMainSettingsDocumentTheDialogEndsTheCommand) {
    const std::string savedLocalCopy = LocalCopyPath;
    LocalCopyPath = Path("nowhere.fm");
    const ObjectId doc = OpenInFolder("ch1.fm");
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, ActColorDoc, SchemeQuestion::AskFirst, Progress::Shown, Messages::Shown), ColoringNothingDone);
    LocalCopyPath = savedLocalCopy;
    ASSERT_EQ(platform::AlertsShown().size(), 1u);
    EXPECT_THAT(platform::AlertsShown()[0], ::testing::HasSubstr("Could not open the main settings document."));
    EXPECT_FALSE(StatusShown());
    EXPECT_TRUE(IsAsRead(doc));
}

// --- Selections ------------------------------------------------------------------

TEST_F(Commands, AnInsertionPointColorsItsParagraphAndDescendantsAndStaysWhereItWas) {
    const ObjectId doc = OpenInFolder("ch1.fm");
    const TextLoc point = At(doc, 2, 3);
    F_ApiSetTextRange(doc, doc, DocTextSelection, TextRange{point, point});
    EXPECT_EQ(RunColoringCommand(0, ActColorSelection, SchemeQuestion::AskFirst, Progress::Shown, Messages::Shown), ColoringDone);
    EXPECT_EQ(LookOf(doc, 2), ParaColored);
    EXPECT_EQ(LookOf(doc, 3), EmphColored);
    EXPECT_EQ(LookOf(doc, 4), Earlier);
    const TextRange after = F_ApiGetTextRange(doc, doc, DocTextSelection);
    EXPECT_EQ(after.begin.object, point.object);
    EXPECT_EQ(after.begin.offset, 3);
    EXPECT_EQ(after.end.object, point.object);
    EXPECT_EQ(after.end.offset, 3);
    EXPECT_THAT(platform::Transcript(), Contains("dialog shown: cv_Dialog_Status 1224 modeless: Coloring Selection..."));
}

TEST_F(Commands, ASelectedElementLosesItsEarlierFormattingBeforeItIsColored) {
    const ObjectId doc = OpenInFolder("ch1.fm");
    F_ApiSetElementRange(doc, doc, DocElementSelection,
                         ElementRange{{El(doc, 1), El(doc, 4), 0}, {El(doc, 1), El(doc, 5), 0}});
    EXPECT_EQ(RunColoringCommand(0, ActColorSelection, SchemeQuestion::AskFirst, Progress::Shown, Messages::Shown), ColoringDone);
    EXPECT_EQ(LookOf(doc, 4), ParaColored);
    EXPECT_EQ(LookOf(doc, 2), Plain);
    EXPECT_EQ(LookOf(doc, 5), Plain);
}

// --- Books ----------------------------------------------------------------------------

TEST_F(Commands, ABookWithEveryChapterOpenIsColoredAndTold) {
    const ObjectId book = OpenInFolder("manual.book");
    const ObjectId chapters[] = {OpenInFolder("ch1.fm"), OpenInFolder("ch2.fm"), OpenInFolder("ch3.fm")};
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, ActColorBook, SchemeQuestion::Skip, Progress::Shown, Messages::Shown), ColoringDone);
    for (ObjectId chapter : chapters) EXPECT_TRUE(IsColored(chapter));
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(Banner + "Book coloring complete."));
    EXPECT_EQ(F_ApiGetId(0, 0, SessActiveBook), book);
    EXPECT_THAT(platform::Transcript(), Contains("dialog shown: cv_Dialog_Status 1224 modeless: Coloring Book..."));
}

struct ClosedChapterCase : testsupport::NamedCase {
    bool goOn;
    int result;
    const char* lastMessage;
};

class ABookWithAClosedChapter : public Commands, public ::testing::WithParamInterface<ClosedChapterCase> {};

TEST_P(ABookWithAClosedChapter, AsksFirstAndColorsOnlyTheOpenOnes) {
    const ClosedChapterCase& c = GetParam();
    OpenInFolder("manual.book");
    const ObjectId ch1 = OpenInFolder("ch1.fm");
    const ObjectId ch3 = OpenInFolder("ch3.fm");
    platform::QueueAlertAnswer(c.goOn);
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, ActColorBook, SchemeQuestion::Skip, Progress::Shown, Messages::Shown), c.result);
    EXPECT_THAT(platform::AlertsShown(),
                ElementsAre(Banner + "One or more book components are not open. These files will not be processed.  "
                                     "Do you want to continue?",
                            Banner + c.lastMessage));
    EXPECT_EQ(IsColored(ch1), c.goOn);
    EXPECT_EQ(IsColored(ch3), c.goOn);
    EXPECT_EQ(IsAsRead(ch1), !c.goOn);
    EXPECT_EQ(IsAsRead(ch3), !c.goOn);
    EXPECT_EQ(platform::FindOpenFile(Path("ch2.fm")), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ABookWithAClosedChapter,
    ::testing::Values(ClosedChapterCase{"Yes", true, ColoringDone, "Book coloring complete."},
                      ClosedChapterCase{"No", false, ColoringCancelled, "Coloring action cancelled by user."}), testsupport::CaseName());

// As the inter-client call asks: no question about the closed chapter, no completion message.
TEST_F(Commands, ANamedBookWithoutMessagesAsksAndTellsNothing) {
    const ObjectId book = OpenInFolder("manual.book");
    const ObjectId ch1 = OpenInFolder("ch1.fm");
    EXPECT_EQ(RunColoringCommand(book, ActColorBook, SchemeQuestion::Skip, Progress::Shown, Messages::Hidden), ColoringDone);
    EXPECT_TRUE(IsColored(ch1));
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

struct BetweenChaptersCase : testsupport::NamedCase {
    int pollWithEsc;
    int coloredChapters;
};

class EscBetweenChapters : public Commands, public ::testing::WithParamInterface<BetweenChaptersCase> {};

// A confirmed cancel stops the pass at once; the book is left partly colored,
// so the command says it was cancelled, not complete.
TEST_P(EscBetweenChapters, StopsThePassAndIsReportedAsCancelled) {
    const BetweenChaptersCase& c = GetParam();
    OpenInFolder("manual.book");
    const ObjectId chapters[] = {OpenInFolder("ch1.fm"), OpenInFolder("ch2.fm"), OpenInFolder("ch3.fm")};
    platform::QueueEscPress(c.pollWithEsc);
    platform::QueueAlertAnswer(true);
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, ActColorBook, SchemeQuestion::Skip, Progress::Shown, Messages::Shown), ColoringCancelled);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre("Are you sure you want to cancel this operation?",
                                                     Banner + "Coloring action cancelled by user."));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(IsColored(chapters[i]), i < c.coloredChapters) << i;
}

INSTANTIATE_TEST_SUITE_P(Polls, EscBetweenChapters,
                         ::testing::Values(BetweenChaptersCase{"AfterTheFirst", 1, 1},
                                           BetweenChaptersCase{"AfterTheSecond", 2, 2}), testsupport::CaseName());

// The pass goes on past a chapter without structure and ends with the last chapter's result.
TEST_F(Commands, AChapterWithoutStructureDoesNotStopTheBookPass) {
    testsupport::WriteFile(Path("ch1.fm"), Unstructured);
    OpenInFolder("manual.book");
    OpenInFolder("ch1.fm");
    const ObjectId ch2 = OpenInFolder("ch2.fm");
    const ObjectId ch3 = OpenInFolder("ch3.fm");
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(RunColoringCommand(0, ActColorBook, SchemeQuestion::Skip, Progress::Shown, Messages::Shown), ColoringDone);
    EXPECT_TRUE(IsColored(ch2));
    EXPECT_TRUE(IsColored(ch3));
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(Banner + "Book coloring complete."));
}

TEST_F(Commands, UncoloringABookUncolorsEveryOpenChapterSilently) {
    OpenInFolder("manual.book");
    const ObjectId ch1 = OpenInFolder("ch1.fm");
    const ObjectId ch2 = OpenInFolder("ch2.fm");
    ASSERT_EQ(RunColoringCommand(0, ActColorBook, SchemeQuestion::Skip, Progress::Shown, Messages::Hidden), ColoringDone);
    ASSERT_TRUE(IsColored(ch1));
    EXPECT_EQ(RunColoringCommand(0, ActUncolorBook, SchemeQuestion::Skip, Progress::Shown, Messages::Hidden), ColoringDone);
    for (ObjectId chapter : {ch1, ch2})
        for (int uniqueId : {2, 3, 4, 5}) EXPECT_EQ(LookOf(chapter, uniqueId), Plain) << uniqueId;
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_THAT(platform::Transcript(), Contains("dialog shown: cv_Dialog_Status 1224 modeless: Uncoloring Book..."));
}

TEST_F(Commands, ColorBookWithoutOpenChaptersIsDoneAndChangesNothing) {
    const ObjectId book = OpenInFolder("manual.book");
    EXPECT_EQ(ColorBook(book, Messages::Shown, ActColorBook), ColoringDone);
    EXPECT_EQ(CancelFlag, 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

}  // namespace
