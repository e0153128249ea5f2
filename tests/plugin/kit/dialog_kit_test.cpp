// The dialog kit against the real host: the drop-down prompt, the list editor
// and the two-drop-down dialog's buttons on the plug-in's own dialog
// resources, and the element and list helpers on a small document.
//
// The host sends the events of a shown dialog to the loaded libkelm.so, not
// to the copy of the kit linked into this test. So the handler tests show a
// dialog without a modal run, act on it as the user would, and hand the
// button's event to the kit here; the opener tests let the user close the
// modal dialog. The whole round trip through the host's modal run is in
// tests/e2e/dialog_kit_keep_open_test.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/frame/dialog_routing.h"
#include "plugin/kit/dialog_items.h"
#include "plugin/kit/dialog_kit.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/settings_strings.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const char* const DropDown = "cv_Dialog_DDown";
const char* const ListEditor = "cv_DialogStringsListEditor";
const char* const TwoDropDowns = "cv_Dialog_2DDown_wChkBox";

class KitDialogs : public testsupport::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        std::string error;
        ASSERT_TRUE(platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) << error;
    }
    void TearDown() override {
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
        PluginTest::TearDown();
    }

    // The dialog on the screen, for the user to act on, without a modal run.
    static ObjectId ShowToUser(const char* resource, int number) {
        const ObjectId dialog = F_ApiOpenResource(KindDialogResource, resource);
        EXPECT_NE(dialog, 0u) << resource;
        F_ApiModelessDialog(number, dialog);
        return dialog;
    }
    static void UserDoes(const std::string& words) {
        std::string error;
        const std::optional<platform::DialogAction> action = platform::ParseDialogAction(words, &error);
        ASSERT_TRUE(action.has_value()) << error;
        ASSERT_TRUE(platform::ActOnModelessDialog(*action, &error)) << error;
    }
    static void QueueUser(const std::string& words) {
        std::string error;
        const std::optional<platform::DialogAction> action = platform::ParseDialogAction(words, &error);
        ASSERT_TRUE(action.has_value()) << error;
        platform::QueueDialogAction(*action);
    }
    static platform::ItemSnapshot Item(const char* resource, int item) {
        const auto snapshot = platform::DialogItem(resource, item);
        EXPECT_TRUE(snapshot.has_value()) << resource << " item " << item;
        return snapshot.value_or(platform::ItemSnapshot{});
    }
    static bool TranscriptHas(const std::string& line) {
        const std::vector<std::string>& transcript = platform::Transcript();
        return std::find(transcript.begin(), transcript.end(), line) != transcript.end();
    }
    // A result left over from an earlier dialog.
    static void LeaveEarlierResult() {
        DialogConfirmed = 1;
        DropDownAnswer = "earlier";
        DialogResultList.items = {"earlier"};
        DialogCheckState = 1;
    }
};

// --- The drop-down prompt ----------------------------------------------------

TEST_F(KitDialogs, DropDownShowsTitlePromptDefaultAndChoicesBehindASpace) {
    const StringList choices{{"Red", "Green", "Blue"}};
    QueueUser("close");
    RunDropDownDialog(DropDownDialogNumber, "New Rule", "New color?", "Red", choices);

    EXPECT_TRUE(TranscriptHas("dialog shown: cv_Dialog_DDown 1222 modal: New Rule"));
    EXPECT_EQ(Item(DropDown, 1).label, "New color?");
    EXPECT_EQ(Item(DropDown, 2).text, "Red");
    EXPECT_THAT(Item(DropDown, 3).labels, ElementsAre(" ", "Red", "Green", "Blue"));
    EXPECT_THAT(choices.items, ElementsAre("Red", "Green", "Blue"));
    EXPECT_EQ(DropDownDialog, 0u) << "no kit dialog is open after the run";
}

// Closing the window is no OK, whatever an earlier dialog left behind.
TEST_F(KitDialogs, DropDownClosedWithoutAButtonCountsAsCancelled) {
    LeaveEarlierResult();
    QueueUser("close");
    RunDropDownDialog(DropDownDialogNumber, "Edit item", "New name?", "", StringList{});
    EXPECT_EQ(DialogConfirmed, 0);
    EXPECT_EQ(DropDownAnswer, "");
}

