// The set-active-scheme dialog against the real host and the plug-in's own
// dialog resource: what it shows for each action, the scheme list following
// the chosen category, the items left unchanged, the buttons, and the
// failures.
//
// The host sends the events of a shown dialog to the loaded libkelm.so, not
// to the copy linked into this test, so the modal runs here end with the user
// closing the dialog; the handlers get their events from the test. OK through
// the host's modal run is tested end to end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/action_codes.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/startup/start_values.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using testsupport::Banner;
using testsupport::Named;
using testsupport::SchemeList;

// Drives the two-drop-down dialog through a real host session and compares its items, the alerts
// and the plug-in's global variables with what is expected. The base fixture writes a small local
// copy of the main settings, makes Manuals, Product and Lenient the active names and loads the
// plug-in. Tests of the whole dialog queue a close action and then show it modally, while tests of
// the update, refresh and event handlers open the resource themselves and call the handlers
// directly. The state they share is global, so it is reset before and after a test, and documents
// a test opened must be closed before that reset clears their handle.
const char* const Resource = "cv_Dialog_2DDown_wChkBox";

// The local copy: categories with schemes known by their names.
std::string LocalCopyOf(const std::string& categories) {
    // The scheme names are defined ahead of the categories, so a test only has to supply the
    // category part. An empty string gives a document without any category.
    return testsupport::MainSettings(testsupport::SchemeNameDefinitions(), categories);
}

// Manuals: coloring Audience, Product; validation Strict, Lenient.
// Training: coloring Levels, Product; no validation scheme.
// Drafts: no schemes at all.
const std::string LocalCopy = LocalCopyOf(
    Named("SchemeCategory", "Manuals",
          SchemeList("ColoringSchemes", {"Audience", "Product"}) +
              SchemeList("ValidationSchemes", {"Strict", "Lenient"})) +
    Named("SchemeCategory", "Training",
          SchemeList("ColoringSchemes", {"Levels", "Product"}) + SchemeList("ValidationSchemes", {})) +
    Named("SchemeCategory", "Drafts"));

// Expected entries of the category list: the space entry comes first, then the categories in
// document order, including Drafts, which has no schemes.
const std::vector<std::string> CategoryEntries = {" ", "Manuals", "Training", "Drafts"};

// The active names set here are those of the copy linked into the test, which is also the copy
// whose functions the tests call directly.
class SetActiveScheme : public testsupport::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // Clears the globals before the names below are set. Run later, it would put NoSchemeName
        // back into them.
        ForgetState();
        testsupport::WriteFile(Path("KELM_MainSettings_LocalCopy.fm"), LocalCopy);
        LocalCopyPath = Path("KELM_MainSettings_LocalCopy.fm");
        ActiveCategory = "Manuals";
        ActiveColoringSchemeName = "Product";
        ActiveValidationSchemeName = "Lenient";
        std::string error;
        // The host takes dialog resources from the plug-in it has loaded, so without this step the
        // dialog could not be opened.
        ASSERT_TRUE(platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) << error;
    }
    void TearDown() override {
        // An alert nobody answered is recorded as an interaction error, and an answer nobody used
        // stays pending. Both fail the test here, so a test must queue exactly as many answers and
        // actions as it uses up.
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
        ForgetState();
        PluginTest::TearDown();
    }
    // Only resets variables. It closes neither a document nor a dialog, so a test that opened the
    // main settings document has to close it first.
    static void ForgetState() {
        ForgetDialogResult();
        TwoDropDownDialog = 0;
        MainSettingsDoc = 0;
        CancelFlag = 0;
        AskSchemeBeforeColoring = 1;
        AskSchemeBeforeValidation = 1;
        ActiveCategory = ActiveColoringSchemeName = ActiveValidationSchemeName = NoSchemeName;
    }
    // Gathers the three active names and the two ask flags as strings, so that a single comparison
    // shows that none of them changed.
    static std::vector<std::string> ActiveState() {
        return {ActiveCategory, ActiveColoringSchemeName, ActiveValidationSchemeName,
                std::to_string(AskSchemeBeforeColoring), std::to_string(AskSchemeBeforeValidation)};
    }
    // Turns a phrase such as "pick 3 Training" into an action for the host. A phrase that does not
    // parse fails the test but still yields a default action, because the fatal ASSERT macros
    // cannot be used in a function that returns a value.
    static platform::DialogAction Words(const std::string& words) {
        std::string error;
        const std::optional<platform::DialogAction> action = platform::ParseDialogAction(words, &error);
        EXPECT_TRUE(action.has_value()) << error;
        return action.value_or(platform::DialogAction{});
    }
    // The user closes the modal dialog with the window's close box.
    static int ShowAndClose(int action) {
        // Has to be queued before the call, which does not return until the modal dialog has
        // ended.
        platform::QueueDialogAction(Words("close"));
        return ShowSetActiveSchemeDialog(action);
    }
    // Finds the item by the resource name rather than by a handle, and is also used after the
    // modal call has returned, to read what the dialog last showed. A missing item fails the test
    // and gives an empty snapshot.
    static platform::ItemSnapshot Item(int item) {
        const auto snapshot = platform::DialogItem(Resource, item);
        EXPECT_TRUE(snapshot.has_value()) << "item " << item;
        return snapshot.value_or(platform::ItemSnapshot{});
    }
    static bool TranscriptHas(const std::string& line) {
        for (const std::string& entry : platform::Transcript()) {
            // The whole line must match, so the title at its end is checked as well.
            if (entry == line) return true;
        }
        return false;
    }
};

