// The whole filter run against the real host library, for documents and
// books and both filter types: its results, its messages, the chapters it
// lists, and that a duplicate-file run never changes an original file and
// never leaves the removal mark in the user's book, whether it finishes, is
// cancelled or fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/filtering/book_transport.h"
#include "plugin/filtering/filter_run.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/action_codes.h"
#include "plugin/settings/open_save_variants.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testsupport::Banner;

// A chapter: a root Chapter with that Product, then paragraphs, each Alpha
// (kept) or Beta (filtered out), numbered from 2; with a doomed cell, last a
// table whose one cell is filtered out, which the duplicate-file filter
// cannot delete.
std::string ChapterText(const std::string& rootProduct, const std::vector<std::string>& paragraphs,
                        bool doomedCell = false) {
    auto product = [](const std::string& value) {
        return value.empty() ? std::string() : R"(<attribute name="Product"><value>)" + value + "</value></attribute>";
    };
    std::string body;
    int id = 2;
    for (const std::string& value : paragraphs) {
        body += R"(<element tag="Para" id=")" + std::to_string(id++) + R"(">)" + product(value) + value + "</element>";
    }
    if (doomedCell) {
        body += R"(<element tag="Table" id="900"><element tag="Body" id="901"><element tag="Row" id="902">)" +
                product("Alpha") + R"(<element tag="Cell" id="903">)" + product("Beta") +
                R"(<element tag="Para" id="904">cell</element></element></element></element></element>)";
    }
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Table" type="table"/>
    <element-def tag="Body" type="body"/>
    <element-def tag="Row" type="row"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Cell" type="cell"><attribute name="Product" type="strings"/></element-def>
  </catalog>
  <flow name="A" main="yes"><element tag="Chapter" id="1">)" +
           product(rootProduct) + body + R"(</element></flow>
</document>
)";
}

// Enough paragraphs that the walk checks for Esc.
std::vector<std::string> ManyParagraphs() {
    std::vector<std::string> values(120, "Alpha");
    values[1] = "Beta";
    return values;
}

const std::string BookText = R"(<?xml version="1.0" encoding="UTF-8"?>
<book version="1">
  <component path="One.fm" />
  <component path="Two.fm" />
  <component path="Three.fm" />
</book>
)";

const std::string CancelQuestion = "Are you sure you want to cancel this operation?";

std::string Message(const std::string& text) {
    return Banner + text;
}

const std::string FilterComplete = Message("Filter complete.");
const std::string BookPassStopped = Message(
    "The book filter was cancelled or aborted for some reason. It is highly recommended that you close all files "
    "without saving changes and reopen them before proceeding, particularly if you were doing a \"duplicate "
    "file\" filter.");
const std::string NewBookNote = Message(
    "Note that the book currently open is the new, filtered book. Your original,  unaltered book and its files "
    "have been closed. The new files have not been saved.");

