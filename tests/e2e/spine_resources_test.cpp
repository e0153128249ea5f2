// The dialog resources built into the plug-in, as the host reads them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "tests/support/kelm_session.h"
#include "tests/support/named_case.h"

namespace {

using ::testing::IsEmpty;

// Opens the plug-in's dialog resources through the host interface and checks that their items are
// numbered, labelled, hidden and linked as expected. A dialog is addressed by resource name, and
// its items by number through F_ApiDialogItemId, which gives 0 where no item exists. Each test
// closes the dialogs it opens. None of them runs the plug-in's start-up itself, since the
// resources can be read without it.
class DialogResources : public testsupport::KelmSession {};

// One dialog's expected layout. The inherited name is at once the resource to open and the name of
// the test case.
struct ResourceCase : testsupport::NamedCase {
    // The highest item number, not the number of items: numbering starts at 0, so 54 stands for 55
    // items.
    int lastItem;
    // Items whose label the owner relies on, with that label.
    std::vector<std::pair<int, std::string>> labels;
    // Items the user does not see.
    std::vector<int> hidden;
};

class EachResource : public DialogResources, public ::testing::WithParamInterface<ResourceCase> {};

TEST_P(EachResource, OpensWithItsItemsNumberedFromZero) {
    const ResourceCase& c = GetParam();
    const ObjectId dialog = F_ApiOpenResource(KindDialogResource, c.name);
    // Fatal, as every check below needs a valid dialog id.
    ASSERT_NE(dialog, 0u) << c.name;
    // Together with the next line this fixes the exact size. For the status dialog with last item
    // 4, items 0 to 4 must exist and item 5 must not.
    for (int item = 0; item <= c.lastItem; ++item) EXPECT_NE(F_ApiDialogItemId(dialog, item), 0u) << "item " << item;
    EXPECT_EQ(F_ApiDialogItemId(dialog, c.lastItem + 1), 0u);
    // Labels are compared exactly, trailing blanks included: "Delete " and "Delete" are different
    // labels here.
    for (const auto& [item, label] : c.labels)
        EXPECT_EQ(F_ApiGetString(0, F_ApiDialogItemId(dialog, item), PropLabel), label) << "item " << item;
    for (const int item : c.hidden)
        EXPECT_EQ(F_ApiGetInt(0, F_ApiDialogItemId(dialog, item), ItemVisible), 0) << "item " << item;
    // The close must report 0, which also ends the use of all item ids taken from this dialog.
    EXPECT_EQ(F_ApiClose(dialog, 0), 0);
}

// Only items with a meaningful label or a hidden state are listed; an empty label list, as for the
// status dialog, just skips that loop. Inserting an item into a dialog shifts the numbers after
// it, so both the last item and the lists must then be updated.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, EachResource,
    ::testing::Values(
        ResourceCase{"zol_Dialog_SchemeEditor",
                     54,
                     {{2, "Scheme setup "}, {6, "New..."}, {9, "Delete"}, {18, "Advanced Options..."}, {19, "^"},
                      {20, "v"}, {32, "Match all values"}, {33, "Override coloring"}, {34, "of child elements "},
                      {39, "Attributes to evaluate:"}, {46, "Values to match:"}, {53, "OK"}, {54, "Cancel"}},
                     {0, 4, 11, 30}},
        ResourceCase{"zol_Dialog_SchemeOptions",
                     12,
                     {{2, "Options"},
                      {5, "When evaluating attribute values, consider EDD-applied defaults"},
                      {6, "When evaluating attribute and values, ignore case-sensitivity"},
                      {7, "Consider whitespace as an attribute value delimiter"},
                      {8, "Process all structured flows (versus the main flow only)"},
                      {9, "Comment (Optional - not used by the software)"},
                      {11, "OK"},
                      {12, "Cancel"}},
                     {0}},
        ResourceCase{"zol_Dialog_AttributeList",
                     17,
                     {{2, "Attributes:"}, {6, "Delete "}, {9, "Valid values: "}, {13, "Delete "}, {16, "OK"},
                      {17, "Cancel"}},
                     {1}},
        ResourceCase{"zol_Dialog_LocalSettings",
                     43,
                     {{2, "General "}, {5, "..."}, {16, "Auto-validate attributes while authoring"},
                      {19, "#1: Syntax "}, {22, "#4: <no value> "}, {25, "Source file "}, {28, "Duplicate file "},
                      {37, "Politics"}, {41, "Overthrow current leadership on startup   "}, {42, "OK"},
                      {43, "Cancel"}},
                     {0, 7, 14, 34, 39}},
        ResourceCase{"zol_Dialog_Filter",
                     23,
                     {{2, "File to filter "}, {6, "tallarrowdn"}, {11, "Filtered book folder "}, {13, ". . ."},
                      {17, "Source file "}, {18, "Duplicate file"}, {19, "Remove coloring (refresh EDD)"},
                      {21, "Implement world peace after filtering"}, {22, "Filter"}, {23, "Cancel"}},
                     {0, 5, 8}},
        ResourceCase{"cv_Dialog_Status", 4, {}, {0}},
        ResourceCase{"cv_Dialog_DDown", 5, {{4, "OK"}, {5, "Cancel"}}, {0, 2}},
        ResourceCase{"cv_DialogStringsListEditor",
                     9,
                     {{3, "Add..."}, {4, "Edit..."}, {5, "Delete"}, {6, "^"}, {7, "v"}, {8, "OK"}, {9, "Cancel"}},
                     {1}},
        ResourceCase{"cv_Dialog_2DDown_wChkBox",
                     10,
                     {{1, "Scheme category"}, {9, "OK"}, {10, "Cancel"}},
                     {0}}), testsupport::CaseName());

