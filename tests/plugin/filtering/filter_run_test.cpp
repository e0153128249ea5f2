// The whole filter run against the real host library, for documents and
// books and both filter types: its results, its messages, the chapters it
// lists, and, for a duplicate-file book run, that the output folder holds
// the saved, filtered edition when it finishes and nothing of it when it is
// cancelled or fails, that same-named files and unsaved chapters are asked
// about, and that no original file is written unless it has unsaved changes
// that the user wants kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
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
using ::testing::Not;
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
const std::string OperationCancelled = Message("Operation cancelled");
const std::string SaveBeforeDuplicateQuestion = Message(
    "There are unsaved changes in the document to be filtered. A \"duplicate file\" filter creates the duplicate "
    "from the file on disk. Therefore, any unsaved changes will not be reflected in the filtered duplicate. Would you "
    "like to save the document first?");

// The note that ends a duplicate-file book run, naming where the edition is.
std::string NewBookNote(const std::string& folder) {
    return Message(
        "Note that the book currently open is the new, filtered book. Your original,  unaltered book and its files "
        "have been closed. The new files have been saved in " +
        folder + ".");
}

// What a run says when a file of the edition cannot be saved into the
// folder, with the system's reason.
std::string CopyNotSaved(const std::string& path, const std::string& reason) {
    return Message("The filtered book could not be made in the output folder, and the filter will abort: " + path +
                   " could not be saved (" + reason +
                   "). What the filter had written into the output folder has been removed, and your original files "
                   "are unchanged.");
}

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
    // The files of the output folder, by name, with their content.
    std::map<std::string, std::string> Output() const { return FilesIn(folder_ / "out"); }
    static std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
        std::vector<std::string> names;
        for (const auto& [name, content] : files) names.push_back(name);
        return names;
    }
    // After a duplicate-file book run that stopped: nothing of the edition is
    // in the folder or open, and the user's book is open, the run's file.
    void ExpectNoEditionLeft() {
        EXPECT_THAT(Output(), IsEmpty());
        for (ObjectId doc : platform::OpenDocuments())
            EXPECT_THAT(F_ApiGetString(doc, doc, PropName), Not(HasSubstr("/out/")));
        const ObjectId book = platform::FindOpenFile(Path("Manual.book"));
        EXPECT_NE(book, 0u);
        EXPECT_EQ(FilterState.FileToFilter, book);
        EXPECT_EQ(Originals(), originals_);
    }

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
                            NewBookNote(Path("out/")), FilterComplete));
    EXPECT_EQ(RemovedFilesList, "  - Two.fm\n  - Three.fm\n");
    EXPECT_THAT(ComponentNames(newBook), ElementsAre("One.fm"));
    const ObjectId one = platform::FindOpenFile(Out("One.fm"));
    ASSERT_NE(one, 0u);
    EXPECT_THAT(Paragraphs(one), ElementsAre("Para"));  // the Beta paragraph went
    EXPECT_EQ(platform::FindOpenFile(Path("Manual.book")), 0u);
    EXPECT_EQ(Originals(), originals_);
}

// The first chapter is copied when the user cancels at the second.
TEST_P(DuplicateBookRun, ThatIsCancelledDuringTheTransportLeavesNothingInTheFolder) {
    WriteBook("Alpha", "Beta", "Alpha");
    std::filesystem::create_directories(folder_ / "out");
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    FilterState.SaveFirst = GetParam().saveFirst;
    PressEscAndConfirm(8);  // three chapter checks before, three in the plan, then the copies' second
    Answer(2);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunStopped);
    EXPECT_EQ(CancelFlag, 1);
    const std::vector<std::string> alerts = NewAlerts();
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0], CancelQuestion);
    EXPECT_THAT(alerts[1], HasSubstr("You have chosen to cancel the book filter during the process of transporting"));
    EXPECT_EQ(alerts[2], BookPassStopped);
    ExpectNoEditionLeft();
    ExpectBookSavesUnmarked();
}

// The copies were saved unfiltered before the pass: they go again.
TEST_P(DuplicateBookRun, CancelledInTheBookPassLeavesNothingInTheFolder) {
    WriteBook("Alpha", "Alpha", "Alpha", ManyParagraphs());
    std::filesystem::create_directories(folder_ / "out");
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    FilterState.SaveFirst = GetParam().saveFirst;
    // Three chapter checks before the transport, six in it; the tenth is the
    // first chapter's walk.
    PressEscAndConfirm(10);
    Answer(1);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunStopped);
    EXPECT_EQ(CancelFlag, 1);
    EXPECT_THAT(NewAlerts(), ElementsAre(CancelQuestion, BookPassStopped));
    ExpectNoEditionLeft();
}

