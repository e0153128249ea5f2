// The kit dialogs' buttons through the host's modal run and the real
// plug-in's F_ApiDialogEvent: the list editor's editing buttons keep the
// dialog open (the keep-open value handed back with F_ApiReturnValue), and
// OK and Cancel of every kit dialog let it close.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "tests/support/kelm_session.h"
#include "tests/support/named_case.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct ButtonsCase : testsupport::NamedCase {
    const char* resource;
    int number;
    std::vector<int> clicks;  // all but the last must keep the dialog open
};


class KitDialogButtons : public testsupport::KelmSession, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(KitDialogButtons, KeepTheModalDialogOpenUntilOKOrCancel) {
    const ButtonsCase& c = GetParam();
    const std::string name = c.resource;
    const std::string number = std::to_string(c.number);
    const ObjectId dialog = F_ApiOpenResource(KindDialogResource, c.resource);
    ASSERT_NE(dialog, 0u);
    std::vector<std::string> expected = {"dialog shown: " + name + " " + number + " modal: "};
    for (const int item : c.clicks) {
        platform::DialogAction click;
        click.kind = platform::DialogAction::Click;
        click.item = item;
        platform::QueueDialogAction(click);
        expected.push_back("dialog " + name + ": click " + std::to_string(item));
        expected.push_back("event: dialog " + number + " item " + std::to_string(item));
    }
    expected.push_back("dialog closed: " + name + " " + number);

    const std::size_t start = platform::Transcript().size();
    EXPECT_EQ(F_ApiModalDialog(c.number, dialog), 0);
    EXPECT_THAT(TranscriptSince(start), ElementsAreArray(expected));
    EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

const char* const ListEditor = "cv_DialogStringsListEditor";
const char* const DropDown = "cv_Dialog_DDown";
const char* const TwoDropDowns = "cv_Dialog_2DDown_wChkBox";

INSTANTIATE_TEST_SUITE_P(
    Buttons, KitDialogButtons,
    ::testing::Values(ButtonsCase{"ListEditorAddThenOK", ListEditor, 1223, {3, 8}},
                      ButtonsCase{"ListEditorEditThenOK", ListEditor, 1223, {4, 8}},
                      ButtonsCase{"ListEditorDeleteThenCancel", ListEditor, 1223, {5, 9}},
                      ButtonsCase{"ListEditorMovesThenOK", ListEditor, 1223, {6, 7, 6, 8}},
                      ButtonsCase{"ListEditorOK", ListEditor, 1223, {8}},
                      ButtonsCase{"ListEditorCancel", ListEditor, 1223, {9}},
                      ButtonsCase{"DropDownOK", DropDown, 1222, {4}},
                      ButtonsCase{"DropDownCancel", DropDown, 1222, {5}},
                      ButtonsCase{"TwoDropDownsOK", TwoDropDowns, 1226, {9}},
                      ButtonsCase{"TwoDropDownsCancel", TwoDropDowns, 1226, {10}}), testsupport::CaseName());

}  // namespace