struct DropDownCase : testsupport::NamedCase {
    std::vector<std::string> userActions;
    int button;
    int confirmed;
    std::string answer;
};


class DropDownButtons : public KitDialogs, public ::testing::WithParamInterface<DropDownCase> {};

TEST_P(DropDownButtons, HandTheAnswerToTheOpener) {
    const DropDownCase& c = GetParam();
    DropDownDialog = ShowToUser(DropDown, DropDownDialogNumber);
    SetItemText(DropDownDialog, 2, "Red");
    SetPopupLabels(DropDownDialog, 3, StringList{{"Red", "Green", "Blue"}}, " ");
    for (const std::string& words : c.userActions) UserDoes(words);

    EXPECT_EQ(HandleDropDownEvent(c.button, 0), DialogMayClose);
    EXPECT_EQ(DialogConfirmed, c.confirmed);
    EXPECT_EQ(DropDownAnswer, c.answer);
    EXPECT_EQ(DropDownDialog, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DropDownButtons,
    ::testing::Values(DropDownCase{"TypedTextNotAmongTheChoices", {"text 2 Teal"}, 4, 1, "Teal"},
                      DropDownCase{"PickedChoice", {"pick 3 Green"}, 4, 1, "Green"},
                      DropDownCase{"DefaultKept", {}, 4, 1, "Red"},
                      DropDownCase{"TypedOverAPick", {"pick 3 Blue", "text 2 Navy"}, 4, 1, "Navy"},
                      DropDownCase{"TypedAndCancelled", {"text 2 Teal"}, 5, 0, ""},
                      DropDownCase{"PickedAndCancelled", {"pick 3 Green"}, 5, 0, ""}), testsupport::CaseName());

TEST_F(KitDialogs, DropDownItemsOtherThanTheButtonsChangeNothing) {
    DropDownDialog = ShowToUser(DropDown, DropDownDialogNumber);
    for (const int item : {-1, 0, 1, 2, 3, 6}) {
        EXPECT_EQ(HandleDropDownEvent(item, 0), DialogMayClose) << item;
    }
    EXPECT_EQ(DialogConfirmed, 0);
    EXPECT_EQ(DropDownAnswer, "");
}

// --- The list editor --------------------------------------------------------------

TEST_F(KitDialogs, ListEditorShowsTitleAndListUnderItsNumber) {
    QueueUser("close");
    RunListEditorDialog(ListEditorDialogNumber, "Master Color List", StringList{{"Red", "Blue"}});
    EXPECT_TRUE(TranscriptHas("dialog shown: cv_DialogStringsListEditor 1223 modal: Master Color List"));
    EXPECT_THAT(Item(ListEditor, 2).labels, ElementsAre("Red", "Blue"));
    EXPECT_EQ(ListEditorDialog, 0u);
}

// A list editor closed without OK must not hand an earlier list to an opener
// that would write it back.
TEST_F(KitDialogs, ListEditorClosedWithoutAButtonCountsAsCancelled) {
    LeaveEarlierResult();
    QueueUser("close");
    RunListEditorDialog(ListEditorDialogNumber, "Master Color List", StringList{{"Red"}});
    EXPECT_EQ(DialogConfirmed, 0);
    EXPECT_THAT(DialogResultList.items, IsEmpty());
}

struct ListEditCase : testsupport::NamedCase {
    std::vector<std::string> entries;
    int selected;  // -1: nothing selected
    int button;
    std::optional<std::string> answer;  // the prompt's answer; nullopt: cancelled, or no prompt
    const char* prompt;                 // the prompt's transcript line; "" when none is asked
    std::vector<std::string> expectedEntries;
    int expectedSelected;
    bool duplicateAlert;
};


const std::vector<std::string> RGB = {"Red", "Green", "Blue"};
const char* const AddPrompt = "prompt: New color? (default: \"{...}\")";
const char* const EditGreenPrompt = "prompt: New color name? (default: \"Green\")";

const ListEditCase ListEditCases[] = {
    {"AddAppendsAndSelectsTheNewEntry", RGB, 0, 3, "Teal", AddPrompt, {"Red", "Green", "Blue", "Teal"}, 3, false},
    {"AddWithoutSelection", RGB, -1, 3, "Teal", AddPrompt, {"Red", "Green", "Blue", "Teal"}, 3, false},
    {"AddToAnEmptyList", {}, -1, 3, "Teal", AddPrompt, {"Teal"}, 0, false},
    {"AddDuplicateIsRefused", RGB, 1, 3, "Blue", AddPrompt, RGB, 1, true},
    {"AddIsCaseSensitive", RGB, 1, 3, "blue", AddPrompt, {"Red", "Green", "Blue", "blue"}, 3, false},
    {"AddCancelled", RGB, 1, 3, std::nullopt, AddPrompt, RGB, 1, false},
    {"AddEmptyText", RGB, 1, 3, "", AddPrompt, RGB, 1, false},
    {"EditReplacesTheSelectedEntry", RGB, 1, 4, "Lime", EditGreenPrompt, {"Red", "Lime", "Blue"}, 1, false},
    {"EditToAnotherEntryIsRefused", RGB, 1, 4, "Red", EditGreenPrompt, RGB, 1, true},
    {"EditToTheSameText", RGB, 1, 4, "Green", EditGreenPrompt, RGB, 1, false},
    {"EditCancelled", RGB, 1, 4, std::nullopt, EditGreenPrompt, RGB, 1, false},
    {"EditWithoutSelectionAsksNothing", RGB, -1, 4, std::nullopt, "", RGB, -1, false},
    {"DeleteMiddleSelectsTheNextEntry", RGB, 1, 5, std::nullopt, "", {"Red", "Blue"}, 1, false},
    {"DeleteLastSelectsTheNewLast", RGB, 2, 5, std::nullopt, "", {"Red", "Green"}, 1, false},
    {"DeleteTheOnlyEntry", {"Red"}, 0, 5, std::nullopt, "", {}, -1, false},
    {"DeleteWithoutSelection", RGB, -1, 5, std::nullopt, "", RGB, -1, false},
    {"FirstUpDoesNothing", RGB, 0, 6, std::nullopt, "", RGB, 0, false},
    {"FirstDownSwapsWithTheSecond", RGB, 0, 7, std::nullopt, "", {"Green", "Red", "Blue"}, 1, false},
    {"LastUpSwapsWithThePrevious", RGB, 2, 6, std::nullopt, "", {"Red", "Blue", "Green"}, 1, false},
    {"LastDownDoesNothing", RGB, 2, 7, std::nullopt, "", RGB, 2, false},
    {"UpWithOneEntry", {"Red"}, 0, 6, std::nullopt, "", {"Red"}, 0, false},
    {"DownWithoutSelection", RGB, -1, 7, std::nullopt, "", RGB, -1, false},
};

class ListEditorButtons : public KitDialogs, public ::testing::WithParamInterface<ListEditCase> {};

TEST_P(ListEditorButtons, EditTheListAndKeepTheDialogOpen) {
    const ListEditCase& c = GetParam();
    ListEditorDialog = ShowToUser(ListEditor, ListEditorDialogNumber);
    SetItemLabels(ListEditorDialog, 2, StringList{c.entries});
    if (c.selected >= 0) UserDoes("pick 2 #" + std::to_string(c.selected));
    if (*c.prompt != '\0') platform::QueuePromptAnswer(c.answer);
    if (c.duplicateAlert) platform::QueueAlertAnswer(true);

    EXPECT_EQ(HandleListEditorEvent(c.button, 0), DialogStaysOpen);
    EXPECT_THAT(Item(ListEditor, 2).labels, ElementsAreArray(c.expectedEntries));
    EXPECT_EQ(Item(ListEditor, 2).state, c.expectedSelected);
    if (*c.prompt != '\0') {
        EXPECT_TRUE(TranscriptHas(c.prompt));
    }
    if (c.duplicateAlert) {
        EXPECT_THAT(platform::AlertsShown(), ElementsAre("This item already exists"));
    } else {
        EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    }
    EXPECT_EQ(DialogConfirmed, 0) << "editing decides nothing";
}

INSTANTIATE_TEST_SUITE_P(Edits, ListEditorButtons, ::testing::ValuesIn(ListEditCases), testsupport::CaseName());

TEST_F(KitDialogs, ListEditorOKHandsTheListBack) {
    ListEditorDialog = ShowToUser(ListEditor, ListEditorDialogNumber);
    SetItemLabels(ListEditorDialog, 2, StringList{RGB});
    UserDoes("pick 2 Red");
    HandleListEditorEvent(7, 0);
    EXPECT_EQ(HandleListEditorEvent(8, 0), DialogMayClose);
    EXPECT_EQ(DialogConfirmed, 1);
    EXPECT_THAT(DialogResultList.items, ElementsAre("Green", "Red", "Blue"));
    EXPECT_EQ(ListEditorDialog, 0u);
}

TEST_F(KitDialogs, ListEditorCancelHandsNothingBack) {
    ListEditorDialog = ShowToUser(ListEditor, ListEditorDialogNumber);
    SetItemLabels(ListEditorDialog, 2, StringList{RGB});
    EXPECT_EQ(HandleListEditorEvent(9, 0), DialogMayClose);
    EXPECT_EQ(DialogConfirmed, 0);
    EXPECT_THAT(DialogResultList.items, IsEmpty());
    EXPECT_EQ(ListEditorDialog, 0u);
}

// Without an open list editor there is no list to edit, so nobody is asked.
TEST_F(KitDialogs, ListEditorButtonsWithoutTheDialogDoNothing) {
    const std::vector<std::string> before = platform::Transcript();
    for (const int item : {3, 4, 5, 6, 7}) {
        EXPECT_EQ(HandleListEditorEvent(item, 0), DialogStaysOpen) << item;
    }
    EXPECT_EQ(platform::Transcript(), before) << "no prompt, alert or dialog";
    EXPECT_EQ(DialogConfirmed, 0);
}

// --- The two-drop-down dialog's buttons ------------------------------------------

struct TwoDropDownCase : testsupport::NamedCase {
    int checkBoxState;
    void (*button)();
    int confirmed;
    std::vector<std::string> result;
    int checkState;
};


class TwoDropDownButtons : public KitDialogs, public ::testing::WithParamInterface<TwoDropDownCase> {};

TEST_P(TwoDropDownButtons, HandBothAnswersAndTheCheckBackOnOK) {
    const TwoDropDownCase& c = GetParam();
    TwoDropDownDialog = ShowToUser(TwoDropDowns, TwoDropDownDialogNumber);
    SetItemText(TwoDropDownDialog, 2, "Manuals");
    SetItemText(TwoDropDownDialog, 5, "Typed scheme");
    SetCheckBox(TwoDropDownDialog, 7, c.checkBoxState);

    c.button();
    EXPECT_EQ(DialogConfirmed, c.confirmed);
    EXPECT_THAT(DialogResultList.items, ElementsAreArray(c.result));
    EXPECT_EQ(DialogCheckState, c.checkState);
    EXPECT_EQ(TwoDropDownDialog, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, TwoDropDownButtons,
    ::testing::Values(TwoDropDownCase{"OKChecked", 1, TwoDropDownOK, 1, {"Manuals", "Typed scheme"}, 1},
                      TwoDropDownCase{"OKUnchecked", 0, TwoDropDownOK, 1, {"Manuals", "Typed scheme"}, 0},
                      TwoDropDownCase{"Cancel", 1, TwoDropDownCancel, 0, {}, 0}), testsupport::CaseName());

// --- A plug-in without the resources --------------------------------------------

struct MissingResourceCase : testsupport::NamedCase {
    void (*run)();
};


class MissingKitResource : public testsupport::PluginTest, public ::testing::WithParamInterface<MissingResourceCase> {
protected:
    void TearDown() override {
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        PluginTest::TearDown();
    }
};

TEST_P(MissingKitResource, ShowsTheDialogErrorAndCountsAsCancelled) {
    DialogConfirmed = 1;
    platform::QueueAlertAnswer(true);
    GetParam().run();
    EXPECT_THAT(platform::AlertsShown(), ElementsAre("Dialog box error."));
    EXPECT_EQ(DialogConfirmed, 0);
    EXPECT_EQ(DropDownAnswer, "");
    EXPECT_THAT(DialogResultList.items, IsEmpty());
    EXPECT_EQ(DropDownDialog, 0u);
    EXPECT_EQ(ListEditorDialog, 0u);
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Openers, MissingKitResource,
    ::testing::Values(
        MissingResourceCase{"DropDown",
                            [] { RunDropDownDialog(DropDownDialogNumber, "T", "P", "D", StringList{{"a"}}); }},
        MissingResourceCase{"ListEditor",
                            [] { RunListEditorDialog(ListEditorDialogNumber, "T", StringList{{"a"}}); }}), testsupport::CaseName());

// --- Element helpers -----------------------------------------------------------------

// The main flow holds (unique ids):
//   1 Settings
//     2 Scheme Values=a,b        3 Scheme (no values)      4 Scheme
//     5 Plain (declares no attributes)
//     6 Table > 7 Body > 8 Row > 9 Cell, 11 Cell
const char* const ElementsDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Settings" type="container"/>
    <element-def tag="Scheme" type="container">
      <attribute name="Name" type="string"/>
      <attribute name="Values" type="strings"/>
    </element-def>
    <element-def tag="Plain" type="container"/>
    <element-def tag="Table" type="table"/>
    <element-def tag="Body" type="body"/>
    <element-def tag="Row" type="row"/>
    <element-def tag="Cell" type="cell"/>
    <element-def tag="Para" type="container" text="paragraph"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Settings" id="1">
      <element tag="Scheme" id="2"><attribute name="Name"><value>A</value></attribute><attribute name="Values"><value>a</value><value>b</value></attribute></element>
      <element tag="Scheme" id="3"><attribute name="Name"><value>B</value></attribute></element>
      <element tag="Scheme" id="4"><attribute name="Name"><value>C</value></attribute></element>
      <element tag="Plain" id="5"/>
      <element tag="Table" id="6"><element tag="Body" id="7"><element tag="Row" id="8"><element tag="Cell" id="9"><element tag="Para" id="10">x</element></element><element tag="Cell" id="11"><element tag="Para" id="12">y</element></element></element></element></element>
    </element>
  </flow>
</document>
)";

class KitElements : public testsupport::PluginDocumentTest {
protected:
    void SetUp() override {
        PluginDocumentTest::SetUp();
        doc_ = OpenText("settings.fm", ElementsDocument);
        ASSERT_NE(doc_, 0u);
    }
    // The unique ids of the element's children, in order.
    std::vector<int> Children(int uniqueId) const {
        std::vector<int> uids;
        for (ObjectId child = F_ApiGetId(doc_, E(uniqueId), ElemFirstChild); child != 0;
             child = F_ApiGetId(doc_, child, ElemNextSibling)) {
            uids.push_back(Uid(child));
        }
        return uids;
    }
    std::vector<std::string> Values(int uniqueId) const {
        for (const AttributeEntry& entry : F_ApiGetAttributes(doc_, E(uniqueId)).entries) {
            if (entry.name == "Values") return entry.values.items;
        }
        return {};
    }
    void SetValues(int uniqueId, const std::vector<std::string>& values) const {
        AttributeList attributes = F_ApiGetAttributes(doc_, E(uniqueId));
        for (AttributeEntry& entry : attributes.entries) {
            if (entry.name == "Values") entry.values.items = values;
        }
        F_ApiSetAttributes(doc_, E(uniqueId), attributes);
        ASSERT_EQ(Values(uniqueId), values);
    }
    ObjectId Doc(bool real) const { return real ? doc_ : 0; }
};

struct MoveCase : testsupport::NamedCase {
    int uid;
    int direction;
    int result;
    std::vector<int> settingsChildren;
};


class MoveElements : public KitElements, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveElements, MoveTheNeighbourToTheOtherSide) {
    const MoveCase& c = GetParam();
    const ObjectId element = E(c.uid);
    EXPECT_EQ(MoveElement(doc_, element, c.direction), c.result);
    EXPECT_EQ(Children(1), c.settingsChildren);
    EXPECT_EQ(Uid(element), c.uid) << "the element itself is never cut";
}