// What the folder holds once the run is over is the edition: each kept
// chapter filtered and saved, and a book that names those copies beside it.
TEST_P(DuplicateBookRun, SavesTheFilteredEditionAndABookThatListsIt) {
    WriteBook("Alpha", "Beta", "Alpha");
    std::filesystem::create_directories(folder_ / "out");
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    FilterState.SaveFirst = GetParam().saveFirst;
    Answer(3);
    ASSERT_NE(RunFilter(Messages::Shown), FilterRunStopped);
    EXPECT_THAT(Names(Output()), ElementsAre("Manual.book", "One.fm", "Three.fm"));
    const std::string bookFile = testsupport::ReadFile(Out("Manual.book"));
    EXPECT_THAT(bookFile, HasSubstr("path=\"One.fm\""));
    EXPECT_THAT(bookFile, Not(HasSubstr(folder_.string())));
    for (ObjectId doc : platform::OpenDocuments()) EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 0);
    platform::CloseAllFiles();
    EXPECT_THAT(ComponentNames(OpenInFolder("out/Manual.book")), ElementsAre("One.fm", "Three.fm"));
    EXPECT_THAT(Paragraphs(OpenInFolder("out/One.fm")), ElementsAre("Para"));
    EXPECT_THAT(Paragraphs(OpenInFolder("out/Three.fm")), IsEmpty());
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

// --- Book runs, duplicate file: what is asked and what is written ---------------------

// A book and chapters written by hand, the book naming one chapter in a
// folder of its own: the host would write such a book otherwise, with the
// full path, and the chapters in its own layout.
const std::string HandWrittenBook = R"(<?xml version="1.0" encoding="UTF-8"?>
<book version="1">
    <component path="One.fm"/>
    <component path="parts/Two.fm"/>
</book>
)";

enum class Original { AsItIs, ReadOnlyBook, ChangedChapter };

struct OriginalsCase : testsupport::NamedCase {
    int saveFirst;
    Original original;
};

class OriginalsOfADuplicateBookRun : public FilterRun, public ::testing::WithParamInterface<OriginalsCase> {};

