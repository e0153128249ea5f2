// The dialog item accessors against real dialogs of the plug-in: the host
// takes its dialog resources from the loaded plug-in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "plugin/kit/dialog_items.h"
#include "plugin/settings/settings_strings.h"
#include "tests/support/named_case.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const char* const Preferences = "zol_Dialog_LocalSettings";
// Items of the preferences dialog.
constexpr int EmptyLabel = 4;
constexpr int CategoryLabel = 6;
constexpr int CategoryPopup = 8;
constexpr int DelimiterTextBox = 10;
constexpr int AutoValidateCheckBox = 16;
constexpr int OkButton = 42;
constexpr int LastItem = 43;

class DialogItems : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetSession();
        std::string error;
        ASSERT_TRUE(platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) << error;
        dialog_ = Open(Preferences);
        F_ApiClearErrno();
    }
    void TearDown() override {
        // Reading and writing items never involves the user.
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        EXPECT_THAT(platform::AlertsShown(), IsEmpty());
        platform::ResetSession();
    }

    static ObjectId Open(const char* name) {
        const ObjectId dialog = F_ApiOpenResource(KindDialogResource, name);
        EXPECT_NE(dialog, 0u) << name;
        return dialog;
    }
    // What the host holds for the item of the latest dialog of that name.
    static platform::ItemSnapshot Item(int item, const char* name = Preferences) {
        const auto snapshot = platform::DialogItem(name, item);
        EXPECT_TRUE(snapshot.has_value()) << name << " item " << item;
        return snapshot.value_or(platform::ItemSnapshot{});
    }
    static std::string Describe(const platform::ItemSnapshot& s) {
        std::string text = s.label + "|" + s.text + "|" + std::to_string(s.state) + "|" + std::to_string(s.enabled) +
                           "|" + std::to_string(s.visible);
        for (const std::string& entry : s.labels) text += "|" + entry;
        return text;
    }
    static std::vector<std::string> AllItems() {
        std::vector<std::string> items;
        for (int item = 0; item <= LastItem; ++item) items.push_back(Describe(Item(item)));
        return items;
    }

    ObjectId dialog_ = 0;
};

TEST_F(DialogItems, LabelsAndTextsReadBackWhatWasWritten) {
    EXPECT_EQ(GetItemLabel(dialog_, CategoryLabel), "Default scheme category");
    SetItemLabel(dialog_, EmptyLabel, "/net/share/KELM_MainSettings.fm");
    SetItemText(dialog_, DelimiterTextBox, "§");
    EXPECT_EQ(GetItemLabel(dialog_, EmptyLabel), "/net/share/KELM_MainSettings.fm");
    EXPECT_EQ(GetItemText(dialog_, DelimiterTextBox), "§");
    EXPECT_EQ(Item(EmptyLabel).label, "/net/share/KELM_MainSettings.fm");
    EXPECT_EQ(Item(DelimiterTextBox).text, "§");
    SetItemText(dialog_, DelimiterTextBox, "");
    EXPECT_EQ(GetItemText(dialog_, DelimiterTextBox), "");
    EXPECT_EQ(F_ApiErrno(), 0);
}

TEST_F(DialogItems, TheDialogsTitleIsItsOwnLabel) {
    const std::vector<std::string> items = AllItems();
    SetDialogTitle(dialog_, "Set Active Coloring Scheme");
    EXPECT_EQ(F_ApiGetString(0, dialog_, PropLabel), "Set Active Coloring Scheme");
    EXPECT_EQ(AllItems(), items) << "no item's label changes";
}

TEST_F(DialogItems, EnableDisableAndHideSetTheItemsFlags) {
    DisableItem(dialog_, OkButton);
    EXPECT_EQ(Item(OkButton).enabled, 0);
    EnableItem(dialog_, OkButton);
    EXPECT_EQ(Item(OkButton).enabled, 1);
    HideItem(dialog_, OkButton);
    EXPECT_EQ(Item(OkButton).visible, 0);
    EXPECT_EQ(Item(OkButton).enabled, 1);
    EXPECT_EQ(F_ApiErrno(), 0);
}

// Every getter on a dialog or item that is not there gives its empty result,
// and the setters change nothing. Dialog 0 and item numbers below 0 need no
// host call at all; an item number the dialog lacks is looked up, and the
// failed lookup is the only host error.
struct AbsentCase : testsupport::NamedCase {
    bool useOpenDialog;
    int item;
    int hostError;
};

class AbsentItems : public DialogItems, public ::testing::WithParamInterface<AbsentCase> {
protected:
    ObjectId Dialog() const { return GetParam().useOpenDialog ? dialog_ : 0; }
};