const std::vector<int> Unmoved = {2, 3, 4, 5, 6};

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveElements,
    ::testing::Values(MoveCase{"MiddleUp", 3, MoveUp, 0, {3, 2, 4, 5, 6}},
                      MoveCase{"MiddleDown", 3, MoveDown, 0, {2, 4, 3, 5, 6}},
                      MoveCase{"FirstDown", 2, MoveDown, 0, {3, 2, 4, 5, 6}},
                      MoveCase{"LastUp", 6, MoveUp, 0, {2, 3, 4, 6, 5}},
                      MoveCase{"FirstUpHasNoNeighbour", 2, MoveUp, ErrNoIntegerOrNotMovable, Unmoved},
                      MoveCase{"LastDownHasNoNeighbour", 6, MoveDown, ErrNoIntegerOrNotMovable, Unmoved},
                      MoveCase{"RootHasNoParent", 1, MoveDown, ErrNoIntegerOrNotMovable, Unmoved},
                      MoveCase{"NoElement", 0, MoveDown, ErrNoElement, Unmoved}), testsupport::CaseName());

TEST_F(KitElements, TableCellsDoNotMove) {
    EXPECT_EQ(MoveElement(doc_, E(9), MoveDown), ErrNoIntegerOrNotMovable);
    EXPECT_EQ(MoveElement(doc_, E(11), MoveUp), ErrNoIntegerOrNotMovable);
    EXPECT_EQ(Children(8), (std::vector<int>{9, 11}));
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocModified), 0);
}