// --- What the dialog shows ------------------------------------------------------

struct ActionCase : testsupport::NamedCase {
    int action;
    const char* title;
    const char* caption;
    // Expected text of item 5. The fixture makes Product the active coloring scheme and Lenient
    // the active validation scheme, so the text tells which of the two was read.
    const char* scheme;
    // Expected entries of item 6, with the space entry included.
    std::vector<std::string> schemeEntries;
    const char* checkCaption;
    int checkState;
};


// SetActiveScheme is already a test fixture, so only the parameter interface is added to it.
class ActionDialogs : public SetActiveScheme, public ::testing::WithParamInterface<ActionCase> {};

// The coloring flag is off and the validation flag on, so that each kind
// shows its own.
TEST_P(ActionDialogs, ShowTheActiveChoiceOfTheirKind) {
    const ActionCase& c = GetParam();
    AskSchemeBeforeColoring = 0;
    // Taken after the coloring flag was cleared, so the comparison at the end expects that flag to
    // be still 0.
    const std::vector<std::string> before = ActiveState();

    // A dialog closed without OK returns 0.
    EXPECT_EQ(ShowAndClose(c.action), 0);
    EXPECT_TRUE(TranscriptHas(std::string("dialog shown: cv_Dialog_2DDown_wChkBox 1226 modal: ") + c.title));
    EXPECT_EQ(Item(1).label, "Scheme category");
    EXPECT_EQ(Item(2).text, "Manuals");
    EXPECT_THAT(Item(3).labels, ElementsAreArray(CategoryEntries));
    EXPECT_EQ(Item(4).label, c.caption);
    EXPECT_EQ(Item(5).text, c.scheme);
    EXPECT_THAT(Item(6).labels, ElementsAreArray(c.schemeEntries));
    EXPECT_EQ(Item(7).label, c.checkCaption);
    EXPECT_EQ(Item(7).state, c.checkState);
    EXPECT_EQ(Item(8).label, "");
    // Closed without OK: nothing changes, and the local copy is closed again.
    EXPECT_EQ(ActiveState(), before);
    // No document was open at the start, so the one read for the lists was opened by the dialog
    // and must be gone again, together with its handle.
    EXPECT_EQ(MainSettingsDoc, 0u);
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

// Both lists belong to Manuals, the active category, and have no scheme in common, so a list of
// the wrong kind cannot pass unnoticed.
const std::vector<std::string> ManualsColoring = {" ", "Audience", "Product"};
const std::vector<std::string> ManualsValidation = {" ", "Strict", "Lenient"};
const char* const ColoringCheck = "Show this dialog before coloring actions";
const char* const ValidationCheck = "Show this dialog before validation actions";

// Within a kind the three actions differ only in their title. The check state is 0 for coloring
// because the test clears that flag, and 1 for validation because the fixture leaves that one on.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionDialogs,
    ::testing::Values(
        ActionCase{"ColorDocument", ActColorDoc, "Color Document", "Coloring scheme", "Product", ManualsColoring,
                   ColoringCheck, 0},
        ActionCase{"ColorBook", ActColorBook, "Color Book", "Coloring scheme", "Product", ManualsColoring,
                   ColoringCheck, 0},
        ActionCase{"SetColoringScheme", ActSetColoringScheme, "Set Active Coloring Scheme", "Coloring scheme",
                   "Product", ManualsColoring, ColoringCheck, 0},
        ActionCase{"ValidateDocument", ActValidateDoc, "Validate Document", "Validation scheme", "Lenient",
                   ManualsValidation, ValidationCheck, 1},
        ActionCase{"ValidateBook", ActValidateBook, "Validate Book", "Validation scheme", "Lenient",
                   ManualsValidation, ValidationCheck, 1},
        ActionCase{"SetValidationScheme", ActSetValidationScheme, "Set Active Validation Scheme",
                   "Validation scheme", "Lenient", ManualsValidation, ValidationCheck, 1}), testsupport::CaseName());

