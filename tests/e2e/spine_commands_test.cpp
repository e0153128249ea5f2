// Command dispatch after a full start-up: the commands the frame carries
// out itself, the uncolor question, and numbers without a command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "tests/support/kelm_session.h"
#include "tests/support/named_case.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs commands by number against a started plug-in and checks the alerts they produce. The
// fixture starts with a local copy, drops the interaction errors gathered so far and notes how
// many alerts exist, so later alerts can be told from those of the start-up. An answer has to be
// queued before the command that asks for it, which RunAnswering takes care of. Derived fixtures
// build on the same set-up and add parameters or an open document.
const std::string UncolorQuestion =
    testsupport::Banner +
    "This command has the same effect as refreshing the EDD definitions to remove format overrides. It will remove "
    "all format overrides, whether applied by KELM or otherwise. Are you sure you want to continue?\n\n If you "
    "choose Yes, this warning will not appear again.";

class Commands : public testsupport::KelmSession {
protected:
    void SetUp() override {
        testsupport::KelmSession::SetUp();
        StartWithLocalCopy();
        platform::TakeInteractionErrors();
        // Counted last, so that alerts shown by the start-up lie below this index and NewAlerts
        // leaves them out.
        alertsBefore_ = platform::AlertsShown().size();
    }

    // Alerts shown since the start-up.
    std::vector<std::string> NewAlerts() const {
        // The host's list covers the whole session, so the new alerts are its tail: with 2 alerts
        // at set-up and 3 now, only the third is returned. This holds only while the list has not
        // become shorter than alertsBefore_.
        const std::vector<std::string>& all = platform::AlertsShown();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(alertsBefore_), all.end());
    }

    // How often the uncolor question was asked since the start-up; the
    // commands may show messages of their own after it.
    long QuestionsAsked() const {
        const std::vector<std::string> alerts = NewAlerts();
        return std::count(alerts.begin(), alerts.end(), UncolorQuestion);
    }

    // Runs a command through the host's menu; answers the alert it shows with `yes`.
    static void RunAnswering(int command, bool yes) {
        // Queued first because the alert is answered while the command is still running.
        platform::QueueAlertAnswer(yes);
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_TRUE(platform::RunCommandNumber(command)) << "command " << command;
    }

private:
    std::size_t alertsBefore_ = 0;
};