class FilterRun : public testsupport::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        FilterOptions = SchemeOptions{};
        FilterEntries = {{"Product", {{"Alpha", "<no value>"}}}};
        FilterState.SaveFirst = 0;
        FilterState.RemoveColoring = 0;
        // The plug-in's resources, for the status window.
        std::string error;
        ASSERT_TRUE(platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) << error;
        alertsBefore_ = platform::AlertsShown().size();
    }
    void TearDown() override {
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
        PluginTest::TearDown();
    }

    // Writes the files and saves each once through the host, so that a save
    // without changes gives the same bytes; then notes every file.
    void WriteFiles(const std::map<std::string, std::string>& files) {
        for (const auto& [name, text] : files) {
            const ObjectId file = OpenText(name, text);
            ASSERT_NE(F_ApiSimpleSave(file, "", 0), 0u) << name;
        }
        platform::CloseAllFiles();
        originals_ = FilesIn(folder_);
    }
    void WriteBook(const std::string& oneRoot, const std::string& twoRoot, const std::string& threeRoot,
                   const std::vector<std::string>& oneParagraphs = {"Alpha", "Beta"}) {
        WriteFiles({{"Manual.book", BookText},
                    {"One.fm", ChapterText(oneRoot, oneParagraphs)},
                    {"Two.fm", ChapterText(twoRoot, {"Alpha"})},
                    {"Three.fm", ChapterText(threeRoot, {"Beta"})}});
        book_ = OpenInFolder("Manual.book");
        for (const char* name : {"One.fm", "Two.fm", "Three.fm"}) OpenInFolder(name);
        F_ApiSetId(0, 0, SessActiveBook, book_);
    }
    static std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[std::filesystem::relative(entry.path(), folder).string()] = testsupport::ReadFile(entry.path());
        return files;
    }
    // The files outside the output folder: exactly those written at the start.
    std::map<std::string, std::string> Originals() const {
        std::map<std::string, std::string> files = FilesIn(folder_);
        std::erase_if(files, [](const auto& file) { return file.first.rfind("out/", 0) == 0; });
        return files;
    }
    // The user's book, saved again as it is open, still holds no mark.
    void ExpectBookSavesUnmarked() {
        const ObjectId book = platform::FindOpenFile(Path("Manual.book"));
        ASSERT_NE(book, 0u);
        ASSERT_NE(SaveDocumentInPlace(book), 0u);
        EXPECT_EQ(Originals(), originals_);
    }
    void UseBookRun(int filterType, const std::string& outputFolder) {
        FilterState.FilterMode = ActFilterBook;
        FilterState.FilterType = filterType;
        FilterState.OutputFolder = outputFolder;
        FilterState.FileToFilter = book_;
    }
    void UseDocumentRun(int filterType, ObjectId doc) {
        FilterState.FilterMode = ActFilterDoc;
        FilterState.FilterType = filterType;
        FilterState.FileToFilter = doc;
    }
    // Esc before that check for it from now, and Yes to the cancel question.
    static void PressEscAndConfirm(int checks) {
        platform::QueueEscPress(checks);
        platform::QueueAlertAnswer(true);
    }
    static void Answer(int alerts) {
        for (int i = 0; i < alerts; ++i) platform::QueueAlertAnswer(true);
    }
    std::vector<std::string> NewAlerts() const {
        const std::vector<std::string>& all = platform::AlertsShown();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(alertsBefore_), all.end());
    }
    static std::vector<std::string> ComponentNames(ObjectId book) {
        std::vector<std::string> names;
        for (ObjectId c = F_ApiGetId(book, book, BookFirstComponent); c; c = F_ApiGetId(book, c, ComponentNext))
            names.push_back(std::filesystem::path(F_ApiGetString(book, c, PropName)).filename().string());
        return names;
    }
    // The tags and texts left under the root of the main flow.
    static std::vector<std::string> Paragraphs(ObjectId doc) {
        std::vector<std::string> texts;
        for (ObjectId child : testsupport::MainFlowRootChildren(doc)) {
            texts.push_back(F_ApiGetString(doc, F_ApiGetId(doc, child, ElemDefinition), PropName));
        }
        return texts;
    }
    std::string Out(const std::string& name) const { return Path("out/" + name); }

    ObjectId book_ = 0;
    std::map<std::string, std::string> originals_;
    std::size_t alertsBefore_ = 0;
};

// --- Book runs, duplicate file ------------------------------------------------------------

struct SaveFirstCase : testsupport::NamedCase {
    int saveFirst;
};
const SaveFirstCase SaveFirstCases[] = {{{"SaveFirstOff"}, 0}, {{"SaveFirstOn"}, 1}};

class DuplicateBookRun : public FilterRun, public ::testing::WithParamInterface<SaveFirstCase> {};

