// Copying a book into an output folder against the real host: what the folder
// receives, where cross-references point afterwards, what becomes of a
// dropped chapter, which plans are refused, and that a transport that stops,
// by a cancel or a failing file, leaves nothing in the folder, every original
// file as it was and the user's book and chapters open as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "plugin/filtering/book_transport.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_strings.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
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
    // The book written as the host writes it and opened; the files as they
    // are now are the originals.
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
    // The names in the output folder, files and folders.
    std::set<std::string> OutputNames() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / "out"))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The files outside the output folder, which the transport must not touch.
    std::map<std::string, std::string> Originals() const {
        std::map<std::string, std::string> files = FilesIn(folder_);
        std::erase_if(files, [](const auto& file) { return file.first.rfind("out/", 0) == 0; });
        return files;
    }
    static std::vector<ObjectId> Components(ObjectId book) {
        std::vector<ObjectId> list;
        for (ObjectId c = F_ApiGetId(book, book, BookFirstComponent); c; c = F_ApiGetId(book, c, ComponentNext))
            list.push_back(c);
        return list;
    }
    static std::vector<std::string> ComponentPaths(ObjectId book) {
        std::vector<std::string> paths;
        for (ObjectId c : Components(book)) paths.push_back(F_ApiGetString(book, c, PropName));
        return paths;
    }
    static std::vector<std::string> RemovalMarks(ObjectId book) {
        std::vector<std::string> marks;
        for (ObjectId c : Components(book)) marks.push_back(F_ApiGetString(book, c, ComponentRemovalMark));
        return marks;
    }
    // The components of the user's book whose chapters have these names.
    std::vector<ObjectId> Named(const std::set<std::string>& names) const {
        std::vector<ObjectId> found;
        for (ObjectId c : Components(book_))
            if (names.count(std::filesystem::path(F_ApiGetString(book_, c, PropName)).filename().string()) != 0)
                found.push_back(c);
        return found;
    }
    static std::vector<std::string> XRefSources(ObjectId doc) {
        std::vector<std::string> sources;
        for (ObjectId x = F_ApiGetId(doc, doc, DocFirstXRef); x; x = F_ApiGetId(doc, x, XRefNext))
            sources.push_back(F_ApiGetString(doc, x, XRefSourceFile));
        return sources;
    }
    std::string Out(const std::string& name) const { return Path("out/" + name); }
    // The path of a case's file below the scratch folder; "" for none.
    std::string PathOrNone(const std::string& name) const { return name.empty() ? "" : Path(name); }
    void OpenChapters() {
        for (const char* name : ChapterNames) ASSERT_NE(OpenInFolder(name), 0u) << name;
    }
    // The plan into out/ with those chapters dropped; the test stops when it
    // is refused.
    TransportPlan Plan(const std::set<std::string>& dropped = {}) {
        TransportPlan plan;
        EXPECT_EQ(PlanTransport(book_, Path("out/"), Named(dropped), &plan, &report_), 1) << report_.file;
        return plan;
    }
    // After a transport that stopped: nothing of it is left in the folder or
    // open, and the user's book is open as its file has it.
    void ExpectNothingLeft() {
        EXPECT_THAT(OutputNames(), IsEmpty());
        for (ObjectId doc : platform::OpenDocuments())
            EXPECT_THAT(F_ApiGetString(doc, doc, PropName), Not(HasSubstr("/out/")));
        const ObjectId book = platform::FindOpenFile(Path("Manual.book"));
        ASSERT_NE(book, 0u);
        EXPECT_THAT(ComponentPaths(book), ElementsAre(Path("One.fm"), Path("Two.fm"), Path("Three.fm")));
        EXPECT_EQ(F_ApiGetInt(book, book, DocModified), 0);
        EXPECT_EQ(Originals(), originals_);
    }

    ObjectId book_ = 0;
    TransportReport report_;
    std::map<std::string, std::string> originals_;
};