TEST_F(DialogResources, NamesMatchWithoutRegardToCase) {
    // The mixed-case spelling of this name is opened by the cases above; here it is all capitals
    // and must still be found.
    const ObjectId dialog = F_ApiOpenResource(KindDialogResource, "ZOL_DIALOG_FILTER");
    EXPECT_NE(dialog, 0u);
    F_ApiClose(dialog, 0);
}

// A pop-up and the text box it fills. In each case listed below, the text box has the number just
// before its pop-up.
struct LinkCase : testsupport::NamedCase {
    const char* resource;
    int popup;
    int textBox;
};

class PopupLinks : public DialogResources, public ::testing::WithParamInterface<LinkCase> {};

// Picking an entry of a pop-up puts it into the text box the owner reads.
TEST_P(PopupLinks, PickingAnEntryFillsTheLinkedTextBox) {
    const LinkCase& c = GetParam();
    const ObjectId dialog = F_ApiOpenResource(KindDialogResource, c.resource);
    ASSERT_NE(dialog, 0u);
    // The list starts with a blank entry at index 0, so "First" is 1 and "Second" is 2.
    F_ApiSetStrings(0, F_ApiDialogItemId(dialog, c.popup), ItemLabels, StringList{{" ", "First", "Second"}});
    platform::DialogAction pick;
    pick.kind = platform::DialogAction::Pick;
    pick.item = c.popup;
    // Picks "Second". An index counted from 1 would give "First" instead, so the check below also
    // fixes where counting starts.
    pick.value = 2;
    // Both actions are queued before the dialog is shown, because the modal call runs them and
    // returns only once the dialog has ended. The pick goes in first so that it takes effect
    // before the close.
    platform::QueueDialogAction(pick);
    platform::DialogAction close;
    close.kind = platform::DialogAction::Close;
    platform::QueueDialogAction(close);
    // A dialog number the plug-in has no handler for, so that only the host acts.
    F_ApiModalDialog(9000, dialog);
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
    // The dialog has ended but its resource is still open, so its items can still be read; this
    // has to come before F_ApiClose.
    EXPECT_EQ(F_ApiGetString(0, F_ApiDialogItemId(dialog, c.textBox), ItemText), "Second");
    F_ApiClose(dialog, 0);
}

// In the first ten cases the text box is also listed as hidden in the layout table above, so the
// user sees only the pop-up while the code reads the box. The two boxes of the last dialog are not
// in that table's hidden list.
INSTANTIATE_TEST_SUITE_P(Dialogs, PopupLinks,
                         ::testing::Values(LinkCase{"SchemeEditorPopup5", "zol_Dialog_SchemeEditor", 5, 4},
                                           LinkCase{"SchemeEditorPopup12", "zol_Dialog_SchemeEditor", 12, 11},
                                           LinkCase{"SchemeEditorPopup31", "zol_Dialog_SchemeEditor", 31, 30},
                                           LinkCase{"PreferencesPopup8", "zol_Dialog_LocalSettings", 8, 7},
                                           LinkCase{"PreferencesPopup15", "zol_Dialog_LocalSettings", 15, 14},
                                           LinkCase{"PreferencesPopup35", "zol_Dialog_LocalSettings", 35, 34},
                                           LinkCase{"PreferencesPopup40", "zol_Dialog_LocalSettings", 40, 39},
                                           LinkCase{"FilterPopup6", "zol_Dialog_Filter", 6, 5},
                                           LinkCase{"FilterPopup9", "zol_Dialog_Filter", 9, 8},
                                           LinkCase{"DropDownPopup3", "cv_Dialog_DDown", 3, 2},
                                           LinkCase{"TwoDropDownsPopup3", "cv_Dialog_2DDown_wChkBox", 3, 2},
                                           LinkCase{"TwoDropDownsPopup6", "cv_Dialog_2DDown_wChkBox", 6, 5}),
                         testsupport::CaseName());

TEST_F(DialogResources, RadioButtonsOfTheFilterTypeExcludeEachOther) {
    const char* const dialogs[] = {"zol_Dialog_LocalSettings", "zol_Dialog_Filter"};
    // Matched to the dialogs by index: items 25 and 28 belong to the local settings, 17 and 18 to
    // the filter dialog. Both pairs are labelled as source file and duplicate file.
    const std::pair<int, int> radios[] = {{25, 28}, {17, 18}};
    for (std::size_t i = 0; i < std::size(dialogs); ++i) {
        const ObjectId dialog = F_ApiOpenResource(KindDialogResource, dialogs[i]);
        ASSERT_NE(dialog, 0u) << dialogs[i];
        const ObjectId source = F_ApiDialogItemId(dialog, radios[i].first);
        const ObjectId duplicate = F_ApiDialogItemId(dialog, radios[i].second);
        F_ApiSetInt(0, source, ItemState, 1);
        // Setting the second button has to clear the first without any further call. The order
        // matters for the checks below: the button set last is the one that stays on.
        F_ApiSetInt(0, duplicate, ItemState, 1);
        EXPECT_EQ(F_ApiGetInt(0, source, ItemState), 0) << dialogs[i];
        EXPECT_EQ(F_ApiGetInt(0, duplicate, ItemState), 1) << dialogs[i];
        F_ApiClose(dialog, 0);
    }
}

}  // namespace