// No category is named Retired, so item 2 falls back to Manuals, the first one after the space
// entry, and item 6 lists the coloring schemes of Manuals. Item 5 takes the active name without
// looking it up in that list, which is why Old can stand there.
TEST_F(SetActiveScheme, DeletedActiveCategoryOpensOnTheFirstCategory) {
    ActiveCategory = "Retired";
    ActiveColoringSchemeName = "Old";
    EXPECT_EQ(ShowAndClose(ActSetColoringScheme), 0);
    EXPECT_EQ(Item(2).text, "Manuals");
    EXPECT_THAT(Item(6).labels, ElementsAreArray(ManualsColoring));
    EXPECT_EQ(Item(5).text, "Old") << "the scheme shown is the active one until the category is changed";
    EXPECT_EQ(ActiveCategory, "Retired") << "only OK changes the active category";
}

TEST_F(SetActiveScheme, ActiveCategoryNamesAreComparedExactly) {
    // Differs from Training only in the case of its first letter. It therefore counts as unknown,
    // and the first category is shown instead.
    ActiveCategory = "training";
    ShowAndClose(ActSetColoringScheme);
    EXPECT_EQ(Item(2).text, "Manuals");
}

// Counterpart of the fallback tests: Training is the second category, so seeing it with Levels and
// Product proves that the active name was found.
TEST_F(SetActiveScheme, ActiveCategoryListsItsOwnSchemes) {
    ActiveCategory = "Training";
    ShowAndClose(ActSetColoringScheme);
    EXPECT_EQ(Item(2).text, "Training");
    EXPECT_THAT(Item(6).labels, ElementsAre(" ", "Levels", "Product"));
}

TEST_F(SetActiveScheme, WithoutAnyCategoryNoneIsShown) {
    // Replacing the file after the set-up is early enough, because the local copy is opened only
    // when the dialog is shown. ActiveCategory is still Manuals, but there is no first category
    // left to fall back to.
    testsupport::WriteFile(LocalCopyPath, LocalCopyOf(""));
    EXPECT_EQ(ShowAndClose(ActSetValidationScheme), 0);
    EXPECT_EQ(Item(2).text, NoSchemeName);
    EXPECT_THAT(Item(3).labels, ElementsAre(" "));
    EXPECT_THAT(Item(6).labels, ElementsAre(" "));
}

