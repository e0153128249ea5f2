// The start values of the plug-in state: given by InitializeVariables at
// start-up, and by ResetPluginState to every test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/control/session_control.h"
#include "plugin/editors/scheme_editor_state.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/filtering/source_filter.h"
#include "plugin/interclient/call_delimiter.h"
#include "plugin/kit/dialog_kit.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/action_codes.h"
#include "plugin/services/plugin_state.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/startup/local_preferences.h"
#include "plugin/startup/start_values.h"
#include "plugin/validation/validation_report.h"
#include "plugin/validation/validation_switches.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::IsEmpty;

class StartValues : public testsupport::PluginTest {
protected:
    // Every piece of state away from its start value, as a session leaves it.
    static void UseTheSession() {
        EditorSchemeType = EditorCategory = EditorScheme = "used";
        PendingMainSettingsPath = MainSettingsPath = "/elsewhere/main.fm";
        ActiveCategory = ActiveColoringSchemeName = ActiveFilterSchemeName = ActiveValidationSchemeName = "used";
        ColoringRules.resize(1);
        FilterEntries.resize(1);
        ValidationEntries.resize(1);
        CallArgumentDelimiter = ";";
        Extra101 = "used";
        FilterState = FilterStateRecord{FilterTypeSourceFile, 0, 1, "/out", 7, ActFilterBook};
        WorldPeaceFlag = 1;
        HiddenConditions.values = {7};
        UncolorWarningPending = 0;
        AskSchemeBeforeColoring = AskSchemeBeforeValidation = 0;
        AutoValidateAttrs = Extra102 = 1;
        ValRule1Active = ValRule2Active = ValRule3Active = ValRule4Active = ApplyStrikethroughText = 1;
        LastErrorCode = ErrUserCancelled;
        WalkActive = 1;
        WalkLastMove = WalkUp;
        CancelFlag = 1;
        MainSettingsDoc = LocalSettingsDoc = 7;
        DialogConfirmed = DialogCheckState = 1;
        DropDownAnswer = "used";
        DropDownDialog = ListEditorDialog = TwoDropDownDialog = 7;
        ReportDocument = 7;
    }

    static void ExpectStartValues() {
        EXPECT_EQ(EditorSchemeType, "Filter");
        EXPECT_EQ(EditorCategory, "NihilNadaNothing");
        EXPECT_EQ(EditorScheme, "NihilNadaNothing");
        EXPECT_EQ(PendingMainSettingsPath, "NihilNadaNothing");
        EXPECT_EQ(MainSettingsPath, "");
        for (const std::string* name :
             {&ActiveCategory, &ActiveColoringSchemeName, &ActiveFilterSchemeName, &ActiveValidationSchemeName}) {
            EXPECT_EQ(*name, "<none>");
        }
        EXPECT_THAT(ColoringRules, IsEmpty());
        EXPECT_THAT(FilterEntries, IsEmpty());
        EXPECT_THAT(ValidationEntries, IsEmpty());
        EXPECT_EQ(CallArgumentDelimiter, "");
        EXPECT_EQ(Extra101, "");
        EXPECT_EQ(FilterState.OutputFolder, "<none>");
        EXPECT_EQ(FilterState.SaveFirst, 1);
        EXPECT_EQ(FilterState.RemoveColoring, 0);
        EXPECT_EQ(FilterState.FilterType, FilterTypeDuplicateFile);
        EXPECT_EQ(WorldPeaceFlag, 0);
        EXPECT_THAT(HiddenConditions.values, IsEmpty());
        EXPECT_EQ(UncolorWarningPending, 1);
        EXPECT_EQ(AskSchemeBeforeColoring, 1);
        EXPECT_EQ(AskSchemeBeforeValidation, 1);
        EXPECT_EQ(AutoValidateAttrs + Extra102, 0);
        EXPECT_EQ(ValRule1Active + ValRule2Active + ValRule3Active + ValRule4Active + ApplyStrikethroughText, 0);
        EXPECT_EQ(LastErrorCode, ErrNone);
        EXPECT_EQ(WalkActive, 0);
        EXPECT_EQ(WalkLastMove, WalkDown);
        EXPECT_EQ(CancelFlag, 0);
        EXPECT_EQ(MainSettingsDoc + LocalSettingsDoc, 0u);
        EXPECT_EQ(DialogConfirmed + DialogCheckState, 0);
        EXPECT_EQ(DropDownAnswer, "");
        EXPECT_EQ(DropDownDialog + ListEditorDialog + TwoDropDownDialog, 0u);
        EXPECT_EQ(ReportDocument, 0u);
    }
};

// The status window stays: start-up shows its progress in it meanwhile.
TEST_F(StartValues, InitializeVariablesGivesThemAndBuildsThePaths) {
    UseTheSession();
    StatusDialog = 7;
    platform::SetSettingsDir("/srv/settings/");
    InitializeVariables();
    ExpectStartValues();
    EXPECT_EQ(StatusDialog, 7u);
    EXPECT_EQ(SettingsBaseDir, "/srv/settings/");
    EXPECT_EQ(LocalSettingsPath, "/srv/settings/Corvane/CV_Settings.fm");
    EXPECT_EQ(ReportPath, "/srv/settings/Corvane/KELM_Plugin_Report.fm");
}

TEST_F(StartValues, ResetPluginStateGivesThemWithoutPathsOrStatusWindow) {
    UseTheSession();
    StatusDialog = 7;
    LocalCopyPath = "/srv/settings/Corvane/KELM_MainSettings_LocalCopy.fm";
    ResetPluginState();
    ExpectStartValues();
    EXPECT_EQ(StatusDialog, 0u);
    EXPECT_EQ(LocalCopyPath, "");
}

}  // namespace