TEST_F(BookTransport, EveryKeptChapterAndTheBookLandInTheFolderAndReferencesFollow) {
    OpenChapters();
    const ObjectId one = platform::FindOpenFile(Path("One.fm"));
    const TransportPlan plan = Plan();
    const ObjectId newBook = TransportBook(book_, plan, DroppedChapters::Removed, &report_);
    ASSERT_NE(newBook, 0u);
    EXPECT_EQ(report_.fault, TransportDone);
    EXPECT_EQ(LastErrorCode, ErrNone);
    EXPECT_EQ(F_ApiGetString(newBook, newBook, PropName), Out("Manual.book"));
    EXPECT_THAT(ComponentPaths(newBook), ElementsAre(Out("One.fm"), Out("Two.fm"), Out("Three.fm")));
    EXPECT_THAT(OutputNames(), ElementsAre("Manual.book", "One.fm", "Three.fm", "Two.fm"));
    // The new book's file names its copies beside it by their file names.
    const std::string bookFile = testsupport::ReadFile(Out("Manual.book"));
    EXPECT_THAT(bookFile, HasSubstr("path=\"One.fm\""));
    EXPECT_THAT(bookFile, Not(HasSubstr(folder_.string())));
    // The open chapters became the copies, with their references retargeted;
    // the originals are no longer open, and their files are as they were.
    ASSERT_EQ(report_.copies.size(), 3u);
    EXPECT_EQ(report_.copies[0].doc, one);
    EXPECT_EQ(report_.copies[0].movedFrom, Path("One.fm"));
    EXPECT_EQ(platform::FindOpenFile(Out("One.fm")), one);
    EXPECT_THAT(XRefSources(one), ElementsAre(Out("Two.fm"), Out("Three.fm")));
    EXPECT_EQ(F_ApiGetInt(one, one, DocModified), 0);
    for (const char* name : ChapterNames) EXPECT_EQ(platform::FindOpenFile(Path(name)), 0u) << name;
    EXPECT_THAT(platform::OpenBooks(), ElementsAre(newBook));
    EXPECT_EQ(Originals(), originals_);
    // The saved copies read back with their references into the folder.
    platform::CloseAllFiles();
    EXPECT_THAT(XRefSources(OpenInFolder("out/One.fm")), ElementsAre(Out("Two.fm"), Out("Three.fm")));
    EXPECT_THAT(XRefSources(OpenInFolder("out/Two.fm")), ElementsAre(Out("One.fm")));
    EXPECT_THAT(ComponentPaths(OpenInFolder("out/Manual.book")),
                ElementsAre(Out("One.fm"), Out("Two.fm"), Out("Three.fm")));
}

// The copies come from the files, so a chapter need not be open; a folder
// named without its final separator is still the folder.
TEST_F(BookTransport, ClosedChaptersAreCopiedFromTheirFilesAndTheFolderNeedsNoFinalSeparator) {
    TransportPlan plan;
    ASSERT_EQ(PlanTransport(book_, Path("out"), {}, &plan, &report_), 1);
    EXPECT_EQ(plan.newBookPath, Out("Manual.book"));
    const ObjectId newBook = TransportBook(book_, plan, DroppedChapters::Removed, &report_);
    ASSERT_NE(newBook, 0u);
    for (const char* name : ChapterNames) {
        EXPECT_NE(platform::FindOpenFile(Out(name)), 0u) << name;
        EXPECT_EQ(platform::FindOpenFile(Path(name)), 0u) << name;
    }
    EXPECT_EQ(OutputNames().size(), 4u);
    EXPECT_EQ(Originals(), originals_);
}

struct DropCase : testsupport::NamedCase {
    DroppedChapters dropped;
    std::vector<std::string> components;  // file names in the new book
    std::vector<std::string> marks;
};

class DroppingAChapter : public BookTransport, public ::testing::WithParamInterface<DropCase> {};

// Kept in the book, it names where its copy would have been, as references
// to it do: the new book names no original.
TEST_P(DroppingAChapter, LeavesItUncopiedAndReferencedWhereItWouldBe) {
    const DropCase& c = GetParam();
    OpenChapters();
    const ObjectId newBook = TransportBook(book_, Plan({"Three.fm"}), c.dropped, &report_);
    ASSERT_NE(newBook, 0u);
    std::vector<std::string> expected;
    for (const std::string& name : c.components) expected.push_back(Out(name));
    EXPECT_EQ(ComponentPaths(newBook), expected);
    EXPECT_EQ(RemovalMarks(newBook), c.marks);
    EXPECT_THAT(OutputNames(), ElementsAre("Manual.book", "One.fm", "Two.fm"));
    EXPECT_EQ(report_.copies.size(), 2u);
    EXPECT_THAT(XRefSources(platform::FindOpenFile(Out("One.fm"))), ElementsAre(Out("Two.fm"), Out("Three.fm")));
    EXPECT_NE(platform::FindOpenFile(Path("Three.fm")), 0u);
    EXPECT_EQ(Originals(), originals_);
}