TEST_F(KitElements, MovedNeighbourKeepsItsContent) {
    ASSERT_EQ(MoveElement(doc_, E(3), MoveUp), 0);
    EXPECT_EQ(Values(2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocModified), 1);
}

TEST_F(KitElements, MoveWithoutDocument) {
    EXPECT_EQ(MoveElement(0, E(3), MoveUp), ErrNoDocument);
    EXPECT_EQ(Children(1), Unmoved);
}

struct ListAttributeCase : testsupport::NamedCase {
    bool realDoc;
    int uid;
    const char* attribute;
    bool add;  // else remove
    const char* value;
    int maximum;
    int result;
    std::vector<std::string> values;  // of element 2 afterwards
};


class ListAttributeValues : public KitElements, public ::testing::WithParamInterface<ListAttributeCase> {};

TEST_P(ListAttributeValues, ChangeOnlyTheNamedAttributesValues) {
    const ListAttributeCase& c = GetParam();
    const ObjectId doc = Doc(c.realDoc);
    const int result = c.add ? AddListAttributeValue(doc, E(c.uid), c.attribute, c.value, c.maximum)
                             : RemoveListAttributeValue(doc, E(c.uid), c.attribute, c.value);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Values(2), c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ListAttributeValues,
    ::testing::Values(
        ListAttributeCase{"AddWithoutMaximum", true, 2, "Values", true, "c", -1, 0, {"a", "b", "c"}},
        ListAttributeCase{"AddBelowTheMaximum", true, 2, "Values", true, "c", 3, 0, {"a", "b", "c"}},
        ListAttributeCase{"AddAtTheMaximum", true, 2, "Values", true, "c", 2, 0, {"a", "b"}},
        ListAttributeCase{"AddWithMaximumZero", true, 2, "Values", true, "c", 0, 0, {"a", "b"}},
        ListAttributeCase{"AddADuplicate", true, 2, "Values", true, "a", -1, 0, {"a", "b", "a"}},
        ListAttributeCase{"AddToAnUndeclaredAttribute", true, 2, "Colors", true, "c", -1, 0, {"a", "b"}},
        ListAttributeCase{"AddWithoutDocument", false, 2, "Values", true, "c", -1, ErrNoDocument, {"a", "b"}},
        ListAttributeCase{"AddWithoutElement", true, 0, "Values", true, "c", -1, ErrNoElement, {"a", "b"}},
        ListAttributeCase{"AddToAnElementWithoutAttributes", true, 5, "Values", true, "c", -1, ErrNoAttributes,
                          {"a", "b"}},
        ListAttributeCase{"RemoveAValue", true, 2, "Values", false, "a", -1, 0, {"b"}},
        ListAttributeCase{"RemoveIsCaseSensitive", true, 2, "Values", false, "A", -1, 0, {"a", "b"}},
        ListAttributeCase{"RemoveFromAnUndeclaredAttribute", true, 2, "Colors", false, "a", -1, 0, {"a", "b"}},
        ListAttributeCase{"RemoveWithoutDocument", false, 2, "Values", false, "a", -1, ErrNoDocument, {"a", "b"}},
        ListAttributeCase{"RemoveWithoutElement", true, 0, "Values", false, "a", -1, ErrNoElement, {"a", "b"}},
        ListAttributeCase{"RemoveFromAnElementWithoutAttributes", true, 5, "Values", false, "a", -1,
                          ErrNoAttributes, {"a", "b"}}), testsupport::CaseName());

