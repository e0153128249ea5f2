// Moving a book into an output folder against the real host: what the folder
// receives, where cross-references point afterwards, what happens to a
// dropped chapter, and that cancelled and failed transports leave every
// original file as it was and no output file half written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/api.h"
#include "plugin/filtering/book_transport.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_strings.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::LinkedChapter;

const char* const ChapterNames[] = {"One.fm", "Two.fm", "Three.fm"};

class BookTransport : public testsupport::PluginTest {
  protected:
    void SetUp() override {
        PluginTest::SetUp();
        std::filesystem::create_directories(folder_ / "out");
        testsupport::WriteFile(Path("One.fm"), LinkedChapter("First ", {"Two.fm", "Three.fm"}));
        testsupport::WriteFile(Path("Two.fm"), LinkedChapter("Second ", {"One.fm"}));
        testsupport::WriteFile(Path("Three.fm"), LinkedChapter("Third", {}));
        OpenBook({"One.fm", "Two.fm", "Three.fm"});
    }
    // The book written as the host writes it, so that a save without changes
    // gives the same bytes, and opened; the files as they are now are the
    // originals.
    void OpenBook(const std::vector<std::string>& components) {
        if (book_ != 0) F_ApiClose(book_, 1);
        testsupport::WriteFile(Path("Manual.book"), testsupport::BookText(components));
        book_ = OpenInFolder("Manual.book");
        ASSERT_NE(book_, 0u);
        ASSERT_NE(SaveDocumentInPlace(book_), 0u);
        originals_ = FilesIn(folder_);
    }
    void TearDown() override {
        EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        PluginTest::TearDown();
    }
    // Every file below the folder, by its path relative to it, with its content.
    static std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[std::filesystem::relative(entry.path(), folder).string()] =
                    testsupport::ReadFile(entry.path().string());
        return files;
    }
    // The files the transport wrote into the output folder.
    std::map<std::string, std::string> Output() const { return FilesIn(folder_ / "out"); }
    // The files outside the output folder, which the transport must not touch.
    std::map<std::string, std::string> Originals() const {
        std::map<std::string, std::string> files = FilesIn(folder_);
        for (auto it = files.begin(); it != files.end();) it = it->first.rfind("out/", 0) == 0 ? files.erase(it) : ++it;
        return files;
    }
    std::vector<ObjectId> Components(ObjectId book) const {
        std::vector<ObjectId> list;
        for (ObjectId c = F_ApiGetId(book, book, BookFirstComponent); c; c = F_ApiGetId(book, c, ComponentNext))
            list.push_back(c);
        return list;
    }
    std::vector<std::string> ComponentPaths(ObjectId book) const {
        std::vector<std::string> paths;
        for (ObjectId c : Components(book)) paths.push_back(F_ApiGetString(book, c, PropName));
        return paths;
    }
    // What a run writes before the transport: the dropped chapters marked.
    void MarkDropped(const std::set<std::string>& dropped) {
        for (ObjectId c : Components(book_)) {
            const std::string name = std::filesystem::path(F_ApiGetString(book_, c, PropName)).filename().string();
            F_ApiSetString(book_, c, ComponentRemovalMark, dropped.count(name) != 0 ? DroppedChapterMark : "");
        }
    }
    std::vector<std::string> RemovalMarks(ObjectId book) const {
        std::vector<std::string> marks;
        for (ObjectId c : Components(book)) marks.push_back(F_ApiGetString(book, c, ComponentRemovalMark));
        return marks;
    }
    std::vector<std::string> XRefSources(ObjectId doc) const {
        std::vector<std::string> sources;
        for (ObjectId x = F_ApiGetId(doc, doc, DocFirstXRef); x; x = F_ApiGetId(doc, x, XRefNext))
            sources.push_back(F_ApiGetString(doc, x, XRefSourceFile));
        return sources;
    }
    std::string Out(const std::string& name) const { return Path("out/" + name); }
    void OpenChapters() {
        for (const char* name : ChapterNames) ASSERT_NE(OpenInFolder(name), 0u) << name;
    }
    // A failed transport: the user's book, as open, writes no mark when saved.
    void ExpectOriginalBookUnmarked() {
        const ObjectId original = platform::FindOpenFile(Path("Manual.book"));
        ASSERT_NE(original, 0u);
        EXPECT_THAT(RemovalMarks(original), ElementsAre("", "", ""));
        ASSERT_NE(SaveDocumentInPlace(original), 0u);
        EXPECT_EQ(Originals(), originals_);
    }

    ObjectId book_ = 0;
    std::map<std::string, std::string> originals_;
};