TEST_F(SetActiveScheme, OtherActionsShowNothing) {
    const int others[] = {0, ActColorSelection, ActUncolorDoc, ActFilterDoc, ActValidateSelection, 99};
    for (const int action : others) {
        // Closing the dialog returns 0 too, so the result alone proves little. The empty lists
        // below show that no dialog, document or alert was left behind by these actions.
        EXPECT_EQ(ShowSetActiveSchemeDialog(action), 0) << action;
    }
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

// --- Failures ----------------------------------------------------------------------

TEST_F(SetActiveScheme, WithoutTheLocalCopyTheOpenErrorCancelsTheAction) {
    // Points to a file that was never written, so opening the local copy fails before any dialog
    // is shown.
    LocalCopyPath = Path("missing.fm");
    const std::vector<std::string> before = ActiveState();
    // The error message is an alert. Without a queued answer it would be recorded as an
    // interaction error and fail the test in TearDown.
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(ShowSetActiveSchemeDialog(ActColorDoc), 0);
    // The 0 returned above is also what a plain close gives. CancelFlag is what marks the whole
    // action as cancelled.
    EXPECT_EQ(CancelFlag, 1);
    EXPECT_THAT(platform::AlertsShown(),
                ElementsAre(Banner +
                            " Could not open the main settings document. Check to make sure the path specified in "
                            "your preferences is correct. If it is, another user may have it open, or you may be "
                            "having network problems.\n\nThis operation will be aborted. If the problem persists, "
                            "please obtain technical support."));
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
    EXPECT_EQ(ActiveState(), before);
}

TEST_F(SetActiveScheme, WithoutTheDialogResourceTheDialogErrorCountsAsCancelled) {
    // Unloads the plug-in that SetUp loaded, and its dialog resources go with it. The local copy
    // on disk stays readable, so only the dialog can fail.
    platform::ResetSession();
    const std::vector<std::string> before = ActiveState();
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(ShowSetActiveSchemeDialog(ActValidateBook), 0);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre("Dialog box error."));
    EXPECT_EQ(ActiveState(), before);
    // The failing path must leave no main settings document open, just as a normal close does.
    EXPECT_EQ(MainSettingsDoc, 0u);
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
}

// The scheme editor keeps the main settings document open with its unsaved
// changes; the dialog reads it and leaves it open.
TEST_F(SetActiveScheme, AnOpenMainSettingsDocumentIsReadAndLeftOpen) {
    // Its only category does not occur in the local copy, so the entries of item 3 show which of
    // the two documents was read.
    MainSettingsDoc = OpenText("Master.fm", LocalCopyOf(Named("SchemeCategory", "Master only")));
    ASSERT_NE(MainSettingsDoc, 0u);
    // Kept so that closing the document and opening another one would show up as a different
    // handle.
    const ObjectId editorsDocument = MainSettingsDoc;
    // Marks the document as having unsaved changes. The flag must still be set after the dialog,
    // which rules out a save on the way.
    F_ApiSetInt(MainSettingsDoc, MainSettingsDoc, DocModified, 1);

    ShowAndClose(ActSetColoringScheme);
    EXPECT_THAT(Item(3).labels, ElementsAre(" ", "Master only"));
    EXPECT_EQ(MainSettingsDoc, editorsDocument);
    EXPECT_THAT(platform::OpenDocuments(), ElementsAre(editorsDocument));
    EXPECT_EQ(F_ApiGetInt(MainSettingsDoc, MainSettingsDoc, DocModified), 1);
}

// --- The scheme list follows the category ------------------------------------------

struct RefreshCase : testsupport::NamedCase {
    // The caption of item 4 decides whether the refresh lists coloring or validation schemes.
    const char* caption;
    std::string userAction;  // on the category
    // Text of item 5 before the category changes. It is kept only if the new list contains exactly
    // this name.
    const char* schemeBefore;
    const char* schemeAfter;
    std::vector<std::string> schemeEntries;
};


class SchemeListRefresh : public SetActiveScheme, public ::testing::WithParamInterface<RefreshCase> {
protected:
    void SetUp() override {
        SetActiveScheme::SetUp();
        // The refresh reads the schemes from MainSettingsDoc, so the document must be open before
        // the handler is called.
        MainSettingsDoc = OpenLocalCopyDoc();
        ASSERT_NE(MainSettingsDoc, 0u);
        // The dialog as ShowSetActiveSchemeDialog leaves it, shown for the user.
        TwoDropDownDialog = F_ApiOpenResource(KindDialogResource, Resource);
        ASSERT_NE(TwoDropDownDialog, 0u);
        // Shown modeless so that control comes back to the test, which can then act as the user
        // and call the handler between two checks.
        F_ApiModelessDialog(TwoDropDownDialogNumber, TwoDropDownDialog);
    }
    void TearDown() override {
        // Must come before the base TearDown, which sets MainSettingsDoc to 0 and would lose the
        // handle of the open document.
        CloseMainSettingsDoc();
        SetActiveScheme::TearDown();
    }
};

