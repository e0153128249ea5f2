// Saves that keep what they replace: the file behind a symbolic link, the
// old file's mode and owner, a read-only file left alone, long file names,
// leftovers of interrupted saves, and failures that say why.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/files/file_format.h"
#include "tests/support/document_test.h"
#include "tests/support/named_case.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CaseName;
using testsupport::NamedCase;

class FileSavingTest : public testsupport::DocumentTest {
  protected:
    // Opens the fixture from `name` (a path in the folder) and changes its first paragraph.
    ObjectId OpenAndEdit(const std::string& name) {
        const ObjectId doc = OpenInFolder(name);
        F_ApiAddText(doc, TextLoc{F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object, 0}, Edit);
        return doc;
    }
    void PlaceFixture(const std::string& name) {
        fs::create_directories(fs::path(Path(name)).parent_path());
        fs::copy_file(std::string(KELM_FIXTURES_DIR) + "/sample.fm", Path(name));
    }
    bool HoldsEdit(const std::string& name) const {
        return testsupport::ReadFile(Path(name)).find(Edit) != std::string::npos;
    }
    // The names in a folder of the test's folder, sorted.
    std::vector<std::string> Names(const std::string& sub = "") const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_ / sub)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    mode_t Mode(const std::string& name) const {
        struct stat info {};
        EXPECT_EQ(::stat(Path(name).c_str(), &info), 0) << name;
        return info.st_mode & 07777;
    }
    static constexpr const char* Edit = "changed ";
};

// The links, in order from the one opened to the file: each names the next,
// "%DIR%" standing for the test's folder.
struct LinkCase : NamedCase {
    std::vector<std::pair<const char*, std::string>> links;
};