// An original is written only when it has unsaved changes and the user asked
// for them to be saved first; the book's paths keep their form.
TEST_P(OriginalsOfADuplicateBookRun, AreWrittenOnlyWhenChangedAndAskedFor) {
    const OriginalsCase& c = GetParam();
    std::filesystem::create_directories(folder_ / "parts");
    std::filesystem::create_directories(folder_ / "out");
    testsupport::WriteFile(Path("Manual.book"), HandWrittenBook);
    testsupport::WriteFile(Path("One.fm"), ChapterText("Alpha", {"Alpha", "Beta"}));
    testsupport::WriteFile(Path("parts/Two.fm"), ChapterText("Alpha", {"Beta"}));
    if (c.original == Original::ReadOnlyBook) {
        std::filesystem::permissions(Path("Manual.book"), std::filesystem::perms::owner_read);
    }
    originals_ = FilesIn(folder_);
    book_ = OpenInFolder("Manual.book");
    const ObjectId one = OpenInFolder("One.fm");
    OpenInFolder("parts/Two.fm");
    if (c.original == Original::ChangedChapter) {
        ASSERT_EQ(F_ApiDelete(one, El(one, 2)), 0);
    }
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    FilterState.SaveFirst = c.saveFirst;
    Answer(2);
    EXPECT_NE(RunFilter(Messages::Shown), FilterRunStopped);
    EXPECT_EQ(NewAlerts().back(), FilterComplete);
    EXPECT_THAT(Names(Output()), ElementsAre("Manual.book", "One.fm", "Two.fm"));
    std::map<std::string, std::string> expected = originals_;
    if (c.original == Original::ChangedChapter) {
        EXPECT_NE(Originals().at("One.fm"), originals_.at("One.fm"));
        expected.at("One.fm") = Originals().at("One.fm");
    }
    EXPECT_EQ(Originals(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OriginalsOfADuplicateBookRun,
                         ::testing::Values(OriginalsCase{{"SaveFirstOff"}, 0, Original::AsItIs},
                                           OriginalsCase{{"SaveFirstOnWithNothingChanged"}, 1, Original::AsItIs},
                                           OriginalsCase{{"AReadOnlyBook"}, 1, Original::ReadOnlyBook},
                                           OriginalsCase{{"SaveFirstOnWithAChangedChapter"}, 1, Original::ChangedChapter}),
                         testsupport::CaseName{});

enum class Asked { Yes, No, NobodyToAsk };

struct AskedCase : testsupport::NamedCase {
    Asked asked;
};
const AskedCase AskedCases[] = {{{"AnsweredYes"}, Asked::Yes}, {{"AnsweredNo"}, Asked::No}, {{"InABatch"}, Asked::NobodyToAsk}};

Messages MessagesFor(Asked asked) { return asked == Asked::NobodyToAsk ? Messages::Hidden : Messages::Shown; }

class SameNamedFilesInTheFolder : public FilterRun, public ::testing::WithParamInterface<AskedCase> {};

// A file already in the folder under the name of a copy is replaced only
// when the user agrees; a batch refuses.
TEST_P(SameNamedFilesInTheFolder, AreReplacedOnlyWhenTheUserAgrees) {
    const Asked asked = GetParam().asked;
    WriteBook("Alpha", "Beta", "Alpha");
    testsupport::WriteFile(Out("One.fm"), "the user's own");
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    if (asked != Asked::NobodyToAsk) platform::QueueAlertAnswer(asked == Asked::Yes);
    if (asked == Asked::Yes) Answer(3);
    const int result = RunFilter(MessagesFor(asked));
    const std::vector<std::string> alerts = NewAlerts();
    if (asked != Asked::NobodyToAsk) {
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts[0], Message("The output folder already holds files of the names that the filtered book "
                                     "gives its files:\n\n  - One.fm\n\nDo you want to replace them with the "
                                     "filtered files?"));
    }
    if (asked == Asked::Yes) {
        EXPECT_EQ(alerts.back(), FilterComplete);
        EXPECT_THAT(Names(Output()), ElementsAre("Manual.book", "One.fm", "Three.fm"));
        platform::CloseAllFiles();
        EXPECT_THAT(Paragraphs(OpenInFolder("out/One.fm")), ElementsAre("Para"));
        return;
    }
    EXPECT_EQ(result, asked == Asked::No ? FilterRunStopped : FilterRunNoCopy);
    EXPECT_EQ(CancelFlag, asked == Asked::No ? 0 : 1);
    EXPECT_EQ(alerts.size(), asked == Asked::No ? 1u : 0u);
    EXPECT_EQ(Output(), (std::map<std::string, std::string>{{"One.fm", "the user's own"}}));
    EXPECT_EQ(platform::FindOpenFile(Path("Manual.book")), book_);
    EXPECT_EQ(Originals(), originals_);
}

INSTANTIATE_TEST_SUITE_P(Answers, SameNamedFilesInTheFolder, ::testing::ValuesIn(AskedCases), testsupport::CaseName{});

class UnsavedChapterOfADuplicateBookRun : public FilterRun, public ::testing::WithParamInterface<AskedCase> {};

// As Filter Document does: saved first on Yes; otherwise the copy comes from
// the file, and the changes stay in the open chapter, unsaved.
TEST_P(UnsavedChapterOfADuplicateBookRun, GetsFilterDocumentsQuestion) {
    const Asked asked = GetParam().asked;
    WriteBook("Alpha", "Alpha", "Alpha", {"Alpha", "Alpha", "Beta"});
    const ObjectId one = platform::FindOpenFile(Path("One.fm"));
    ASSERT_EQ(F_ApiDelete(one, El(one, 2)), 0);
    std::filesystem::create_directories(folder_ / "out");
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    if (asked != Asked::NobodyToAsk) platform::QueueAlertAnswer(asked == Asked::Yes);
    if (asked != Asked::NobodyToAsk) Answer(2);
    EXPECT_NE(RunFilter(MessagesFor(asked)), FilterRunStopped);
    EXPECT_EQ(CancelFlag, 0);
    const std::vector<std::string> alerts = NewAlerts();
    if (asked != Asked::NobodyToAsk) {
        EXPECT_THAT(alerts, ElementsAre(SaveBeforeDuplicateQuestion, NewBookNote(Path("out/")), FilterComplete));
    }
    const std::size_t copied = asked == Asked::Yes ? 1 : 2;  // the Alpha paragraphs left in the copy
    std::map<std::string, std::string> expected = originals_;
    if (asked == Asked::Yes) {
        expected.at("One.fm") = Originals().at("One.fm");
        EXPECT_NE(expected.at("One.fm"), originals_.at("One.fm"));
        EXPECT_EQ(platform::FindOpenFile(Path("One.fm")), 0u);  // saved, so closed with the others
    } else {
        EXPECT_EQ(platform::FindOpenFile(Path("One.fm")), one);
        EXPECT_EQ(F_ApiGetInt(one, one, DocModified), 1);
        EXPECT_EQ(El(one, 2), 0u);
    }
    EXPECT_EQ(Originals(), expected);
    EXPECT_EQ(Paragraphs(platform::FindOpenFile(Out("One.fm"))).size(), copied);
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedChapterOfADuplicateBookRun, ::testing::ValuesIn(AskedCases),
                         testsupport::CaseName{});

// The copy of a chapter whose changes stay unsaved is made from its file, so
// its file decides whether its whole flow goes.
TEST_F(FilterRun, AnUnsavedRootIsJudgedAsItsFileHasIt) {
    WriteBook("Alpha", "Alpha", "Alpha");
    const ObjectId two = platform::FindOpenFile(Path("Two.fm"));
    const ObjectId root = testsupport::MainFlowRoot(two);
    AttributeList attributes = F_ApiGetAttributes(two, root);
    ASSERT_EQ(attributes.entries.size(), 1u);
    attributes.entries[0].values = StringList{{"Beta"}};
    F_ApiSetAttributes(two, root, attributes);
    ASSERT_EQ(F_ApiGetInt(two, two, DocModified), 1);
    std::filesystem::create_directories(folder_ / "out");
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    EXPECT_NE(RunFilter(Messages::Hidden), FilterRunStopped);
    EXPECT_EQ(RemovedFilesList, "");
    EXPECT_THAT(Names(Output()), ElementsAre("Manual.book", "One.fm", "Three.fm", "Two.fm"));
}

struct FaultCase : testsupport::NamedCase {
    platform::FileFault fault;
    const char* file;    // in the output folder
    const char* reason;  // as the system words the fault
};

class FailingOutputFolder : public FilterRun, public ::testing::WithParamInterface<FaultCase> {};

// The kept chapters One and Three are the first two writes, the book the
// third; then the filtered copies are saved again, One fourth.
TEST_P(FailingOutputFolder, NamesTheFileAndLeavesNothingThere) {
    const FaultCase& c = GetParam();
    WriteBook("Alpha", "Beta", "Alpha");
    std::filesystem::create_directories(folder_ / "out");
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    platform::InjectFileFault(c.fault);
    Answer(2);
    EXPECT_EQ(RunFilter(Messages::Shown), FilterRunNoCopy);
    EXPECT_EQ(CancelFlag, 1);
    EXPECT_THAT(NewAlerts(), ElementsAre(CopyNotSaved(Out(c.file), c.reason), BookPassStopped));
    ExpectNoEditionLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailingOutputFolder,
    ::testing::Values(FaultCase{{"AFullDiskAtACopy"}, {platform::FileFault::Write, ENOSPC, 2}, "Three.fm",
                                "No space left on device"},
                      FaultCase{{"AReadOnlyFolderAtTheBook"}, {platform::FileFault::Write, EACCES, 3}, "Manual.book",
                                "Permission denied"},
                      FaultCase{{"AFullDiskAtAFilteredCopy"}, {platform::FileFault::Write, ENOSPC, 4}, "One.fm",
                                "No space left on device"},
                      FaultCase{{"ARenameThatFailsAtAFilteredCopy"}, {platform::FileFault::Rename, EIO, 4}, "One.fm",
                                "Input/output error"}),
    testsupport::CaseName{});

struct UnsavedBookCase : testsupport::NamedCase {
    int saveFirst;
    Asked asked;
};

class UnsavedBookOfADuplicateBookRun : public FilterRun, public ::testing::WithParamInterface<UnsavedBookCase> {};

// The new book is made from the open book, which is then read again from
// its file: unsaved changes are saved first, or nothing is done.
TEST_P(UnsavedBookOfADuplicateBookRun, IsSavedFirstOrNotFiltered) {
    const UnsavedBookCase& c = GetParam();
    WriteBook("Alpha", "Alpha", "Alpha");
    F_ApiSetString(book_, F_ApiGetId(book_, book_, BookFirstComponent), ComponentRemovalMark, "kept");
    std::filesystem::create_directories(folder_ / "out");
    UseBookRun(FilterTypeDuplicateFile, Path("out/"));
    FilterState.SaveFirst = c.saveFirst;
    if (c.saveFirst == 0 && c.asked != Asked::NobodyToAsk) platform::QueueAlertAnswer(c.asked == Asked::Yes);
    const int saved = c.saveFirst == 1 || c.asked == Asked::Yes ? 1 : 0;
    if (saved == 1) Answer(2);
    const int result = RunFilter(MessagesFor(c.asked));
    if (saved == 1) {
        EXPECT_NE(result, FilterRunStopped);
        EXPECT_THAT(testsupport::ReadFile(Path("Manual.book")), HasSubstr("removal-mark=\"kept\""));
        EXPECT_THAT(Names(Output()), ElementsAre("Manual.book", "One.fm", "Three.fm", "Two.fm"));
        return;
    }
    EXPECT_EQ(result, FilterRunStopped);
    EXPECT_EQ(NewAlerts().size(), c.asked == Asked::No ? 1u : 0u);
    EXPECT_THAT(Output(), IsEmpty());
    EXPECT_EQ(F_ApiGetString(book_, F_ApiGetId(book_, book_, BookFirstComponent), ComponentRemovalMark), "kept");
    EXPECT_EQ(Originals(), originals_);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsavedBookOfADuplicateBookRun,
                         // With the option on the user has asked already: no question.
                         ::testing::Values(UnsavedBookCase{{"SaveFirstOn"}, 1, Asked::Yes},
                                           UnsavedBookCase{{"AnsweredYes"}, 0, Asked::Yes},
                                           UnsavedBookCase{{"AnsweredNo"}, 0, Asked::No},
                                           UnsavedBookCase{{"InABatch"}, 0, Asked::NobodyToAsk}),
                         testsupport::CaseName{});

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
// deleted alone; the duplicate keeps what went before. A run that stopped is
// never told as complete.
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
    Answer(1);
    const int result = RunFilter(Messages::Shown);
    const std::vector<std::string> alerts = NewAlerts();
    if (c.ending != Ending::Finished) {
        EXPECT_THAT(alerts, Not(::testing::Contains(FilterComplete)));
    }
    switch (c.ending) {
        case Ending::Finished: EXPECT_EQ(alerts.back(), FilterComplete); break;
        case Ending::Cancelled: EXPECT_EQ(alerts.back(), OperationCancelled); break;
        case Ending::Failed: EXPECT_THAT(alerts.back(), HasSubstr("attempting to delete an element")); break;
    }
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

struct FilterTypeCase : testsupport::NamedCase {
    int filterType;
};

class UnchangedDocumentRun : public FilterRun, public ::testing::WithParamInterface<FilterTypeCase> {};

// A document written by hand, which a save would rewrite in the host's
// layout, and no unsaved changes: "Save original files before filtering"
// has nothing to save.
TEST_P(UnchangedDocumentRun, SavesNothingFirst) {
    testsupport::WriteFile(Path("Lone.fm"), ChapterText("Alpha", {"Alpha", "Beta"}));
    originals_ = FilesIn(folder_);
    UseDocumentRun(GetParam().filterType, OpenInFolder("Lone.fm"));
    FilterState.SaveFirst = 1;
    Answer(1);
    EXPECT_NE(RunFilter(Messages::Shown), FilterRunStopped);
    EXPECT_THAT(NewAlerts(), ElementsAre(FilterComplete));
    EXPECT_EQ(Originals(), originals_);
}

INSTANTIATE_TEST_SUITE_P(Types, UnchangedDocumentRun,
                         ::testing::Values(FilterTypeCase{{"SourceFile"}, FilterTypeSourceFile},
                                           FilterTypeCase{{"DuplicateFile"}, FilterTypeDuplicateFile}),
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

TEST_F(FilterRun, ACancelledSourceFileDocumentRunOffersTheRestoreAndSaysItWasCancelled) {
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
    EXPECT_EQ(alerts[2], OperationCancelled);
    const TextLoc start = F_ApiGetTextRange(doc, testsupport::MainFlowRoot(doc), ElemTextRange).begin;
    EXPECT_THAT(F_ApiGetTextPropVal(doc, start, TextInConditions).intsValue.values, IsEmpty());
}

}  // namespace