TEST_P(SchemeListRefresh, KeepsTheSchemeWhenTheCategoryHasIt) {
    const RefreshCase& c = GetParam();
    const StringList categories{{"Manuals", "Training", "Drafts"}};
    // Fills the dialog with the state before the user acts. The scheme list is Audience and
    // Product for either caption, so the validation cases also show that the old entries are
    // replaced.
    ASSERT_EQ(ShowTwoDropDownDialog(DialogShow::UpdateShown, "Set Active Coloring Scheme", "Scheme category", "Manuals", categories,
                                    c.caption, c.schemeBefore, StringList{{"Audience", "Product"}}, 1, ColoringCheck,
                                    ""),
              1);
    std::string error;
    // Changes the category item in the host only. The resulting event goes to the loaded library
    // and not to this copy, so the handler is called by hand below.
    ASSERT_TRUE(platform::ActOnModelessDialog(Words(c.userAction), &error)) << error;
    // Recorded after the user's action and before the handler, so a difference found later can
    // only come from the handler. Item 2 is left out, as are items 5 and 6, which the refresh may
    // change.
    const std::vector<std::string> categoryItems = {Item(1).label, Item(3).labels[1], Item(4).label, Item(7).label,
                                                    std::to_string(Item(7).state), Item(8).label};

    // Item 3 is the category list. Choosing from it must keep the dialog open, unlike the items in
    // the event tests further down.
    EXPECT_EQ(HandleTwoDropDownEvent(3, 0), DialogStaysOpen);
    EXPECT_EQ(Item(5).text, c.schemeAfter);
    EXPECT_THAT(Item(6).labels, ElementsAreArray(c.schemeEntries));
    const std::vector<std::string> categoryItemsAfter = {Item(1).label, Item(3).labels[1], Item(4).label,
                                                         Item(7).label, std::to_string(Item(7).state), Item(8).label};
    EXPECT_EQ(categoryItemsAfter, categoryItems);
    EXPECT_EQ(DialogConfirmed, 0);
}

const char* const Coloring = "Coloring scheme";
const char* const Validation = "Validation scheme";

INSTANTIATE_TEST_SUITE_P(
    Categories, SchemeListRefresh,
    ::testing::Values(
        RefreshCase{"SchemeOfTheSameNameIsKept", Coloring, "pick 3 Training", "Product", "Product",
                    {" ", "Levels", "Product"}},
        RefreshCase{"OtherwiseTheFirstScheme", Coloring, "pick 3 Training", "Audience", "Levels",
                    {" ", "Levels", "Product"}},
        RefreshCase{"NamesAreComparedExactly", Coloring, "pick 3 Training", "product", "Levels",
                    {" ", "Levels", "Product"}},
        RefreshCase{"NoSchemeOfTheKindShowsNone", Validation, "pick 3 Training", "Strict", "<none>", {" "}},
        RefreshCase{"CategoryWithoutSchemes", Coloring, "pick 3 Drafts", "Audience", "<none>", {" "}},
        RefreshCase{"TypedCategory", Validation, "text 2 Manuals", "Lenient", "Lenient", {" ", "Strict", "Lenient"}},
        // No category is named " ": the first container of the kind in the
        // document is listed.
        RefreshCase{"SpaceEntryListsTheFirstContainer", Coloring, "pick 3 #0", "Levels", "Audience",
                    {" ", "Audience", "Product"}}), testsupport::CaseName());