TEST_P(DuplicateBookRun, ListsBothDroppedChaptersAndLeavesEveryOriginalAsItWas) {
    WriteBook("Alpha", "Beta", "Beta");
    std::filesystem::create_directories(folder_ / "out");
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    FilterState.SaveFirst = GetParam().saveFirst;
    Answer(3);
    const int result = RunFilter(Messages::Shown);
    const ObjectId newBook = platform::FindOpenFile(Out("Manual.book"));
    ASSERT_NE(newBook, 0u);
    EXPECT_EQ(result, static_cast<int>(newBook));
    EXPECT_EQ(FilterState.FileToFilter, newBook);
    EXPECT_EQ(CancelFlag, 0);
    EXPECT_THAT(NewAlerts(),
                ElementsAre(Message("NOTE:  Due to attributes at the highest-level  element(s), the following file(s) "
                                    "were removed from the new, filtered book:\n\n  - Two.fm\n  - Three.fm\n\n\n  If "
                                    "this seems incorrect, check your attribute settings on the HLE(s)."),
                            NewBookNote, FilterComplete));
    EXPECT_EQ(RemovedFilesList, "  - Two.fm\n  - Three.fm\n");
    EXPECT_THAT(ComponentNames(newBook), ElementsAre("One.fm"));
    const ObjectId one = platform::FindOpenFile(Out("One.fm"));
    ASSERT_NE(one, 0u);
    EXPECT_THAT(Paragraphs(one), ElementsAre("Para"));  // the Beta paragraph went
    EXPECT_EQ(platform::FindOpenFile(Path("Manual.book")), 0u);
    EXPECT_EQ(Originals(), originals_);
}

TEST_P(DuplicateBookRun, ThatIsCancelledDuringTheTransportChangesNoOriginal) {
    WriteBook("Alpha", "Beta", "Alpha");
    std::filesystem::create_directories(folder_ / "out");
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    FilterState.SaveFirst = GetParam().saveFirst;
    PressEscAndConfirm(5);  // three chapters checked before, then the transport's second
    Answer(2);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunStopped);
    EXPECT_EQ(CancelFlag, 1);
    const std::vector<std::string> alerts = NewAlerts();
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0], CancelQuestion);
    EXPECT_THAT(alerts[1], HasSubstr("You have chosen to cancel the book filter during the process of transporting"));
    EXPECT_EQ(alerts[2], BookPassStopped);
    EXPECT_EQ(Originals(), originals_);
    ExpectBookSavesUnmarked();
}

TEST_P(DuplicateBookRun, CancelledInTheBookPassGivesTheNewBookWithCancelFlagOn) {
    WriteBook("Alpha", "Alpha", "Alpha", ManyParagraphs());
    std::filesystem::create_directories(folder_ / "out");
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    FilterState.SaveFirst = GetParam().saveFirst;
    // Three chapter checks before the transport, six in it; the tenth is the
    // first chapter's walk.
    PressEscAndConfirm(10);
    Answer(1);
    const int result = RunFilter(Messages::Shown);
    const ObjectId newBook = platform::FindOpenFile(Out("Manual.book"));
    ASSERT_NE(newBook, 0u);
    EXPECT_EQ(result, static_cast<int>(newBook));
    EXPECT_EQ(CancelFlag, 1);
    EXPECT_THAT(NewAlerts(), ElementsAre(CancelQuestion, BookPassStopped));
    EXPECT_EQ(Originals(), originals_);
}

INSTANTIATE_TEST_SUITE_P(Runs, DuplicateBookRun, ::testing::ValuesIn(SaveFirstCases), testsupport::CaseName{});

std::string Uppercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The book's own folder named another way than the book's path names it.
enum class OtherName { LetterCase, Link, Dots };
struct OwnFolderCase : testsupport::NamedCase {
    OtherName way;
};
const OwnFolderCase OwnFolderCases[] = {
    {{"InAnotherLetterCase"}, OtherName::LetterCase},
    {{"ThroughALink"}, OtherName::Link},
    {{"ThroughDots"}, OtherName::Dots},
};