TEST_F(BookTransport, EveryKeptChapterAndTheBookLandInTheFolderAndReferencesFollow) {
    OpenChapters();
    MarkDropped({});
    const ObjectId newBook = TransportBook(book_, Path("out/"), DroppedChapters::Removed);
    ASSERT_NE(newBook, 0u);
    EXPECT_EQ(LastErrorCode, ErrNone);
    EXPECT_EQ(F_ApiGetString(newBook, newBook, PropName), Out("Manual.book"));
    EXPECT_THAT(ComponentPaths(newBook), ElementsAre(Out("One.fm"), Out("Two.fm"), Out("Three.fm")));
    const std::map<std::string, std::string> output = Output();
    std::set<std::string> names;
    for (const auto& [name, content] : output) names.insert(name);
    EXPECT_THAT(names, ElementsAre("Manual.book", "One.fm", "Three.fm", "Two.fm"));
    // The copies are open under their new paths, their references retargeted
    // in the saved files; the originals are closed and unchanged.
    const ObjectId one = platform::FindOpenFile(Out("One.fm"));
    ASSERT_NE(one, 0u);
    EXPECT_THAT(XRefSources(one), ElementsAre(Out("Two.fm"), Out("Three.fm")));
    for (const char* name : ChapterNames) EXPECT_EQ(platform::FindOpenFile(Path(name)), 0u) << name;
    EXPECT_EQ(platform::FindOpenFile(Path("Manual.book")), 0u);
    EXPECT_THAT(platform::OpenBooks(), ElementsAre(newBook));
    EXPECT_EQ(Originals(), originals_);
    // The saved copies read back with their references into the folder.
    platform::CloseAllFiles();
    EXPECT_THAT(XRefSources(OpenInFolder("out/One.fm")), ElementsAre(Out("Two.fm"), Out("Three.fm")));
    EXPECT_THAT(XRefSources(OpenInFolder("out/Two.fm")), ElementsAre(Out("One.fm")));
}

// Closed chapters are opened for the transport; a folder named without its
// final separator is still the folder.
TEST_F(BookTransport, ClosedChaptersAreOpenedAndTheFolderNeedsNoFinalSeparator) {
    MarkDropped({});
    const ObjectId newBook = TransportBook(book_, Path("out"), DroppedChapters::Removed);
    ASSERT_NE(newBook, 0u);
    EXPECT_EQ(F_ApiGetString(newBook, newBook, PropName), Out("Manual.book"));
    for (const char* name : ChapterNames) EXPECT_NE(platform::FindOpenFile(Out(name)), 0u) << name;
    EXPECT_EQ(Output().size(), 4u);
    EXPECT_EQ(Originals(), originals_);
}

struct DropCase : testsupport::NamedCase {
    DroppedChapters dropped;
    std::vector<std::string> components;  // file names in the new book
};

class DroppingAChapter : public BookTransport, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DroppingAChapter, LeavesItUncopiedClosedAndReferencedWhereItWouldBe) {
    const DropCase& c = GetParam();
    OpenChapters();
    MarkDropped({"Three.fm"});
    const ObjectId three = platform::FindOpenFile(Path("Three.fm"));
    const ObjectId newBook = TransportBook(book_, Path("out/"), c.dropped);
    ASSERT_NE(newBook, 0u);
    std::vector<std::string> expected;
    for (const std::string& name : c.components) expected.push_back(name == "Three.fm" ? Path(name) : Out(name));
    EXPECT_EQ(ComponentPaths(newBook), expected);
    EXPECT_EQ(RemovalMarks(newBook).back(), c.dropped == DroppedChapters::Removed ? "" : DroppedChapterMark);
    EXPECT_EQ(Output().count("Three.fm"), 0u);
    EXPECT_EQ(Output().count("One.fm"), 1u);
    EXPECT_EQ(platform::FindOpenFile(Path("Three.fm")), 0u);
    EXPECT_EQ(F_ApiGetString(three, three, PropName), "");  // the closed document is gone
    const ObjectId one = platform::FindOpenFile(Out("One.fm"));
    EXPECT_THAT(XRefSources(one), ElementsAre(Out("Two.fm"), Out("Three.fm")));
    EXPECT_EQ(Originals(), originals_);
}