TEST_F(SetActiveScheme, RefreshWithAnotherCaptionChangesNothing) {
    MainSettingsDoc = OpenLocalCopyDoc();
    TwoDropDownDialog = F_ApiOpenResource(KindDialogResource, Resource);
    // The caption names neither coloring nor validation. Training would give Levels and Product as
    // coloring schemes, so a refresh that ignored the caption would visibly replace Audience.
    ShowTwoDropDownDialog(DialogShow::UpdateShown, "T", "Scheme category", "Training", StringList{}, "Filter scheme", "Audience",
                          StringList{{"Audience"}}, 1, "c", "");
    RefreshSchemeList();
    EXPECT_EQ(Item(5).text, "Audience");
    EXPECT_THAT(Item(6).labels, ElementsAre(" ", "Audience"));
    // Closed here because TearDown only clears the handle.
    CloseMainSettingsDoc();
}

// --- Updating the shown dialog -------------------------------------------------------

// Every item as "label|text|state|entries".
std::vector<std::string> AllItems() {
    std::vector<std::string> items;
    // Covers item 0 up to the buttons, 9 for OK and 10 for Cancel, so a write to the wrong item is
    // noticed too.
    for (int item = 0; item <= 10; ++item) {
        const auto s = platform::DialogItem(Resource, item);
        // A list item with the entries space, one and two reads "||-1| |one|two": no label, no
        // text, state -1, then the entries. A missing item still takes a place, which keeps the
        // positions aligned.
        std::string text = s ? s->label + "|" + s->text + "|" + std::to_string(s->state) : "absent";
        if (s) {
            for (const std::string& entry : s->labels) text += "|" + entry;
        }
        items.push_back(text);
    }
    return items;
}

// Starts from a dialog in which the title and items 1 to 8 have been filled with known values, so
// a later update can be checked for what it changed and what it left.
class TwoDropDownUpdate : public SetActiveScheme {
protected:
    void SetUp() override {
        SetActiveScheme::SetUp();
        // The dialog is opened but not shown. UpdateShown needs no more than the handle in
        // TwoDropDownDialog.
        TwoDropDownDialog = F_ApiOpenResource(KindDialogResource, Resource);
        ASSERT_NE(TwoDropDownDialog, 0u);
        ASSERT_EQ(ShowTwoDropDownDialog(DialogShow::UpdateShown, "Title", "First", "one", StringList{{"one", "two"}}, "Second", "three",
                                        StringList{{"three"}}, 1, "Check", "Line"),
                  1);
    }
    // The title belongs to the dialog itself and not to an item, so AllItems does not cover it.
    static std::string Title() { return F_ApiGetString(0, TwoDropDownDialog, PropLabel); }
};

TEST_F(TwoDropDownUpdate, SetsEveryItemWithTheSpaceEntryInFrontOfEachList) {
    EXPECT_EQ(Title(), "Title");
    EXPECT_THAT(AllItems(), ElementsAre("||0", "First||0", "|one|0", "||-1| |one|two", "Second||0", "|three|0",
                                        "||-1| |three", "Check||1", "Line||0", "OK||0", "Cancel||0"));
}

TEST_F(TwoDropDownUpdate, StarsAndState666LeaveEveryItemAsItIs) {
    const std::vector<std::string> before = AllItems();
    // A list whose first entry is a star is left alone as a whole, so the x after it is not
    // written either.
    EXPECT_EQ(ShowTwoDropDownDialog(DialogShow::UpdateShown, "*", "*", "*", StringList{{"*", "x"}}, "*", "*", StringList{{"*"}},
                                    LeaveCheckStateUnchanged, "*", "*"),
              1);
    EXPECT_EQ(AllItems(), before);
    EXPECT_EQ(Title(), "Title");
}

TEST_F(TwoDropDownUpdate, StarsLeaveOnlyTheirOwnItems) {
    // A star counts only as the first entry of a list: drei followed by a star writes both as
    // ordinary entries. The empty last argument is no star, so it clears item 8, and 0 switches
    // the check box off.
    EXPECT_EQ(ShowTwoDropDownDialog(DialogShow::UpdateShown, "New title", "*", "uno", StringList{{"*"}}, "Zweite", "*",
                                    StringList{{"drei", "*"}}, 0, "*", ""),
              1);
    EXPECT_EQ(Title(), "New title");
    EXPECT_THAT(AllItems(), ElementsAre("||0", "First||0", "|uno|0", "||-1| |one|two", "Zweite||0", "|three|0",
                                        "||-1| |drei|*", "Check||0", "||0", "OK||0", "Cancel||0"));
}