class OwnFolderRun : public FilterRun, public ::testing::WithParamInterface<OwnFolderCase> {
  protected:
    std::string OwnFolder(OtherName name) const {
        std::filesystem::create_directories(Path("out"));
        switch (name) {
            case OtherName::LetterCase: return Uppercase(Path(""));
            case OtherName::Link: std::filesystem::create_directory_symlink(Path(""), Path("out/link")); return Path("out/link/");
            case OtherName::Dots: return Path("out/../");
        }
        return "";
    }
};

TEST_P(OwnFolderRun, IsRefusedWith107AndChangesNoOriginal) {
    WriteBook("Alpha", "Beta", "Alpha");
    UseBookRun(FilterTypeDuplicateFile, OwnFolder(GetParam().way));
    Answer(1);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunSameFolder);
    EXPECT_EQ(CancelFlag, 1);
    EXPECT_THAT(NewAlerts(), ElementsAre(Message(
                                 "The path specified to receive the duplicated book is the same as the original book. "
                                 "The filter must abort, because the filter would otherwise overwrite your original "
                                 "files with the filtered files.")));
    EXPECT_EQ(Originals(), originals_);
    // Two.fm was marked before the refusal; the mark is gone again.
    ExpectBookSavesUnmarked();
}
INSTANTIATE_TEST_SUITE_P(Names, OwnFolderRun, ::testing::ValuesIn(OwnFolderCases), testsupport::CaseName{});

TEST_F(FilterRun, AMissingOutputFolderFailsWith106AndWritesNothing) {
    WriteBook("Alpha", "Beta", "Alpha");
    UseBookRun(FilterTypeDuplicateFile, Path("missing/"));
    Answer(2);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunNoCopy);
    EXPECT_EQ(CancelFlag, 1);
    const std::vector<std::string> alerts = NewAlerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_THAT(alerts[0], HasSubstr("A critical, unknown error occurred while transporting the book"));
    EXPECT_EQ(alerts[1], BookPassStopped);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
    EXPECT_EQ(Originals(), originals_);
    ExpectBookSavesUnmarked();
}

TEST_F(FilterRun, ANonInteractiveBookRunTellsNothingButTheResult) {
    WriteBook("Alpha", "Beta", "Alpha");
    UseBookRun(FilterTypeDuplicateFile, Path("missing/"));
    EXPECT_EQ(RunFilter(Messages::Hidden), FilterRunNoCopy);
    EXPECT_THAT(NewAlerts(), IsEmpty());
    EXPECT_EQ(Originals(), originals_);
}

TEST_F(FilterRun, ABookRunStopsAtAClosedChapter) {
    WriteBook("Alpha", "Beta", "Alpha");
    F_ApiClose(platform::FindOpenFile(Path("Three.fm")), 1);
    UseBookRun(FilterTypeDuplicateFile, Path(""));
    Answer(1);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunStopped);
    EXPECT_EQ(CancelFlag, 1);
    const std::vector<std::string> alerts = NewAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_THAT(alerts[0], HasSubstr("A critical error occurred while saving a book chapter file."));
    ExpectBookSavesUnmarked();
}

// --- Book runs, source file ---------------------------------------------------------------

TEST_F(FilterRun, ASourceFileBookRunHidesAChapterWhoseRootGoesAndListsIt) {
    WriteBook("Alpha", "Beta", "Alpha");
    UseBookRun(FilterTypeSourceFile, "<none>");
    Answer(2);
    EXPECT_EQ(RunFilter(Messages::Shown), static_cast<int>(book_));
    EXPECT_EQ(CancelFlag, 0);
    EXPECT_THAT(NewAlerts(),
                ElementsAre(Message("NOTE:  Due to attributes at the highest-level  element(s), the content from the "
                                    "following file(s) was completely hidden:\n\n  - Two.fm\n\n\n  Because you "
                                    "performed a \"source file\" filter, the files were not removed from the book.  "
                                    "Therefore, you will have blank pages left over.\n\n  If this seems incorrect, "
                                    "check your attribute settings on the HLE(s)."),
                            FilterComplete));
    EXPECT_THAT(ComponentNames(book_), ElementsAre("One.fm", "Two.fm", "Three.fm"));
    const ObjectId two = platform::FindOpenFile(Path("Two.fm"));
    const ObjectId hidden = F_ApiGetNamedObject(two, KindConditionFormat, "Hidden");
    ASSERT_NE(hidden, 0u);
    const TextLoc start = F_ApiGetTextRange(two, testsupport::MainFlowRoot(two), ElemTextRange).begin;
    EXPECT_THAT(F_ApiGetTextPropVal(two, start, TextInConditions).intsValue.values,
                ElementsAre(static_cast<int>(hidden)));
}

