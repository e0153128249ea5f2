// A colleague saves the team's master while an editor has it open: the
// scheme editor (modeless), the attribute library and the master color list
// (both modal) ask before their OK writes over that save. No writes nothing
// and keeps the editor open with its changes; Yes writes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/control/session_control.h"
#include "tests/support/files.h"
#include "tests/support/kelm_session.h"
#include "tests/support/named_case.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

const char* const Question = "Someone has saved the master main settings file since you opened it";

// The team's master, whose library may hold attributes.
std::string TeamMaster() {
    std::string master = testsupport::MainSettingsDocument;
    const std::string library = "<element-def tag=\"AttributeList\"/>";
    master.insert(master.find(library) + library.size(),
                  "<element-def tag=\"Attribute\"><attribute name=\"Name\"/><attribute name=\"Values\"/></element-def>");
    return master;
}

// What the colleague saved: that master with one more color.
std::string ColleaguesMaster() {
    std::string master = TeamMaster();
    const std::string blue = "<value>Blue</value>";
    master.insert(master.find(blue) + blue.size(), "<value>Teal</value>");
    return master;
}

struct EditorCase : testsupport::NamedCase {
    int command;
    const char* dialog;  // its resource
    bool modeless;
    const char* add;  // the action whose prompt adds the entry "Mine"
    int list;         // the item that shows "Mine" among its entries
    const char* ok;
    const char* cancel;
    bool writesLocalCopy;
};

const EditorCase Editors[] = {
    {{"SchemeEditor"}, 2, "zol_Dialog_SchemeEditor", true, "click 6", 5, "click 53", "click 54", true},
    {{"AttributeLibrary"}, 3, "zol_Dialog_AttributeList", false, "click 4", 3, "click 16", "click 17", true},
    {{"ColorList"}, 4, "cv_DialogStringsListEditor", false, "click 3", 2, "click 8", "click 9", false},
};

class MasterChangedOnDisk : public testsupport::KelmSession, public ::testing::WithParamInterface<EditorCase> {
protected:
    void SetUp() override {
        testsupport::KelmSession::SetUp();
        StartWithLocalCopy();
        testsupport::WriteFile(MasterPath(), TeamMaster());
        localCopy_ = testsupport::ReadFile(LocalCopyPath());
        alertsBefore_ = platform::AlertsShown().size();
    }
    void TearDown() override {
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
        testsupport::KelmSession::TearDown();
    }
    std::string MasterPath() const { return SettingsDir() + "/unreachable/KELM_MainSettings.fm"; }
    std::string LocalCopyPath() const { return CorvaneFolder() + "/KELM_MainSettings_LocalCopy.fm"; }

    // A modeless editor is open before anything is done in it; a modal one
    // takes the queued actions when its command runs (Finish).
    void Begin() const {
        if (GetParam().modeless) {
            ASSERT_TRUE(platform::RunCommandNumber(GetParam().command));
        }
    }
    void Finish() const {
        if (!GetParam().modeless) {
            ASSERT_TRUE(platform::RunCommandNumber(GetParam().command));
        }
    }
    // The action on the editor, with the answers to what it asks.
    void Act(const std::string& words, const std::function<void()>& answers = [] {}) const {
        std::string error;
        std::optional<platform::DialogAction> action = platform::ParseDialogAction(words, &error);
        ASSERT_TRUE(action.has_value()) << error;
        action->dialogName = GetParam().dialog;
        if (GetParam().modeless) {
            answers();
            ASSERT_TRUE(platform::ActOnModelessDialog(*action, &error)) << error;
        } else {
            platform::QueueDialogAction(*action);
            answers();
        }
    }
    // While the editor is open; in a modal one when it takes this turn.
    void WhileOpen(const std::string& what, const std::function<std::string()>& step) const {
        if (GetParam().modeless) {
            EXPECT_EQ(step(), "") << what;
            return;
        }
        platform::DialogAction check;
        check.kind = platform::DialogAction::Check;
        check.text = what;
        check.dialogName = GetParam().dialog;
        check.check = [step](const std::string&) { return step(); };
        platform::QueueDialogAction(check);
    }
    void AddMine() const {
        Act(GetParam().add, [] { platform::QueuePromptAnswer("Mine"); });
    }
    void ColleagueSaves(const std::string& master) const {
        WhileOpen("a colleague saves the master", [this, master] {
            testsupport::WriteFile(MasterPath(), master);
            return std::string();
        });
    }
    void ShowsMine() const {
        WhileOpen("the editor still shows Mine", [] {
            const std::optional<platform::ItemSnapshot> item = platform::DialogItem(GetParam().dialog, GetParam().list);
            const bool shows = item && std::count(item->labels.begin(), item->labels.end(), "Mine") == 1;
            return shows ? std::string() : std::string("the editor's change is gone");
        });
    }
    std::vector<std::string> NewAlerts() const {
        const std::vector<std::string>& all = platform::AlertsShown();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(alertsBefore_), all.end());
    }

    std::string localCopy_;