INSTANTIATE_TEST_SUITE_P(
    Switch, DroppingAChapter,
    ::testing::Values(DropCase{{"RemovedFromTheNewBook"}, DroppedChapters::Removed, {"One.fm", "Two.fm"}, {"", ""}},
                      DropCase{{"KeptMarkedInTheNewBook"},
                               DroppedChapters::Kept,
                               {"One.fm", "Two.fm", "Three.fm"},
                               {"", "", DroppedChapterMark}}),
    testsupport::CaseName());

// A duplicate is made from the file on disk: the open chapter's unsaved
// changes stay in it, and only there.
TEST_F(BookTransport, AnOpenChapterKeepsItsUnsavedChangesAndItsCopyComesFromItsFile) {
    OpenChapters();
    const ObjectId one = platform::FindOpenFile(Path("One.fm"));
    ASSERT_EQ(F_ApiDelete(one, El(one, 2)), 0);
    ASSERT_NE(TransportBook(book_, Plan(), DroppedChapters::Removed, &report_), 0u);
    EXPECT_EQ(platform::FindOpenFile(Path("One.fm")), one);
    EXPECT_EQ(El(one, 2), 0u);
    EXPECT_EQ(F_ApiGetInt(one, one, DocModified), 1);
    EXPECT_NE(report_.copies[0].doc, one);
    EXPECT_EQ(report_.copies[0].movedFrom, "");
    EXPECT_NE(El(report_.copies[0].doc, 2), 0u);
    EXPECT_EQ(Originals(), originals_);
}

// Its changes would leave it with the new book, and reading it again from
// its file would not give them back.
TEST_F(BookTransport, ABookWithUnsavedChangesIsNotTransported) {
    const TransportPlan plan = Plan();
    F_ApiSetString(book_, Components(book_)[1], ComponentRemovalMark, "kept");
    EXPECT_EQ(TransportBook(book_, plan, DroppedChapters::Removed, &report_), 0u);
    EXPECT_EQ(report_.fault, TransportBookUnsaved);
    EXPECT_THAT(OutputNames(), IsEmpty());
    EXPECT_EQ(platform::FindOpenFile(Path("Manual.book")), book_);
    EXPECT_THAT(RemovalMarks(book_), ElementsAre("", "kept", ""));
}

TEST_F(BookTransport, TheCopiesAlreadyInTheFolderAreNamedTheBookFirst) {
    testsupport::WriteFile(Out("Two.fm"), "old");
    testsupport::WriteFile(Out("Three.fm"), "old");
    testsupport::WriteFile(Out("Manual.book"), "old");
    EXPECT_THAT(ExistingCopies(Plan({"Three.fm"})), ElementsAre("Manual.book", "Two.fm"));
}

// --- Plans that are refused: nothing is written -------------------------------------------

struct RefusedPlanCase : testsupport::NamedCase {
    std::vector<std::string> components;  // the book's, below the scratch folder
    const char* folder;                   // the output folder, below it too
    int escAtPoll;                        // 0: no Esc
    int fault;
    const char* file;  // what the report names, below the scratch folder; "" for nothing
    int lastError;
};

class RefusedPlan : public BookTransport, public ::testing::WithParamInterface<RefusedPlanCase> {};