// --- Document runs ------------------------------------------------------------------------

TEST_F(FilterRun, ADocumentRunWhoseRootGoesAsksFirstAndStopsOnNo) {
    WriteFiles({{"Lone.fm", ChapterText("Beta", {"Alpha"})}});
    const ObjectId doc = OpenInFolder("Lone.fm");
    UseDocumentRun(FilterTypeDuplicateFile, doc);
    platform::QueueAlertAnswer(false);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunStopped);
    ASSERT_EQ(NewAlerts().size(), 1u);
    EXPECT_THAT(NewAlerts()[0], HasSubstr("the entire contents of the flow would be deleted or hidden"));
    EXPECT_THAT(platform::OpenDocuments(), ElementsAre(doc));  // no duplicate was made
}

TEST_F(FilterRun, ANonInteractiveDocumentRunWhoseRootGoesGoesOn) {
    WriteFiles({{"Lone.fm", ChapterText("Beta", {"Alpha"})}});
    const ObjectId doc = OpenInFolder("Lone.fm");
    UseDocumentRun(FilterTypeSourceFile, doc);
    EXPECT_EQ(RunFilter(Messages::Hidden), static_cast<int>(doc));
    EXPECT_THAT(NewAlerts(), IsEmpty());
    EXPECT_NE(F_ApiGetNamedObject(doc, KindConditionFormat, "Hidden"), 0u);
}

// How a duplicate-document run ends.
enum class Ending { Finished, Cancelled, Failed };

struct DuplicateDocumentCase : testsupport::NamedCase {
    int saveFirst;
    Ending ending;
};

const DuplicateDocumentCase DuplicateDocumentCases[] = {
    {{"FinishedWithSaveFirstOff"}, 0, Ending::Finished}, {{"FinishedWithSaveFirstOn"}, 1, Ending::Finished},
    {{"CancelledWithSaveFirstOff"}, 0, Ending::Cancelled}, {{"CancelledWithSaveFirstOn"}, 1, Ending::Cancelled},
    {{"FailedWithSaveFirstOff"}, 0, Ending::Failed}, {{"FailedWithSaveFirstOn"}, 1, Ending::Failed},
};

class DuplicateDocumentRun : public FilterRun, public ::testing::WithParamInterface<DuplicateDocumentCase> {};

// A failed run here is one whose pass stops at a table cell that cannot be
// deleted alone; the duplicate keeps what went before.
TEST_P(DuplicateDocumentRun, NeverChangesTheOriginalFile) {
    const DuplicateDocumentCase& c = GetParam();
    WriteFiles({{"Lone.fm", ChapterText("Alpha", ManyParagraphs(), c.ending == Ending::Failed)}});
    const ObjectId doc = OpenInFolder("Lone.fm");
    const std::size_t before = Paragraphs(doc).size();
    UseDocumentRun(FilterTypeDuplicateFile, doc);
    FilterState.SaveFirst = c.saveFirst;
    if (c.ending == Ending::Cancelled) {
        PressEscAndConfirm(1);
    }
    Answer(c.ending == Ending::Failed ? 2 : 1);
    const int result = RunFilter(Messages::Shown);
    EXPECT_EQ(NewAlerts().back(), FilterComplete);
    if (c.ending == Ending::Finished) {
        const ObjectId duplicate = static_cast<ObjectId>(result);
        ASSERT_NE(duplicate, 0u);
        EXPECT_NE(duplicate, doc);
        EXPECT_EQ(Paragraphs(duplicate).size(), before - 1);
        EXPECT_EQ(CancelFlag, 0);
    } else {
        EXPECT_EQ(result, FilterRunStopped);
        EXPECT_EQ(CancelFlag, 1);
    }
    EXPECT_EQ(Paragraphs(doc).size(), before);
    EXPECT_EQ(Originals(), originals_);
}