private:
    std::size_t alertsBefore_ = 0;
};

TEST_P(MasterChangedOnDisk, NoKeepsTheColleaguesSaveAndTheEditorsChanges) {
    Begin();
    AddMine();
    ColleagueSaves(ColleaguesMaster());
    Act(GetParam().ok, [] { platform::QueueAlertAnswer(false); });
    ShowsMine();
    Act(GetParam().cancel);
    Finish();
    ASSERT_EQ(NewAlerts().size(), 1u);
    EXPECT_THAT(NewAlerts()[0], HasSubstr(Question));
    EXPECT_THAT(NewAlerts()[0], HasSubstr(MasterPath()));
    EXPECT_EQ(testsupport::ReadFile(MasterPath()), ColleaguesMaster());
    EXPECT_EQ(testsupport::ReadFile(LocalCopyPath()), localCopy_);
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
}

TEST_P(MasterChangedOnDisk, YesWritesTheEditorsChangesOverIt) {
    Begin();
    AddMine();
    ColleagueSaves(ColleaguesMaster());
    Act(GetParam().ok, [] { platform::QueueAlertAnswer(true); });
    Finish();
    ASSERT_EQ(NewAlerts().size(), 1u);
    EXPECT_THAT(NewAlerts()[0], HasSubstr(Question));
    const std::string master = testsupport::ReadFile(MasterPath());
    EXPECT_THAT(master, HasSubstr(">Mine<"));
    EXPECT_THAT(master, ::testing::Not(HasSubstr(">Teal<")));
    EXPECT_EQ(testsupport::ReadFile(LocalCopyPath()), GetParam().writesLocalCopy ? master : localCopy_);
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
}

// Nothing that a colleague saved would be lost: OK writes without a question.
TEST_P(MasterChangedOnDisk, TheSameBytesSavedAgainAskNothing) {
    Begin();
    AddMine();
    ColleagueSaves(TeamMaster());
    Act(GetParam().ok);
    Finish();
    EXPECT_THAT(NewAlerts(), IsEmpty());
    EXPECT_THAT(testsupport::ReadFile(MasterPath()), HasSubstr(">Mine<"));
}

TEST_P(MasterChangedOnDisk, AMasterRemovedMeanwhileIsWrittenAgainWithoutAQuestion) {
    Begin();
    AddMine();
    WhileOpen("a colleague removes the master", [this] {
        std::filesystem::remove(MasterPath());
        return std::string();
    });
    Act(GetParam().ok);
    Finish();
    EXPECT_THAT(NewAlerts(), IsEmpty());
    EXPECT_THAT(testsupport::ReadFile(MasterPath()), HasSubstr(">Mine<"));
}

INSTANTIATE_TEST_SUITE_P(Editors, MasterChangedOnDisk, ::testing::ValuesIn(Editors), testsupport::CaseName());

}  // namespace