TEST_F(KitElements, AddToAnElementWithoutValuesStartsTheList) {
    EXPECT_EQ(AddListAttributeValue(doc_, E(3), "Values", "first", 1), 0);
    EXPECT_EQ(Values(3), (std::vector<std::string>{"first"}));
}

TEST_F(KitElements, RemoveTakesEveryEqualValueAndKeepsTheOrder) {
    SetValues(2, {"a", "b", "a", "c"});
    EXPECT_EQ(RemoveListAttributeValue(doc_, E(2), "Values", "a"), 0);
    EXPECT_EQ(Values(2), (std::vector<std::string>{"b", "c"}));
}

TEST_F(KitElements, SelectContentEndIsTheInsertionPointAfterTheLastChild) {
    SelectContentEnd(doc_, E(1));
    const ElementRange selection = F_ApiGetElementRange(doc_, doc_, DocElementSelection);
    for (const ElementLoc& end : {selection.begin, selection.end}) {
        EXPECT_EQ(end.parent, E(1));
        EXPECT_EQ(end.child, 0u);
        EXPECT_EQ(end.offset, 0);
    }
}

TEST_F(KitElements, SelectContentEndWithoutDocumentOrElementLeavesTheSelection) {
    SelectContentEnd(doc_, E(3));
    SelectContentEnd(doc_, 0);
    SelectContentEnd(0, E(1));
    EXPECT_EQ(F_ApiGetElementRange(doc_, doc_, DocElementSelection).begin.parent, E(3));
}

