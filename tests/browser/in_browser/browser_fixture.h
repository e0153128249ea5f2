// The base of the tests that open pages in headless Chromium: without a
// browser they are skipped, except under CI, which installs one
// (tools/setup.sh), so that a missing browser there is a fault.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/browser/site_check.h"

namespace browsercheck {

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path program = FindChromium();
        if (program.empty()) {
            if (std::getenv("CI") != nullptr) {
                FAIL() << "CI is set, and there is no chromium on PATH nor in KELM_CHROMIUM: tools/setup.sh installs it";
            }
            GTEST_SKIP() << "no chromium on PATH nor in KELM_CHROMIUM: install it (apt-get install chromium) to "
                            "open the pages in a browser";
        }
        browser_ = std::make_unique<Chromium>(program);
        ASSERT_FALSE(browser_->Folder().empty()) << "no scratch folder for the browser";
    }

    const Chromium& Browser() const { return *browser_; }

    // The problems of a check of the folder, as the check prints them; a
    // check that could not be made fails the test.
    std::vector<std::string> Problems(const std::filesystem::path& site) const {
        const SiteCheck check = CheckSite(*browser_, site);
        EXPECT_EQ(check.error, "");
        return Described(check.problems);
    }

    static std::vector<std::string> Described(const std::vector<LinkProblem>& problems) {
        std::vector<std::string> described;
        for (const LinkProblem& problem : problems) described.push_back(Describe(problem));
        return described;
    }

private:
    std::unique_ptr<Chromium> browser_;
};

}  // namespace browsercheck
