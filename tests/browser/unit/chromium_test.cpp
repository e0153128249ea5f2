// Running the browser, with stand-ins for it where a real one is not needed.
#include "tests/browser/chromium.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "tests/browser/site_check.h"
#include "tests/support/files.h"
#include "tests/support/named_case.h"

namespace {

namespace fs = std::filesystem;
using browsercheck::Chromium;

// An unescaped # or ? would end the path part of the URL, and a plain % would start an escape, so
// the three become %23, %3F and %25.
TEST(FileUrlTest, EscapesWhatAUrlPathCannotHold) {
    EXPECT_EQ(browsercheck::FileUrl("/tmp/site/a b#c%d?.html"), "file:///tmp/site/a%20b%23c%25d%3F.html");
    // Dots are resolved before escaping, so /tmp/./site/../ shrinks to /tmp/. The letter takes two
    // UTF-8 bytes, and each byte gets its own escape.
    EXPECT_EQ(browsercheck::FileUrl("/tmp/./site/../Kapitel-\xC3\xA4.html"), "file:///tmp/Kapitel-%C3%A4.html");
}

TEST(FindChromiumTest, TheEnvironmentNamesTheBrowserFirst) {
    const char* before = std::getenv("KELM_CHROMIUM");
    // The value is copied because the pointer from getenv may no longer hold after setenv changes
    // the variable.
    const std::string kept = before != nullptr ? before : "";
    setenv("KELM_CHROMIUM", "/opt/browser/chrome", 1);
    EXPECT_EQ(browsercheck::FindChromium(), fs::path("/opt/browser/chrome"));
    if (before != nullptr) {
        setenv("KELM_CHROMIUM", kept.c_str(), 1);
    } else {
        // A variable that was not set is removed again, since an empty one would not be the same
        // state for the tests that follow.
        unsetenv("KELM_CHROMIUM");
    }
}

// A stand-in for the browser: a shell script, or no program at all.
struct StandInCase : testsupport::NamedCase {
    const char* script;  // empty: there is no program
    const char* error;   // what the check says; PROGRAM and PAGE stand for their paths
};

std::string Filled(std::string text, const std::string& word, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the word itself is
    // not replaced again and the loop ends.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + value.size())) {
        text.replace(at, word.size(), value);
    }
    return text;
}

class BrowserStandInTest : public ::testing::TestWithParam<StandInCase> {
protected:
    void TearDown() override { testsupport::RemoveScratchFolder(folder_); }
    fs::path folder_ = testsupport::MakeScratchFolder("kelm-stand-in-");
};

TEST_P(BrowserStandInTest, AFailingBrowserIsReportedAndTheCheckIsNotMade) {
    const fs::path program = folder_ / "chromium";
    // With an empty script nothing is written, and the path names no file at all.
    if (*GetParam().script != '\0') {
        testsupport::WriteFile(program.string(), std::string("#!/bin/sh\n") + GetParam().script + "\n");
        // The script can be started only with the execute right.
        fs::permissions(program, fs::perms::owner_all);
    }
    const fs::path page = folder_ / "site/index.html";
    testsupport::WriteFile(page.string(), "<p>x</p>");
    // Declared outside the block, because the path is needed after the browser object is gone.
    fs::path scratch;
    {
        const Chromium browser(program);
        scratch = browser.Folder();
        ASSERT_TRUE(fs::is_directory(scratch / "profile"));
        const browsercheck::SiteCheck check = browsercheck::CheckSite(browser, folder_ / "site");
        // PROGRAM is filled in first and PAGE in the result of that, so the program's path must
        // not contain the word PAGE.
        EXPECT_EQ(check.error, Filled(Filled(GetParam().error, "PROGRAM", program.string()), "PAGE", page.string()));
        // The site has one page, but a page that failed to load does not count as loaded.
        EXPECT_EQ(check.pages, 0);
    }
    // The block's end has destroyed the browser object, which must take its scratch folder along.
    EXPECT_FALSE(fs::exists(scratch)) << "the browser's scratch folder stays behind";
}

// What the program wrote to its error output is expected behind the status. Exit status 0 without
// output is a failure too. Death by signal 9 is expected as 128 + 9 = 137, the way a shell reports
// it.
INSTANTIATE_TEST_SUITE_P(
    StandIns, BrowserStandInTest,
    ::testing::Values(StandInCase{"Missing", "", "cannot run PROGRAM"},
                      StandInCase{"ExitsWithAFailure", "echo starting >&2; echo 'no display' >&2; exit 3",
                                  "PROGRAM failed on PAGE with status 3:\nstarting\nno display\n"},
                      StandInCase{"PrintsNoDom", "exit 0", "the browser built no DOM of PAGE"},
                      StandInCase{"IsKilledBySignal", "kill -9 $$", "PROGRAM failed on PAGE with status 137:\n"}),
    testsupport::CaseName());

// Whether the process runs: it is there and no zombie waiting to be reaped.
bool Runs(pid_t process) {
    // Signal 0 sends nothing and just asks whether the process can be signalled. A zombie still
    // passes this test, which is why its state is read next.
    if (kill(process, 0) != 0) return false;
    const std::string stat = testsupport::ReadFile("/proc/" + std::to_string(process) + "/stat");
    // The line has the form "412 (sleep) Z ...". The name may itself contain ") ", so the last one
    // is taken; the state letter stands two characters after its start.
    const size_t state = stat.rfind(") ");
    return state != std::string::npos && stat.compare(state + 2, 1, "Z") != 0;
}

// Whether the process ends within the time: a killed process ends as soon
// as it is scheduled again, not at once.
bool EndsWithin(pid_t process, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The process is looked at before the clock, so even a limit of zero gives it one look.
    while (Runs(process)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(BrowserStandInTest, ABrowserThatNeverFinishesIsStoppedWithItsHelpers) {
    const fs::path folder = testsupport::MakeScratchFolder("kelm-stand-in-");
    const fs::path program = folder / "chromium";
    const fs::path helperPid = folder / "helper.pid";
    // It starts a helper, as the browser does, and both wait far longer than allowed.
    testsupport::WriteFile(program.string(), "#!/bin/sh\nsleep 30 &\necho $! > " + helperPid.string() + "\nsleep 30\n");
    fs::permissions(program, fs::perms::owner_all);
    testsupport::WriteFile((folder / "page.html").string(), "<p>x</p>");
    const auto start = std::chrono::steady_clock::now();
    // The browser object is a temporary and is destroyed at the end of this statement, before the
    // result is looked at.
    const browsercheck::BrowserRun run = Chromium(program, std::chrono::seconds(1)).DumpDom(folder / "page.html");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.error, program.string() + " did not finish " + (folder / "page.html").string() + " within 1 s");
    // The run took less than 10 s and the wait adds about 5 s, well short of the helper's 30 s
    // sleep. A helper gone by then was stopped and did not simply finish.
    EXPECT_TRUE(EndsWithin(std::stoi(testsupport::ReadFile(helperPid.string())), std::chrono::seconds(5)))
        << "the browser's helper still runs";
    testsupport::RemoveScratchFolder(folder);
}

TEST(BrowserStandInTest, ThereIsNoPageToCheck) {
    const fs::path folder = testsupport::MakeScratchFolder("kelm-stand-in-");
    const browsercheck::SiteCheck check = browsercheck::CheckSite(Chromium("/bin/true"), folder);
    EXPECT_EQ(check.error, "there is no HTML page in " + folder.string());
    testsupport::RemoveScratchFolder(folder);
}

}  // namespace