TEST_F(FilterRun, ADocumentThatCannotBeDuplicatedFailsWith106) {
    WriteFiles({{"Lone.fm", ChapterText("Alpha", {"Beta"})}});
    const ObjectId doc = OpenInFolder("Lone.fm");
    std::filesystem::remove(Path("Lone.fm"));
    UseDocumentRun(FilterTypeDuplicateFile, doc);
    Answer(1);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunNoCopy);
    EXPECT_EQ(CancelFlag, 1);
    ASSERT_EQ(NewAlerts().size(), 1u);
    EXPECT_THAT(NewAlerts()[0], HasSubstr("Something went critically wrong while attempting to duplicate"));
    EXPECT_THAT(platform::OpenDocuments(), ElementsAre(doc));
}

INSTANTIATE_TEST_SUITE_P(Endings, DuplicateDocumentRun, ::testing::ValuesIn(DuplicateDocumentCases),
                         testsupport::CaseName{});

// Without a document nothing is filtered, saved or restored, and no one is asked.
TEST_F(FilterRun, ARunWithoutADocumentStopsQuietly) {
    UseDocumentRun(FilterTypeSourceFile, 0);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunStopped);
    EXPECT_EQ(CancelFlag, 1);
    EXPECT_THAT(NewAlerts(), IsEmpty());
}

// An untitled document has no file to save first: the run stops and says so.
TEST_F(FilterRun, ADocumentThatCannotBeSavedFirstIsNotFiltered) {
    WriteFiles({{"Lone.fm", ChapterText("Alpha", {"Beta"})}});
    const ObjectId untitled = OpenDocShown(0, Path("Lone.fm"));
    ASSERT_NE(untitled, 0u);
    UseDocumentRun(FilterTypeSourceFile, untitled);
    FilterState.SaveFirst = 1;
    Answer(1);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunStopped);
    EXPECT_EQ(CancelFlag, 1);
    EXPECT_EQ(FilterState.FileToFilter, untitled);
    EXPECT_THAT(NewAlerts(), ElementsAre(Message("A critical error occurred while saving the document to be "
                                                 "filtered. The filter will abort, and nothing was filtered.")));
    EXPECT_EQ(F_ApiGetNamedObject(untitled, KindConditionFormat, "Hidden"), 0u);
    EXPECT_EQ(Originals(), originals_);
}

TEST_F(FilterRun, ACancelledSourceFileDocumentRunOffersTheRestoreThenCompletes) {
    WriteFiles({{"Lone.fm", ChapterText("Alpha", ManyParagraphs())}});
    const ObjectId doc = OpenInFolder("Lone.fm");
    UseDocumentRun(FilterTypeSourceFile, doc);
    PressEscAndConfirm(1);
    platform::QueueAlertAnswer(true);  // restore
    Answer(1);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunStopped);
    EXPECT_EQ(CancelFlag, 1);
    const std::vector<std::string> alerts = NewAlerts();
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0], CancelQuestion);
    EXPECT_THAT(alerts[1], HasSubstr("This command will restore a document"));
    EXPECT_EQ(alerts[2], FilterComplete);
    const TextLoc start = F_ApiGetTextRange(doc, testsupport::MainFlowRoot(doc), ElemTextRange).begin;
    EXPECT_THAT(F_ApiGetTextPropVal(doc, start, TextInConditions).intsValue.values, IsEmpty());
}

}  // namespace