TEST_F(Commands, NumbersWithoutACommandDoNothing) {
    // 21 is the highest number the tests here run as a command, so 22 probes just past it; the
    // others probe zero, a negative and a large number.
    for (const int number : {0, 22, -1, 1000}) {
        const std::size_t lines = platform::Transcript().size();
        testsupport::CallCommand(number);
        EXPECT_EQ(platform::Transcript().size(), lines) << "command " << number;
    }
    EXPECT_THAT(NewAlerts(), IsEmpty());
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

TEST_F(Commands, UncolorQuestionAnsweredNoIsAskedAgainByBothCommands) {
    RunAnswering(20, false);
    // ElementsAre also proves that after a No the command shows nothing but the question.
    EXPECT_THAT(NewAlerts(), ElementsAre(UncolorQuestion));
    RunAnswering(20, false);
    RunAnswering(21, false);
    // Commands 20, 20 and 21 were each answered No, so neither one's refusal silences the other:
    // three questions.
    EXPECT_EQ(QuestionsAsked(), 3);
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

struct UncolorCase : testsupport::NamedCase {
    int answeredYes;  // the command whose question is answered Yes
    int later;        // a command run afterwards
};

class UncolorAnsweredYes : public Commands, public ::testing::WithParamInterface<UncolorCase> {};

TEST_P(UncolorAnsweredYes, SilencesBothCommandsForTheRestOfTheSession) {
    RunAnswering(GetParam().answeredYes, true);
    // No answer is queued for this run or the next, since neither may ask. For DocumentThenBook,
    // 20 asks and gets Yes, then 21 and 20 run silently, and the count stays at 1.
    ASSERT_TRUE(platform::RunCommandNumber(GetParam().later));
    ASSERT_TRUE(platform::RunCommandNumber(GetParam().answeredYes));
    EXPECT_EQ(QuestionsAsked(), 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, UncolorAnsweredYes,
                         ::testing::Values(UncolorCase{"DocumentThenBook", 20, 21},
                                           UncolorCase{"BookThenDocument", 21, 20},
                                           UncolorCase{"DocumentTwice", 20, 20}), testsupport::CaseName());

TEST_F(Commands, UncolorQuestionIsAskedAgainAfterTheNextStartUp) {
    RunAnswering(20, true);
    platform::ResetSession();
    // The reset comes before the settings folder is set and the plug-in loaded again, and only
    // then can the second start-up run.
    platform::SetSettingsDir(SettingsDir());
    std::string error;
    ASSERT_TRUE(platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) << error;
    StartWithLocalCopy();
    // A fresh index is needed because alertsBefore_ was counted in the first session.
    const std::size_t before = platform::AlertsShown().size();
    RunAnswering(21, false);
    // Guards the subscript below. Only the first new alert is compared, as the command may show
    // more after it.
    ASSERT_GT(platform::AlertsShown().size(), before);
    EXPECT_EQ(platform::AlertsShown()[before], UncolorQuestion);
}

TEST_F(Commands, TestShowsZerosWithoutDocumentOrBook) {
    RunAnswering(1, true);
    EXPECT_THAT(NewAlerts(), ElementsAre(testsupport::Banner + "Doc:  0\n\nElement:  0"));
}

TEST_F(Commands, TestShowsTheActiveBookWhenNoDocumentIsActive) {
    const std::string folder = SettingsDir() + "/book";
    testsupport::WriteFile(folder + "/chapter.fm", testsupport::SmallDocument);
    testsupport::WriteFile(folder + "/manual.book", R"(<book><component path="chapter.fm"/></book>)");
    std::string error;
    const ObjectId book = platform::OpenFile(folder + "/manual.book", &error);
    ASSERT_NE(book, 0u) << error;
    // With a document active the test would not show that the command falls back to the book,
    // whose id then stands after "Doc:".
    ASSERT_EQ(F_ApiGetId(0, 0, SessActiveDoc), 0u) << "opening a book opens none of its documents";
    RunAnswering(1, true);
    EXPECT_THAT(NewAlerts(), ElementsAre(testsupport::Banner + "Doc:  " + std::to_string(book) + "\n\nElement:  0"));
}

// Test names the active document and the element its selection designates.
class TestCommandOnADocument : public Commands {
protected:
    void SetUp() override {
        // The base set-up runs first; the document is opened after the alerts were counted, so an
        // alert caused by opening it would show up in NewAlerts.
        Commands::SetUp();
        const std::string path = SettingsDir() + "/docs/small.fm";
        testsupport::WriteFile(path, testsupport::SmallDocument);
        std::string error;
        doc_ = platform::OpenFile(path, &error);
        ASSERT_NE(doc_, 0u) << error;
        ASSERT_EQ(F_ApiGetId(0, 0, SessActiveDoc), doc_);
    }

    ObjectId Element(const char* selector) const {
        const ObjectId element = platform::FindElement(doc_, selector);
        // EXPECT is used because ASSERT cannot leave a function that returns a value; a selector
        // without a match therefore yields 0 and the test continues.
        EXPECT_NE(element, 0u) << selector;
        return element;
    }

    void Select(const ElementRange& range) const { F_ApiSetElementRange(doc_, doc_, DocElementSelection, range); }

    std::string Shown(ObjectId element) const {
        return testsupport::Banner + "Doc:  " + std::to_string(doc_) + "\n\nElement:  " + std::to_string(element);
    }

    ObjectId doc_ = 0;
};

TEST_F(TestCommandOnADocument, ShowsTheFirstElementOfAnElementSelection) {
    const ObjectId root = Element("root");
    const ObjectId second = Element("Para[2]");
    // The range begins before the second Para and ends at the root with no child named. The
    // command must report the child at the start, not the root that holds it.
    Select({{root, second, 0}, {root, 0, 0}});
    RunAnswering(1, true);
    EXPECT_THAT(NewAlerts(), ElementsAre(Shown(second)));
}

TEST_F(TestCommandOnADocument, ShowsTheElementHoldingAnInsertionPoint) {
    const ObjectId first = Element("Para[1]");
    // Both ends are equal, at offset 3 with no child, so only the holding element is left to
    // report.
    Select({{first, 0, 3}, {first, 0, 3}});
    RunAnswering(1, true);
    EXPECT_THAT(NewAlerts(), ElementsAre(Shown(first)));
}

TEST_F(Commands, AboutShowsVersionDateAndSupportAddress) {
    RunAnswering(19, true);
    const std::vector<std::string> alerts = NewAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test; the rest of the text is free to vary.
    EXPECT_EQ(alerts[0].rfind(testsupport::Banner + "KELM plugin, version 1.01, compiled 03/02/2008.", 0), 0u) << alerts[0];
    EXPECT_THAT(alerts[0], ::testing::HasSubstr("freeware"));
    EXPECT_THAT(alerts[0], ::testing::HasSubstr("support@kelm.invalid"));
}

}  // namespace