TEST_P(AbsentItems, GettersGiveTheEmptyResults) {
    const ObjectId dialog = Dialog();
    const int item = GetParam().item;
    EXPECT_EQ(GetItemLabel(dialog, item), "");
    EXPECT_EQ(GetItemText(dialog, item), "");
    StringList labels{{"left", "over"}};
    EXPECT_EQ(GetItemLabels(dialog, item, &labels), -1);
    EXPECT_THAT(labels.items, IsEmpty());
    EXPECT_THAT(GetItemLabelsNoPlaceholder(dialog, item).items, IsEmpty());
    EXPECT_EQ(GetSelectedIndex(dialog, item), -1);
    EXPECT_EQ(IsItemOn(dialog, item), 0);
    std::string label = "left over";
    EXPECT_EQ(GetSelectedLabel(dialog, item, &label), -1);
    EXPECT_EQ(label, "");
    EXPECT_EQ(F_ApiErrno(), GetParam().hostError);
}

TEST_P(AbsentItems, SettersDoNothing) {
    const ObjectId dialog = Dialog();
    const int item = GetParam().item;
    const std::vector<std::string> before = AllItems();
    DisableItem(dialog, item);
    EnableItem(dialog, item);
    HideItem(dialog, item);
    SetItemLabel(dialog, item, "x");
    SetItemText(dialog, item, "x");
    SetItemLabels(dialog, item, StringList{{"x"}});
    SetPopupLabels(dialog, item, StringList{{"x"}}, "Title");
    SetSelectedIndex(dialog, item, 0);
    ClearList(dialog, item);
    SetItemOn(dialog, item);
    SetCheckBox(dialog, item, 1);
    EXPECT_EQ(AllItems(), before);
    EXPECT_EQ(F_ApiErrno(), GetParam().hostError);
}

INSTANTIATE_TEST_SUITE_P(Items, AbsentItems,
                         ::testing::Values(AbsentCase{"DialogZero", false, CategoryPopup, HostErrNone},
                                           AbsentCase{"DialogZeroItemZero", false, 0, HostErrNone},
                                           AbsentCase{"NegativeItem", true, -1, HostErrNone},
                                           AbsentCase{"VeryNegativeItem", true, -100, HostErrNone},
                                           AbsentCase{"NoSuchItem", true, LastItem + 1, HostErrBadObject}), testsupport::CaseName());

// Lists and pop-ups of the plug-in's dialogs behave alike.
struct ListCase : testsupport::NamedCase {
    const char* dialog;
    int item;
};

class ListItems : public DialogItems, public ::testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override {
        DialogItems::SetUp();
        list_ = Open(GetParam().dialog);
    }
    ObjectId list_ = 0;
};

TEST_P(ListItems, EntriesAndSelectionReadBackWhatWasWritten) {
    const int item = GetParam().item;
    SetItemLabels(list_, item, StringList{{"Red", "Green", "Blue"}});
    StringList labels;
    EXPECT_EQ(GetItemLabels(list_, item, &labels), -1);
    EXPECT_THAT(labels.items, ElementsAre("Red", "Green", "Blue"));
    EXPECT_THAT(Item(item, GetParam().dialog).labels, ElementsAre("Red", "Green", "Blue"));

    SetSelectedIndex(list_, item, 2);
    EXPECT_EQ(GetSelectedIndex(list_, item), 2);
    EXPECT_EQ(GetItemLabels(list_, item, &labels), 2);
    std::string label;
    EXPECT_EQ(GetSelectedLabel(list_, item, &label), 2);
    EXPECT_EQ(label, "Blue");
    SetSelectedIndex(list_, item, 0);
    EXPECT_EQ(GetSelectedLabel(list_, item, &label), 0);
    EXPECT_EQ(label, "Red");
}

TEST_P(ListItems, NothingSelectedGivesTheErrorText) {
    const int item = GetParam().item;
    SetItemLabels(list_, item, StringList{{"Red", "Green"}});
    std::string label = "left over";
    EXPECT_EQ(GetSelectedLabel(list_, item, &label), -1);
    EXPECT_EQ(label, ThisIsAnERROR);
    // A state past the entries names no entry either.
    SetSelectedIndex(list_, item, 5);
    EXPECT_EQ(GetSelectedLabel(list_, item, &label), GetSelectedIndex(list_, item));
    EXPECT_EQ(label, ThisIsAnERROR);
}