TEST_P(RefusedPlan, WritesNothingAndLeavesTheBookAsItWas) {
    const RefusedPlanCase& c = GetParam();
    std::filesystem::create_directories(folder_ / "side");
    std::filesystem::create_directories(folder_ / "other");
    testsupport::WriteFile(Out("Four.fm"), LinkedChapter("Fourth", {}));
    testsupport::WriteFile(Path("side/Four.fm"), LinkedChapter("Fourth", {}));
    testsupport::WriteFile(Path("other/One.fm"), LinkedChapter("Other", {}));
    std::filesystem::create_directory_symlink(folder_ / "side", folder_ / "linked");
    OpenBook(c.components);
    if (c.escAtPoll > 0) {
        platform::QueueEscPress(c.escAtPoll);
        platform::QueueAlertAnswer(true);
    }
    TransportPlan plan;
    EXPECT_EQ(PlanTransport(book_, Path(c.folder), {}, &plan, &report_), 0);
    EXPECT_EQ(report_.fault, c.fault);
    EXPECT_EQ(report_.file, PathOrNone(c.file));
    EXPECT_EQ(LastErrorCode, c.lastError);
    EXPECT_EQ(FilesIn(folder_), originals_);
    EXPECT_EQ(platform::FindOpenFile(Path("Manual.book")), book_);
    EXPECT_EQ(F_ApiGetInt(book_, book_, DocModified), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedPlan,
    ::testing::Values(
        RefusedPlanCase{{"AMissingFolder"}, {"One.fm"}, "missing/", 0, TransportNoFolder, "missing/", ErrNone},
        RefusedPlanCase{
            {"TheBooksOwnFolder"}, {"One.fm"}, "", 0, TransportOverOriginal, "Manual.book", ErrNone},
        // A chapter that lies in the output folder already would be saved over itself.
        RefusedPlanCase{
            {"AChapterInTheFolder"}, {"One.fm", "out/Four.fm"}, "out/", 0, TransportOverOriginal, "out/Four.fm",
            ErrNone},
        // An output folder that is a link to a chapter's folder reaches the
        // chapter under another name.
        RefusedPlanCase{{"AFolderLinkedToAChaptersFolder"},
                        {"One.fm", "side/Four.fm"},
                        "linked/",
                        0,
                        TransportOverOriginal,
                        "linked/Four.fm",
                        ErrNone},
        RefusedPlanCase{{"TwoChaptersOfOneName"},
                        {"One.fm", "other/One.fm"},
                        "out/",
                        0,
                        TransportOverOriginal,
                        "out/One.fm",
                        ErrNone},
        // A later chapter is the copy of an earlier one.
        RefusedPlanCase{{"AnOriginalAfterItsCopy"},
                        {"side/Four.fm", "out/Four.fm"},
                        "out/",
                        0,
                        TransportOverOriginal,
                        "out/Four.fm",
                        ErrNone},
        RefusedPlanCase{{"ACancel"}, {"One.fm", "Two.fm"}, "out/", 2, TransportCancelled, "", ErrUserCancelled}),
    testsupport::CaseName());

TEST_F(BookTransport, NoBookIsAFailure) {
    LastErrorCode = ErrUserCancelled;
    TransportPlan plan;
    EXPECT_EQ(PlanTransport(0, Path("out/"), {}, &plan, &report_), 0);
    EXPECT_EQ(report_.fault, TransportNoFolder);
    EXPECT_EQ(LastErrorCode, ErrNone);
    EXPECT_EQ(TransportBook(0, plan, DroppedChapters::Removed, &report_), 0u);
}

// --- Transports that stop while they write: nothing is left -----------------------------

enum class Stop { Esc, FullDiskAtAChapter, ReadOnlyFolderAtTheBook, RenameFailsAtTheBook, MissingChapterFile };

struct StopCase : testsupport::NamedCase {
    Stop stop;
    int fault;
    const char* file;  // what the report names, below the scratch folder; "" for nothing
    int hostError;
};

class StoppingWhileWriting : public BookTransport, public ::testing::WithParamInterface<StopCase> {
  protected:
    // Arranged once the plan is made: the copy of the second chapter is the
    // second Esc check, file write and rename from then on; the book is the
    // fourth write and rename.
    static void Arrange(Stop stop, const std::string& missing) {
        switch (stop) {
            case Stop::Esc:
                platform::QueueEscPress(2);
                platform::QueueAlertAnswer(true);
                return;
            case Stop::FullDiskAtAChapter:
                return platform::InjectFileFault({platform::FileFault::Write, ENOSPC, 2});
            case Stop::ReadOnlyFolderAtTheBook:
                return platform::InjectFileFault({platform::FileFault::Write, EACCES, 4});
            case Stop::RenameFailsAtTheBook:
                return platform::InjectFileFault({platform::FileFault::Rename, EACCES, 4});
            case Stop::MissingChapterFile:
                F_ApiClose(platform::FindOpenFile(missing), 1);
                std::filesystem::remove(missing);
                return;
        }
    }
};

TEST_P(StoppingWhileWriting, LeavesNothingInTheFolderAndTheBookAsItWas) {
    const StopCase& c = GetParam();
    OpenChapters();
    const TransportPlan plan = Plan();
    Arrange(c.stop, Path("Two.fm"));
    if (c.stop == Stop::MissingChapterFile) originals_.erase("Two.fm");
    EXPECT_EQ(TransportBook(book_, plan, DroppedChapters::Removed, &report_), 0u);
    EXPECT_EQ(report_.fault, c.fault);
    EXPECT_EQ(report_.file, PathOrNone(c.file));
    if (c.hostError != 0) {
        EXPECT_EQ(report_.hostError, c.hostError);
    }
    EXPECT_THAT(report_.copies, IsEmpty());
    EXPECT_EQ(LastErrorCode, c.stop == Stop::Esc ? ErrUserCancelled : ErrNone);
    ExpectNothingLeft();
    // The chapters that had become copies are open again as their files
    // have them, their references naming the originals.
    const std::map<std::string, std::vector<std::string>> sources = {
        {"One.fm", {Path("Two.fm"), Path("Three.fm")}}, {"Two.fm", {Path("One.fm")}}, {"Three.fm", {}}};
    for (const auto& [name, expected] : sources) {
        if (!std::filesystem::exists(Path(name))) continue;  // the chapter whose file went
        const ObjectId chapter = platform::FindOpenFile(Path(name));
        ASSERT_NE(chapter, 0u) << name;
        EXPECT_EQ(F_ApiGetInt(chapter, chapter, DocModified), 0) << name;
        EXPECT_EQ(XRefSources(chapter), expected) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StoppingWhileWriting,
    ::testing::Values(StopCase{{"AnEscWhileCopying"}, Stop::Esc, TransportCancelled, "", 0},
                      StopCase{{"AFullDiskAtTheSecondChapter"}, Stop::FullDiskAtAChapter, TransportUnwritable,
                               "out/Two.fm", HostErrSaveFailed},
                      StopCase{{"AReadOnlyFolderAtTheBook"}, Stop::ReadOnlyFolderAtTheBook, TransportUnwritable,
                               "out/Manual.book", HostErrSaveFailed},
                      StopCase{{"ARenameThatFailsAtTheBook"}, Stop::RenameFailsAtTheBook, TransportUnwritable,
                               "out/Manual.book", HostErrSaveFailed},
                      StopCase{{"AChapterFileGone"}, Stop::MissingChapterFile, TransportUnreadable, "Two.fm",
                               HostErrFileNotFound}),
    testsupport::CaseName());

// Something else of a copy's name in the folder makes its save fail; what
// was there stays, and nothing of the transport.
TEST_F(BookTransport, AFolderInTheWayOfACopyIsLeftAloneWithNothingBeside) {
    std::filesystem::create_directories(folder_ / "out" / "Two.fm");
    const TransportPlan plan = Plan();
    EXPECT_EQ(TransportBook(book_, plan, DroppedChapters::Removed, &report_), 0u);
    EXPECT_EQ(report_.fault, TransportUnwritable);
    EXPECT_EQ(report_.file, Out("Two.fm"));
    EXPECT_THAT(OutputNames(), ElementsAre("Two.fm"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "out" / "Two.fm"));
    EXPECT_EQ(Originals(), originals_);
}

TEST_F(BookTransport, ATransportedBookIsTakenOutOfTheFolderAgain) {
    OpenChapters();
    const TransportPlan plan = Plan();
    const ObjectId newBook = TransportBook(book_, plan, DroppedChapters::Removed, &report_);
    ASSERT_NE(newBook, 0u);
    const ObjectId book = RemoveTransportedBook(newBook, plan, report_);
    EXPECT_EQ(platform::FindOpenFile(Path("Manual.book")), book);
    ExpectNothingLeft();
    for (const char* name : ChapterNames) EXPECT_NE(platform::FindOpenFile(Path(name)), 0u) << name;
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