struct CheckStateCase : testsupport::NamedCase {
    int checkState;
    int shown;
};


class CheckStates : public TwoDropDownUpdate, public ::testing::WithParamInterface<CheckStateCase> {};

TEST_P(CheckStates, AreOnOnlyForOne) {
    // The fixture has switched the box on. It is switched off first, so that finding it on
    // afterwards can only be the work of the update.
    SetCheckBox(TwoDropDownDialog, 7, 0);
    ShowTwoDropDownDialog(DialogShow::UpdateShown, "*", "*", "*", StringList{{"*"}}, "*", "*", StringList{{"*"}}, GetParam().checkState,
                          "*", "*");
    EXPECT_EQ(IsItemOn(TwoDropDownDialog, 7), GetParam().shown);
}

// Only exactly 1 switches the box on; 2 and -1 count as off.
INSTANTIATE_TEST_SUITE_P(States, CheckStates,
                         ::testing::Values(CheckStateCase{"One", 1, 1}, CheckStateCase{"Zero", 0, 0},
                                           CheckStateCase{"Two", 2, 0}, CheckStateCase{"Minus", -1, 0}), testsupport::CaseName());

TEST_F(SetActiveScheme, UpdateWithoutAShownDialogDoesNothing) {
    const std::vector<std::string> transcript = platform::Transcript();
    // TwoDropDownDialog is 0 here. The update must return 0 without touching the host, so the
    // transcript does not grow and no host error is set.
    EXPECT_EQ(ShowTwoDropDownDialog(DialogShow::UpdateShown, "Title", "a", "b", StringList{}, "c", "d", StringList{}, 1, "e", "f"), 0);
    EXPECT_EQ(platform::Transcript(), transcript);
    EXPECT_EQ(F_ApiErrno(), 0);
}

// --- The buttons and the close box ------------------------------------------------------

struct EventCase : testsupport::NamedCase {
    int item;
    int confirmed;
    // Whether the handler sets TwoDropDownDialog back to 0.
    bool dialogForgotten;
};


class TwoDropDownEvents : public SetActiveScheme, public ::testing::WithParamInterface<EventCase> {};

TEST_P(TwoDropDownEvents, DecideTheResult) {
    const EventCase& c = GetParam();
    TwoDropDownDialog = F_ApiOpenResource(KindDialogResource, Resource);
    // Kept because the handler may clear the global, and the cases that leave it must still find
    // this same handle.
    const ObjectId dialog = TwoDropDownDialog;
    ShowTwoDropDownDialog(DialogShow::UpdateShown, "T", "*", "Training", StringList{{"*"}}, "*", "Levels", StringList{{"*"}}, 0, "*", "*");

    EXPECT_EQ(HandleTwoDropDownEvent(c.item, 0), DialogMayClose);
    EXPECT_EQ(DialogConfirmed, c.confirmed);
    EXPECT_EQ(TwoDropDownDialog, c.dialogForgotten ? 0u : dialog);
    if (c.confirmed == 1) {
        // On OK the result list holds the category text first and the scheme text second, both
        // read from the dialog items.
        EXPECT_THAT(DialogResultList.items, ElementsAre("Training", "Levels"));
        EXPECT_EQ(DialogCheckState, 0);
    } else {
        // Without OK no texts may be handed over, even though the dialog was filled with some.
        EXPECT_THAT(DialogResultList.items, IsEmpty());
    }
}

// OK, Cancel and the close box end the dialog, so its handle is cleared. The check box and the
// scheme list also return DialogMayClose, but they neither confirm nor clear the handle.
INSTANTIATE_TEST_SUITE_P(Items, TwoDropDownEvents,
                         ::testing::Values(EventCase{"OK", 9, 1, true}, EventCase{"Cancel", 10, 0, true},
                                           EventCase{"CloseBox", DialogClosingItem, 0, true},
                                           EventCase{"CheckBox", 7, 0, false}, EventCase{"SchemePopup", 6, 0, false}), testsupport::CaseName());

}  // namespace