// --- List helpers ------------------------------------------------------------------------

struct StringListCase : testsupport::NamedCase {
    void (*edit)(StringList* list);
    std::vector<std::string> expected;
};


class KitStringLists : public ::testing::TestWithParam<StringListCase> {};

TEST_P(KitStringLists, ChangeTheListOnlyWithIndexesInRange) {
    StringList list{{"a", "b", "c"}};
    GetParam().edit(&list);
    EXPECT_EQ(list.items, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, KitStringLists,
    ::testing::Values(StringListCase{"RemoveFirst", [](StringList* l) { RemoveStringAt(l, 0); }, {"b", "c"}},
                      StringListCase{"RemoveLast", [](StringList* l) { RemoveStringAt(l, 2); }, {"a", "b"}},
                      StringListCase{"RemovePastTheEnd", [](StringList* l) { RemoveStringAt(l, 3); }, {"a", "b", "c"}},
                      StringListCase{"RemoveNegative", [](StringList* l) { RemoveStringAt(l, -1); }, {"a", "b", "c"}},
                      StringListCase{"SwapTwo", [](StringList* l) { SwapStrings(l, 0, 2); }, {"c", "b", "a"}},
                      StringListCase{"SwapWithItself", [](StringList* l) { SwapStrings(l, 1, 1); }, {"a", "b", "c"}},
                      StringListCase{"SwapPastTheEnd", [](StringList* l) { SwapStrings(l, 0, 3); }, {"a", "b", "c"}},
                      StringListCase{"SwapNegative", [](StringList* l) { SwapStrings(l, -1, 1); }, {"a", "b", "c"}}), testsupport::CaseName());

struct PrefixCase : testsupport::NamedCase {
    std::string holder;
    std::string prefix;
    int number;
    std::string expected;
};


class PrefixStrings : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(PrefixStrings, PutThePrefixOrTheNumberInFront) {
    std::string holder = GetParam().holder;
    EXPECT_EQ(PrefixString(&holder, GetParam().prefix, GetParam().number), GetParam().expected);
    EXPECT_EQ(holder, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, PrefixStrings,
    ::testing::Values(PrefixCase{"EmptyPrefixTakesTheNumber", "Red", "", 3, "3Red"},
                      PrefixCase{"PrefixWinsOverTheNumber", "Red", "c1_", 3, "c1_Red"},
                      PrefixCase{"NegativeNumber", "Red", "", -12, "-12Red"},
                      PrefixCase{"EmptyString", "", "", 0, "0"}), testsupport::CaseName());

}  // namespace