class SaveThroughLinks : public FileSavingTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SaveThroughLinks, ReplacesTheLinkedFileAndKeepsTheLinks) {
    PlaceFixture("real/sample.fm");
    for (const auto& [link, target] : GetParam().links) {
        std::string text = target;
        if (text.rfind("%DIR%", 0) == 0) text = folder_.string() + text.substr(5);
        fs::create_symlink(text, Path(link));
    }
    const std::vector<std::string> before = Names("real");
    const ObjectId doc = OpenAndEdit(GetParam().links.front().first);
    ASSERT_NE(F_ApiSimpleSave(doc, "", 0), 0u) << platform::LastFileError();
    for (const auto& link : GetParam().links) EXPECT_TRUE(fs::is_symlink(Path(link.first))) << link.first;
    EXPECT_TRUE(HoldsEdit("real/sample.fm"));
    EXPECT_EQ(Names("real"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Links, SaveThroughLinks,
    ::testing::Values(LinkCase{{"RelativeLink"}, {{"link.fm", "real/sample.fm"}}},
                      LinkCase{{"AbsoluteLink"}, {{"link.fm", "%DIR%/real/sample.fm"}}},
                      LinkCase{{"LinkToALinkInAnotherFolder"},
                               {{"link.fm", "real/middle.fm"}, {"real/middle.fm", "sample.fm"}}}),
    CaseName());

TEST_F(FileSavingTest, SaveAsThroughALinkToNoFileYetMakesTheFileItNames) {
    PlaceFixture("sample.fm");
    fs::create_directories(Path("real"));
    fs::create_symlink("real/new.fm", Path("out.fm"));
    const ObjectId doc = OpenAndEdit("sample.fm");
    ASSERT_NE(F_ApiSimpleSave(doc, Path("out.fm"), 0), 0u) << platform::LastFileError();
    EXPECT_TRUE(fs::is_symlink(Path("out.fm")));
    EXPECT_TRUE(HoldsEdit("real/new.fm"));
}

TEST_F(FileSavingTest, ALinkThatLeadsInACircleIsRefused) {
    PlaceFixture("sample.fm");
    fs::create_symlink("b.fm", Path("a.fm"));
    fs::create_symlink("a.fm", Path("b.fm"));
    const ObjectId doc = OpenAndEdit("sample.fm");
    EXPECT_EQ(F_ApiSimpleSave(doc, Path("a.fm"), 0), 0u);
    EXPECT_NE(platform::LastFileError().find("symbolic links"), std::string::npos) << platform::LastFileError();
    EXPECT_TRUE(fs::is_symlink(Path("a.fm")));
}

struct ModeCase : NamedCase {
    mode_t mode;
};

class SaveKeepsTheMode : public FileSavingTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SaveKeepsTheMode, OfTheFileItReplaces) {
    PlaceFixture("sample.fm");
    ASSERT_EQ(::chmod(Path("sample.fm").c_str(), GetParam().mode), 0);
    const ObjectId doc = OpenAndEdit("sample.fm");
    ASSERT_NE(F_ApiSimpleSave(doc, "", 0), 0u) << platform::LastFileError();
    EXPECT_TRUE(HoldsEdit("sample.fm"));
    EXPECT_EQ(Mode("sample.fm"), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveKeepsTheMode,
                         ::testing::Values(ModeCase{{"PrivateToItsOwner"}, 0600}, ModeCase{{"GroupWritable"}, 0664},
                                           ModeCase{{"GroupReadable"}, 0640}, ModeCase{{"Executable"}, 0755}),
                         CaseName());

TEST_F(FileSavingTest, ANewFileTakesTheModeTheUmaskAllows) {
    PlaceFixture("sample.fm");
    const ObjectId doc = OpenAndEdit("sample.fm");
    const mode_t earlier = ::umask(027);
    const ObjectId saved = F_ApiSimpleSave(doc, Path("new.fm"), 0);
    ::umask(earlier);
    ASSERT_NE(saved, 0u) << platform::LastFileError();
    EXPECT_EQ(Mode("new.fm"), 0640u);
}

TEST_F(FileSavingTest, SaveKeepsTheOwnerWhereTheProcessMayGiveFilesAway) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
    PlaceFixture("sample.fm");
    ASSERT_EQ(::chown(Path("sample.fm").c_str(), 4242, 4343), 0);
    const ObjectId doc = OpenAndEdit("sample.fm");
    ASSERT_NE(F_ApiSimpleSave(doc, "", 0), 0u) << platform::LastFileError();
    struct stat info {};
    ASSERT_EQ(::stat(Path("sample.fm").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4242u);
    EXPECT_EQ(info.st_gid, 4343u);
}

class ReadOnlyFile : public FileSavingTest, public ::testing::WithParamInterface<ModeCase> {};

// The mode bits decide, not whether the write would go through: the
// superuser's would.
TEST_P(ReadOnlyFile, IsRefusedAndLeftAsItWas) {
    PlaceFixture("sample.fm");
    const std::string original = testsupport::ReadFile(Path("sample.fm"));
    ASSERT_EQ(::chmod(Path("sample.fm").c_str(), GetParam().mode), 0);
    const ObjectId doc = OpenAndEdit("sample.fm");
    EXPECT_EQ(F_ApiSimpleSave(doc, "", 0), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrSaveFailed);
    EXPECT_EQ(platform::LastFileError(), Path("sample.fm") + ": the file is read-only");
    EXPECT_EQ(testsupport::ReadFile(Path("sample.fm")), original);
    EXPECT_EQ(Mode("sample.fm"), GetParam().mode);
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"sample.fm"});
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadOnlyFile,
                         ::testing::Values(ModeCase{{"ReadableByAll"}, 0444}, ModeCase{{"ReadableByItsOwner"}, 0400},
                                           ModeCase{{"ReadableByItsGroup"}, 0440}),
                         CaseName());

TEST_F(FileSavingTest, AFileNameNearTheSystemsLimitSaves) {
    std::string name;
    for (int i = 0; i < 80; ++i) name += "\xE6\x96\x87";  // 80 CJK characters, 240 bytes
    name += ".fm";
    PlaceFixture(name);
    const ObjectId doc = OpenAndEdit(name);
    ASSERT_NE(F_ApiSimpleSave(doc, "", 0), 0u) << platform::LastFileError();
    EXPECT_TRUE(HoldsEdit(name));
    EXPECT_EQ(Names(), std::vector<std::string>{name});
    platform::CloseAllFiles();
    EXPECT_NE(OpenInFolder(name), 0u);
}

