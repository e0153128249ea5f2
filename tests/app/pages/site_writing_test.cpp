// A site is written whole or not at all: whichever write or rename fails,
// the folder is left as it was (or not made), and the message names the
// page and the reason.
#include <cerrno>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "app/pages/site_render.h"
#include "tests/support/document_test.h"
#include "tests/support/named_case.h"

namespace {

namespace fs = std::filesystem;
using platform::FileFault;
using testsupport::CaseName;
using testsupport::NamedCase;

const std::vector<app::SitePage> NewSite = {
    {"A.html", "<p>new A</p>"}, {"B.html", "<p>new B</p>"}, {"index.html", "<p>new index</p>"}};

struct SiteFaultCase : NamedCase {
    FileFault::Kind kind;
    int error;
    const char* reason;
    bool earlierSite;  // the folder holds an earlier site and a file of someone else's
};

class SiteWriting : public testsupport::DocumentTest, public ::testing::WithParamInterface<SiteFaultCase> {
  protected:
    void TearDown() override {
        platform::ClearFileFaults();
        DocumentTest::TearDown();
    }
    fs::path Site() const { return folder_ / "out" / "site"; }
    // The site's folder made anew as the case has it.
    void PlaceEarlierSite() {
        fs::remove_all(folder_ / "out");
        if (!GetParam().earlierSite) return;
        testsupport::WriteFile((Site() / "A.html").string(), "<p>old A</p>");
        testsupport::WriteFile((Site() / "index.html").string(), "<p>old index</p>");
        testsupport::WriteFile((Site() / "notes.txt").string(), "someone's notes");
    }
    // Every file below the test's folder with its content.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            files[fs::relative(entry.path(), folder_).string()] =
                entry.is_regular_file() ? testsupport::ReadFile(entry.path().string()) : "(folder)";
        return files;
    }
};

// The 1st, 2nd, … write (or rename) fails until the site is written.
TEST_P(SiteWriting, LeavesTheFolderAsItWasWhicheverStepFails) {
    const SiteFaultCase& c = GetParam();
    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE("step " + std::to_string(k) + " fails");
        PlaceEarlierSite();
        const std::map<std::string, std::string> before = Files();
        platform::ClearFileFaults();
        platform::InjectFileFault({c.kind, c.error, k});
        try {
            app::WriteSite(Site(), NewSite);
            break;
        } catch (const std::runtime_error& failure) {
            const std::string page = (Site() / NewSite[static_cast<std::size_t>(k - 1)].name).string();
            EXPECT_EQ(std::string(failure.what()), "cannot write the site " + Site().string() + ": " + page + ": " + c.reason);
        }
        EXPECT_EQ(Files(), before);
        ASSERT_LT(k, 10) << "the site is never written";
    }
    EXPECT_EQ(k, static_cast<int>(NewSite.size()) + 1) << "every page was one step";
    for (const app::SitePage& page : NewSite) EXPECT_EQ(testsupport::ReadFile((Site() / page.name).string()), page.html);
    if (c.earlierSite) {
        EXPECT_EQ(testsupport::ReadFile((Site() / "notes.txt").string()), "someone's notes");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SiteWriting,
    ::testing::Values(
        SiteFaultCase{{"WriteIntoANewFolder"}, FileFault::Write, ENOSPC, "No space left on device", false},
        SiteFaultCase{{"RenameIntoANewFolder"}, FileFault::Rename, EACCES, "Permission denied", false},
        SiteFaultCase{{"WriteOverAnEarlierSite"}, FileFault::Write, EACCES, "Permission denied", true},
        SiteFaultCase{{"RenameOverAnEarlierSite"}, FileFault::Rename, ENOSPC, "No space left on device", true}),
    CaseName());

}  // namespace