INSTANTIATE_TEST_SUITE_P(
    Switch, DroppingAChapter,
    ::testing::Values(DropCase{{"RemovedFromTheNewBook"}, DroppedChapters::Removed, {"One.fm", "Two.fm"}},
                      DropCase{{"KeptMarkedInTheNewBook"}, DroppedChapters::Kept, {"One.fm", "Two.fm", "Three.fm"}}),
    testsupport::CaseName());

// Its unsaved changes would be lost with it, and it is not copied anywhere.
TEST_F(BookTransport, ADroppedChapterWithUnsavedChangesStaysOpenWithThem) {
    OpenChapters();
    MarkDropped({"Three.fm"});
    const ObjectId three = platform::FindOpenFile(Path("Three.fm"));
    ASSERT_EQ(F_ApiDelete(three, El(three, 2)), 0);
    const ObjectId newBook = TransportBook(book_, Path("out/"), DroppedChapters::Removed);
    ASSERT_NE(newBook, 0u);
    EXPECT_THAT(ComponentPaths(newBook), ElementsAre(Out("One.fm"), Out("Two.fm")));
    EXPECT_EQ(platform::FindOpenFile(Path("Three.fm")), three);
    EXPECT_EQ(El(three, 2), 0u);
    EXPECT_EQ(F_ApiGetInt(three, three, DocModified), 1);
    EXPECT_EQ(Originals(), originals_);
}

// --- Transports that stop before the book is copied -----------------------------------

struct EarlyStopCase : testsupport::NamedCase {
    const char* folder;  // below the scratch folder
    int escAtPoll;       // 0: no Esc
    int lastError;
};

class StoppingEarly : public BookTransport, public ::testing::WithParamInterface<EarlyStopCase> {};

TEST_P(StoppingEarly, SavesNothingAndClearsTheMarks) {
    const EarlyStopCase& c = GetParam();
    OpenChapters();
    MarkDropped({"Two.fm"});
    if (c.escAtPoll > 0) {
        platform::QueueEscPress(c.escAtPoll);
        platform::QueueAlertAnswer(true);
    }
    EXPECT_EQ(TransportBook(book_, Path(c.folder), DroppedChapters::Removed), 0u);
    EXPECT_EQ(LastErrorCode, c.lastError);
    EXPECT_THAT(Output(), IsEmpty());
    EXPECT_EQ(platform::FindOpenFile(Path("Manual.book")), book_);
    ExpectOriginalBookUnmarked();
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, StoppingEarly,
    ::testing::Values(EarlyStopCase{{"AMissingFolder"}, "missing/", 0, ErrNone},
                      EarlyStopCase{{"TheBooksOwnFolder"}, "", 0, ErrNone},
                      EarlyStopCase{{"ACancelInTheFirstPass"}, "out/", 2, ErrUserCancelled}),
    testsupport::CaseName());

// A chapter that already lies in the output folder would be saved over itself.
TEST_F(BookTransport, AChapterInTheOutputFolderAlreadyStopsItBeforeAnythingIsSaved) {
    testsupport::WriteFile(Out("Four.fm"), LinkedChapter("Fourth", {}));
    OpenBook({"One.fm", "out/Four.fm"});
    const std::map<std::string, std::string> before = Output();
    EXPECT_EQ(TransportBook(book_, Path("out/"), DroppedChapters::Removed), 0u);
    EXPECT_EQ(Output(), before);
    EXPECT_EQ(FilesIn(folder_), originals_);
}

// An output folder that is a link to a chapter's folder reaches the chapter
// under another name.
TEST_F(BookTransport, AnOutputFolderLinkedToAChaptersFolderStopsItBeforeAnythingIsSaved) {
    std::filesystem::create_directories(folder_ / "side");
    testsupport::WriteFile(Path("side/Four.fm"), LinkedChapter("Fourth", {}));
    std::filesystem::create_directory_symlink(folder_ / "side", folder_ / "linked");
    OpenBook({"One.fm", "side/Four.fm"});
    EXPECT_EQ(TransportBook(book_, Path("linked/"), DroppedChapters::Removed), 0u);
    EXPECT_EQ(FilesIn(folder_), originals_);
}