TEST_P(ListItems, ClearListRemovesEntriesAndSelection) {
    const int item = GetParam().item;
    SetItemLabels(list_, item, StringList{{"Red", "Green"}});
    SetSelectedIndex(list_, item, 1);
    ClearList(list_, item);
    StringList labels{{"left", "over"}};
    EXPECT_EQ(GetItemLabels(list_, item, &labels), -1);
    EXPECT_THAT(labels.items, IsEmpty());
    std::string label;
    EXPECT_EQ(GetSelectedLabel(list_, item, &label), -1);
    EXPECT_EQ(label, ThisIsAnERROR);
}

TEST_P(ListItems, NoPlaceholderDropsExactlyThePlaceholderEntries) {
    const int item = GetParam().item;
    SetItemLabels(list_, item, StringList{{"Placeholder", "Red", "Placeholder", "placeholder", "Placeholder "}});
    EXPECT_THAT(GetItemLabelsNoPlaceholder(list_, item).items, ElementsAre("Red", "placeholder", "Placeholder "));
    StringList labels;
    GetItemLabels(list_, item, &labels);
    EXPECT_EQ(labels.items.size(), 5u) << "the item keeps its entries";
}

INSTANTIATE_TEST_SUITE_P(Items, ListItems,
                         ::testing::Values(ListCase{"PreferencesCategoryPopup", "zol_Dialog_LocalSettings", CategoryPopup},
                                           ListCase{"DropDownChoices", "cv_Dialog_DDown", 3},
                                           ListCase{"ListEditorEntries", "cv_DialogStringsListEditor", 2}),
                         testsupport::CaseName());

struct PopupCase : testsupport::NamedCase {
    std::string title;
    std::vector<std::string> list;
    std::vector<std::string> expected;
};

class PopupLabels : public DialogItems, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupLabels, PutTheTitleBeforeTheList) {
    const PopupCase& c = GetParam();
    const StringList list{c.list};
    SetPopupLabels(dialog_, CategoryPopup, list, c.title);
    StringList labels;
    GetItemLabels(dialog_, CategoryPopup, &labels);
    EXPECT_THAT(labels.items, ElementsAreArray(c.expected));
    EXPECT_EQ(list.items, c.list) << "the caller's list is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Titles, PopupLabels,
    ::testing::Values(PopupCase{"Title", "<none>", {"Main", "Draft"}, {"<none>", "Main", "Draft"}},
                      PopupCase{"SingleSpace", " ", {"Red", "Green", "Blue"}, {" ", "Red", "Green", "Blue"}},
                      PopupCase{"EmptyTitle", "", {"Red"}, {"", "Red"}},
                      PopupCase{"TitleOnly", "<none>", {}, {"<none>"}},
                      PopupCase{"ErrorTextMeansNoTitle", ThisIsAnERROR, {"Red", "Green"}, {"Red", "Green"}},
                      PopupCase{"ErrorTextAndNoList", ThisIsAnERROR, {}, {}}), testsupport::CaseName());

struct CheckCase : testsupport::NamedCase {
    void (*set)(ObjectId dialog, int item);
    int state;
    int on;
};

class CheckBoxes : public DialogItems, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckBoxes, SetTheStateThatIsItemOnReads) {
    const CheckCase& c = GetParam();
    // From the state opposite to the expected one, so that a setter that did
    // nothing would show.
    SetSelectedIndex(dialog_, AutoValidateCheckBox, c.state == 1 ? 0 : 1);
    c.set(dialog_, AutoValidateCheckBox);
    EXPECT_EQ(Item(AutoValidateCheckBox).state, c.state);
    EXPECT_EQ(GetSelectedIndex(dialog_, AutoValidateCheckBox), c.state);
    EXPECT_EQ(IsItemOn(dialog_, AutoValidateCheckBox), c.on);
}

INSTANTIATE_TEST_SUITE_P(
    States, CheckBoxes,
    ::testing::Values(CheckCase{"SetItemOn", SetItemOn, 1, 1},
                      CheckCase{"CheckBoxOn", [](ObjectId d, int i) { SetCheckBox(d, i, 1); }, 1, 1},
                      CheckCase{"CheckBoxOff", [](ObjectId d, int i) { SetCheckBox(d, i, 0); }, 0, 0},
                      CheckCase{"CheckBoxOtherThanOneIsOff", [](ObjectId d, int i) { SetCheckBox(d, i, 2); }, 0, 0},
                      CheckCase{"StateOtherThanOneIsNotOn", [](ObjectId d, int i) { SetSelectedIndex(d, i, 2); }, 2,
                                0}), testsupport::CaseName());

}  // namespace
