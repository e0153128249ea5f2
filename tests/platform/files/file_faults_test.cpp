// The switch that fails the host's k-th file write or rename as the system
// would: the save that it strikes says why and changes nothing, the others
// go through, and the counts let a test find every write of a piece of work.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/document_test.h"
#include "tests/support/named_case.h"

namespace {

namespace fs = std::filesystem;
using platform::FileFault;
using testsupport::CaseName;
using testsupport::NamedCase;

// Two chapters and a book written as a person would (so that a save
// changes their bytes), opened and changed.
class FileFaultTest : public testsupport::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        OpenChangedFiles();
    }
    // The files written anew and opened again, the chapters changed.
    void OpenChangedFiles() {
        platform::CloseAllFiles();
        before_.clear();
        opened_.clear();
        for (const char* chapter : {"a.fm", "b.fm"})
            fs::copy_file(std::string(KELM_FIXTURES_DIR) + "/sample.fm", Path(chapter), fs::copy_options::overwrite_existing);
        testsupport::WriteFile(Path("Manual.book"), "<book><component path=\"a.fm\"/><component path=\"b.fm\"/></book>");
        for (const char* file : Files) {
            before_.push_back(testsupport::ReadFile(Path(file)));
            opened_.push_back(OpenInFolder(file));
        }
        for (ObjectId doc : {opened_[0], opened_[1]})
            F_ApiAddText(doc, TextLoc{F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object, 0}, "changed ");
    }
    // Saves each file in place, in order: whether each save went through.
    std::vector<bool> SaveAll() {
        std::vector<bool> saved;
        for (ObjectId file : opened_) saved.push_back(F_ApiSimpleSave(file, "", 0) == file);
        return saved;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static constexpr const char* Files[] = {"a.fm", "b.fm", "Manual.book"};
    std::vector<std::string> before_;
    std::vector<ObjectId> opened_;
};

struct FaultCase : NamedCase {
    FileFault::Kind kind;
    int error;
    const char* reason;
};

class FailedSave : public FileFaultTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FailedSave, NamesTheFileAndTheReasonAndLeavesTheOldFileAlone) {
    const FaultCase& c = GetParam();
    for (std::size_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE("the save struck is number " + std::to_string(k));
        OpenChangedFiles();
        platform::ClearFileFaults();
        platform::InjectFileFault({c.kind, c.error, static_cast<int>(k)});
        F_ApiClearErrno();
        std::vector<bool> expected(3, true);
        expected[k - 1] = false;
        EXPECT_EQ(SaveAll(), expected);
        EXPECT_EQ(F_ApiErrno(), HostErrSaveFailed);
        EXPECT_EQ(platform::LastFileError(), Path(Files[k - 1]) + ": " + c.reason);
        // A plug-in reads the same through the API.
        EXPECT_EQ(F_ApiGetString(0, 0, SessLastFileError), platform::LastFileError());
        for (std::size_t file = 1; file <= 3; ++file) {
            const bool unchanged = testsupport::ReadFile(Path(Files[file - 1])) == before_[file - 1];
            EXPECT_EQ(unchanged, file == k) << Files[file - 1];
        }
        if (k < 3) {
            EXPECT_EQ(F_ApiGetInt(opened_[k - 1], opened_[k - 1], DocModified), 1) << "its changes stay unsaved";
        }
        EXPECT_EQ(Names(), (std::vector<std::string>{"Manual.book", "a.fm", "b.fm"})) << "no temporary file is left";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedSave,
                         ::testing::Values(FaultCase{{"WriteOnAFullDisk"}, FileFault::Write, ENOSPC, "No space left on device"},
                                           FaultCase{{"WriteWithoutPermission"}, FileFault::Write, EACCES, "Permission denied"},
                                           FaultCase{{"RenameOnAFullDisk"}, FileFault::Rename, ENOSPC, "No space left on device"},
                                           FaultCase{{"RenameWithoutPermission"}, FileFault::Rename, EACCES, "Permission denied"}),
                         CaseName());

TEST_F(FileFaultTest, CountsEveryWriteAndRenameTriedFromTheStart) {
    EXPECT_EQ(platform::FileWritesDone().writes, 0);
    SaveAll();
    EXPECT_EQ(platform::FileWritesDone().writes, 3);
    EXPECT_EQ(platform::FileWritesDone().renames, 3);
    // A file refused before anything is written counts as no write.
    ASSERT_EQ(::chmod(Path("a.fm").c_str(), 0444), 0);
    EXPECT_EQ(F_ApiSimpleSave(opened_[0], "", 0), 0u);
    EXPECT_EQ(platform::FileWritesDone().writes, 3);
    platform::InjectFileFault({FileFault::Write, ENOSPC, 1});
    EXPECT_EQ(F_ApiSimpleSave(opened_[1], "", 0), 0u);
    EXPECT_EQ(platform::FileWritesDone().writes, 4) << "a failed write counts";
    EXPECT_EQ(platform::FileWritesDone().renames, 3) << "a failed write renames nothing";
}

// A fault counts from when it is armed, and several may wait at once.
TEST_F(FileFaultTest, FaultsCountFromWhenTheyAreArmed) {
    ASSERT_EQ(F_ApiSimpleSave(opened_[0], "", 0), opened_[0]);
    platform::InjectFileFault({FileFault::Write, ENOSPC, 2});
    platform::InjectFileFault({FileFault::Rename, EACCES, 1});
    EXPECT_EQ(SaveAll(), (std::vector<bool>{false, false, true}));
}

TEST_F(FileFaultTest, ResettingTheSessionDisarmsTheFaultsAndStartsTheCountAgain) {
    platform::InjectFileFault({FileFault::Write, ENOSPC, 1});
    platform::InjectFileFault({FileFault::Rename, ENOSPC, 1});
    ASSERT_EQ(F_ApiSimpleSave(opened_[0], "", 0), 0u);
    platform::ResetSession();
    EXPECT_EQ(platform::FileWritesDone().writes, 0);
    EXPECT_EQ(platform::FileWritesDone().renames, 0);
    const ObjectId doc = OpenInFolder("a.fm");
    EXPECT_EQ(F_ApiSimpleSave(doc, "", 0), doc) << platform::LastFileError();
    EXPECT_EQ(platform::FileWritesDone().writes, 1);
}

TEST_F(FileFaultTest, ClearingTheFaultsDisarmsThem) {
    platform::InjectFileFault({FileFault::Write, ENOSPC, 1});
    platform::ClearFileFaults();
    EXPECT_EQ(SaveAll(), (std::vector<bool>(3, true)));
}

}  // namespace