// --- Transports that stop while the chapters move -------------------------------------

TEST_F(BookTransport, ACancelInTheSecondPassKeepsTheChaptersMovedSoFar) {
    OpenChapters();
    MarkDropped({});
    platform::QueueEscPress(5);  // three checks in the first pass, the second chapter in the second
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(TransportBook(book_, Path("out/"), DroppedChapters::Removed), 0u);
    EXPECT_EQ(LastErrorCode, ErrUserCancelled);
    std::set<std::string> names;
    for (const auto& [name, content] : Output()) names.insert(name);
    EXPECT_THAT(names, ElementsAre("Manual.book", "One.fm"));
    EXPECT_NE(platform::FindOpenFile(Out("One.fm")), 0u);
    EXPECT_NE(platform::FindOpenFile(Path("Two.fm")), 0u);
    ExpectOriginalBookUnmarked();
}

// A chapter that cannot be saved into the folder leaves no file there, the
// copies made before it whole, and its own references as they were.
TEST_F(BookTransport, AChapterThatCannotBeSavedLeavesWholeCopiesOnly) {
    OpenChapters();
    MarkDropped({});
    std::filesystem::create_directories(folder_ / "out" / "Two.fm");
    EXPECT_EQ(TransportBook(book_, Path("out/"), DroppedChapters::Removed), 0u);
    EXPECT_EQ(LastErrorCode, ErrNone);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "out"))
        names.insert(entry.path().filename().string());
    EXPECT_THAT(names, ElementsAre("Manual.book", "One.fm", "Two.fm"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "out" / "Two.fm"));
    const ObjectId two = platform::FindOpenFile(Path("Two.fm"));
    ASSERT_NE(two, 0u);
    EXPECT_THAT(XRefSources(two), ElementsAre(Path("One.fm")));
    std::string error;
    platform::CloseAllFiles();
    EXPECT_NE(platform::OpenFile(Out("One.fm"), &error), 0u) << error;
    EXPECT_NE(platform::OpenFile(Out("Manual.book"), &error), 0u) << error;
    EXPECT_EQ(Originals(), originals_);
}

TEST_F(BookTransport, NoBookIsAFailure) {
    LastErrorCode = ErrUserCancelled;
    EXPECT_EQ(TransportBook(0, Path("out/"), DroppedChapters::Removed), 0u);
    EXPECT_EQ(LastErrorCode, ErrNone);
}

// --- The folder of a path ---------------------------------------------------------------

struct FolderCase : testsupport::NamedCase {
    const char* path;
    const char* folder;
};

class FolderOfAPath : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfAPath, EndsWithItsLastSeparator) {
    EXPECT_EQ(GetPathFolder(0, GetParam().path), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FolderOfAPath,
    ::testing::Values(FolderCase{{"AFile"}, "/books/manual/One.fm", "/books/manual/"},
                      FolderCase{{"AFolder"}, "/books/manual/", "/books/manual/"},
                      FolderCase{{"BackslashSeparators"}, "C:\\books\\One.fm", "C:\\books\\"},
                      FolderCase{{"MixedSeparators"}, "/books\\manual/One.fm", "/books\\manual/"},
                      FolderCase{{"TheRootFolder"}, "/One.fm", "/"},
                      FolderCase{{"ANameWithoutFolder"}, "One.fm", ""},
                      FolderCase{{"NoPath"}, "", "ThisIsAnERROR"}),
    testsupport::CaseName());

TEST_F(BookTransport, TheFolderOfAnObjectIsThatOfItsFile) {
    EXPECT_EQ(GetPathFolder(book_, "/elsewhere/x.fm"), (folder_ / "").string());
    const ObjectId untitled = OpenDocShown(0, Path("Three.fm"));
    ASSERT_NE(untitled, 0u);
    EXPECT_EQ(GetPathFolder(untitled, "/elsewhere/x.fm"), ThisIsAnERROR);
}

}  // namespace