// Runs a save of `name` in a child process that stops for good in the middle
// of writing, as a killed program would.
void InterruptedSave(const std::string& path) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::fileformat::WriteFileAtomically(path, [](int fd) {
            const char part[] = "<?xml version=\"1.0\"";
            ::_exit(::write(fd, part, sizeof part - 1) > 0 ? 0 : 1);
            return true;
        });
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(FileSavingTest, ALaterSaveRemovesTheLeftoverOfItsOwnInterruptedSave) {
    PlaceFixture("sample.fm");
    PlaceFixture("other.fm");
    InterruptedSave(Path("sample.fm"));
    InterruptedSave(Path("other.fm"));
    ASSERT_EQ(Names().size(), 4u) << "each interrupted save leaves its temporary file";
    // Files of names like a temporary one's, made by someone else, stay.
    testsupport::WriteFile(Path("sample.fm.saving-Ab12Cd"), "not ours");
    testsupport::WriteFile(Path(".sample.fm.kelm-saving"), "not ours");

    const ObjectId doc = OpenAndEdit("sample.fm");
    ASSERT_NE(F_ApiSimpleSave(doc, "", 0), 0u) << platform::LastFileError();
    EXPECT_TRUE(HoldsEdit("sample.fm"));
    const std::vector<std::string> names = Names();
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "sample.fm.saving-Ab12Cd"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), ".sample.fm.kelm-saving"), 1);

    const ObjectId other = OpenAndEdit("other.fm");
    ASSERT_NE(F_ApiSimpleSave(other, "", 0), 0u) << platform::LastFileError();
    EXPECT_EQ(Names(), (std::vector<std::string>{".sample.fm.kelm-saving", "other.fm", "sample.fm",
                                                 "sample.fm.saving-Ab12Cd"}));
}

TEST_F(FileSavingTest, ASaveUnderWayElsewhereIsNeitherDisturbedNorOverwritten) {
    PlaceFixture("sample.fm");
    int started[2];
    int release[2];
    ASSERT_EQ(::pipe(started), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string failure = platform::fileformat::WriteFileAtomically(Path("sample.fm"), [&](int) {
            char go = 0;
            return ::write(started[1], "s", 1) == 1 && ::read(release[0], &go, 1) == 1;
        });
        ::_exit(failure.empty() ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(::read(started[0], &signal, 1), 1);
    const ObjectId doc = OpenAndEdit("sample.fm");
    EXPECT_EQ(F_ApiSimpleSave(doc, "", 0), 0u);
    EXPECT_EQ(platform::LastFileError(), Path("sample.fm") + ": another save of the file is under way");
    ASSERT_EQ(::write(release[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other save completes";
    for (int fd : {started[0], started[1], release[0], release[1]}) ::close(fd);
    EXPECT_EQ(Names(), std::vector<std::string>{"sample.fm"});
}

struct FailureCase : NamedCase {
    const char* target;  // in the test's folder; "sub" is a folder there
    const char* reason;
};

class SaveFailure : public FileSavingTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFailure, SaysWhyFromTheSystemsError) {
    PlaceFixture("sample.fm");
    fs::create_directories(Path("sub"));
    const ObjectId doc = OpenAndEdit("sample.fm");
    EXPECT_EQ(F_ApiSimpleSave(doc, Path(GetParam().target), 0), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrSaveFailed);
    EXPECT_EQ(platform::LastFileError(), Path(GetParam().target) + ": " + GetParam().reason);
    EXPECT_EQ(Names(), (std::vector<std::string>{"sample.fm", "sub"}));
}

const std::string TooLongName = std::string(300, 'n') + ".fm";

INSTANTIATE_TEST_SUITE_P(
    Failures, SaveFailure,
    ::testing::Values(FailureCase{{"IsAFolder"}, "sub", "is a folder"},
                      FailureCase{{"NameTooLong"}, TooLongName.c_str(), "File name too long"},
                      FailureCase{{"NoSuchFolder"}, "missing/x.fm", "No such file or directory"},
                      FailureCase{{"BelowAFile"}, "sample.fm/x.fm", "Not a directory"}),
    CaseName());

TEST_F(FileSavingTest, AFullDiskIsNamedAndLeavesNothingBehind) {
    PlaceFixture("sample.fm");
    const std::string original = testsupport::ReadFile(Path("sample.fm"));
    const std::string failure = platform::fileformat::WriteFileAtomically(Path("sample.fm"), [](int) {
        errno = ENOSPC;  // what write() reports when the disk is full
        return false;
    });
    EXPECT_EQ(failure, Path("sample.fm") + ": No space left on device");
    EXPECT_EQ(testsupport::ReadFile(Path("sample.fm")), original);
    EXPECT_EQ(Names(), std::vector<std::string>{"sample.fm"});
}

}  // namespace
