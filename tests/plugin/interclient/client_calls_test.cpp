// Calls from other clients against the real host library, on a copy of the
// example book with the example main settings as the local copy: the
// messages and their results, each command's answers, and the splitting of
// messages at the delimiter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "plugin/filtering/filter_state.h"
#include "plugin/interclient/call_delimiter.h"
#include "plugin/interclient/client_calls.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_paths.h"
#include "plugin/validation/validation_switches.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"
#include "tests/support/shipped_settings.h"

namespace {

using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

// Chapter1.fm: 1 Chapter > 3 Para (no Audience) "The kettle boils…"
//                        > 4 Para Audience=Expert > 5 Keyword Platform=Windows
//                        > 8 Note (Audience Novice by its definition's default)
constexpr int PlainPara = 3;
constexpr int ExpertPara = 4;
constexpr int NovelNote = 8;

class ClientCalls : public PluginTest {
  protected:
    void SetUp() override {
        PluginTest::SetUp();
        std::string error;
        // The plug-in itself only for its dialog resources (the status window).
        ASSERT_TRUE(platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) << error;
        for (const char* name : {"Manual.book", "Chapter1.fm", "Chapter2.fm", "Chapter3.fm"})
            fs::copy_file(std::string(KELM_SOURCE_DIR) + "/examples/book/" + name, Path(name));
        fs::copy_file(std::string(KELM_SOURCE_DIR) + "/examples/master/KELM_MainSettings.fm", Path("local.fm"));
        LocalCopyPath = Path("local.fm");
        book_ = OpenInFolder("Manual.book");
        ch1_ = OpenInFolder("Chapter1.fm");
        ch2_ = OpenInFolder("Chapter2.fm");
        ch3_ = OpenInFolder("Chapter3.fm");
    }

    ObjectId Element(int uniqueId) const { return El(ch1_, uniqueId); }

    // The message with its place-holders filled: {ch1} the chapter's path,
    // {CH1} that path in capitals with backslashes, {ch1id} and {bookid} ids,
    // {para}, {expert} and {note} element ids of chapter 1, {out} a folder.
    std::string Message(std::string text) const {
        std::string shouted = FullPathOf(ch1_);
        std::transform(shouted.begin(), shouted.end(), shouted.begin(),
                       [](unsigned char c) { return c == '/' ? '\\' : static_cast<char>(std::toupper(c)); });
        const std::pair<std::string, std::string> fills[] = {
            {"{ch1}", FullPathOf(ch1_)},
            {"{CH1}", shouted},
            {"{ch1id}", std::to_string(ch1_)},
            {"{bookid}", std::to_string(book_)},
            {"{para}", std::to_string(Element(PlainPara))},
            {"{expert}", std::to_string(Element(ExpertPara))},
            {"{note}", std::to_string(Element(NovelNote))},
            {"{folder}", folder_.string()},
        };
        for (const auto& [mark, value] : fills)
            for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
                text.replace(at, mark.size(), value);
        return text;
    }
    int Call(const std::string& text) const { return HandleClientCall(Message(text)); }
    // The filter scheme "Experts" as a source-file filter that saves nothing first.
    void UseSourceFilterWithoutSaving() const {
        for (const char* call : {"SetScheme---F---Manuals---Experts", "SetParm---Filter_Type---S",
                                 "SetParm---Filter_SaveFirst---F"})
            ASSERT_EQ(Call(call), CallDone) << call;
    }

    ObjectId book_ = 0;
    ObjectId ch1_ = 0;
    ObjectId ch2_ = 0;
    ObjectId ch3_ = 0;
};

// --- Messages and their results -------------------------------------------------

struct CallCase : NamedCase {
    std::vector<const char*> before;  // calls that must each give 1 first
    const char* message;
    int result;
};

const char* const FilterExperts = "SetScheme---F---Manuals---Experts";
const char* const ValidateRelease = "SetScheme---V---Manuals---Release check";

const CallCase CallCases[] = {
    {{"HelloInCapitals"}, {}, "HELLO", CallDone},
    {{"HelloInAnyCase"}, {}, "hElLo", CallDone},
    {{"HelloWithAnotherWordIsSplit"}, {}, "Hello---there", CallUnknownCommand},
    {{"EmptyMessage"}, {}, "", CallUnknownCommand},
    {{"OnlyTheDelimiter"}, {}, "---", CallUnknownCommand},
    {{"UnknownCommandWord"}, {}, "Paint---{ch1}", CallUnknownCommand},
    {{"CommandWordInAnyCase"}, {}, "setparm---FILTER_TYPE---s", CallDone},
    {{"TrailingDelimiterGivesNoToken"}, {}, "SetParm---Filter_Type---S---", CallDone},
    {{"EmptyTokenCountsAsAnArgument"}, {}, "SetParm---Filter_Type------S", CallWrongArgumentCount},
    {{"TooFewArguments"}, {}, "SetParm---Filter_Type", CallWrongArgumentCount},
    {{"TooManyArguments"}, {}, "SetParm---Filter_Type---S---x", CallWrongArgumentCount},
    {{"SetSchemeNeedsThree"}, {}, "SetScheme---C---Manuals", CallWrongArgumentCount},
    {{"ColorElementNeedsTwoAtLeast"}, {}, "ColorElement---{ch1}", CallWrongArgumentCount},
    {{"ColorElementTakesFourAtMost"}, {}, "ColorElement---{ch1}---{para}---T---F---x", CallWrongArgumentCount},
    {{"RestoreFileNeedsItsFile"}, {}, "RestoreFile", CallWrongArgumentCount},
    {{"FilterFileTakesTwoAtMost"}, {FilterExperts}, "FilterFile---{ch1}---F---x", CallWrongArgumentCount},
    {{"EmptyFileArgument"}, {}, "ColorFile------True", CallFileNotOpen},
    {{"FileById"}, {}, "RestoreFile---{ch1id}", CallDone},
    {{"FileByPathInCapitalsWithBackslashes"}, {}, "RestoreFile---{CH1}", CallDone},
    {{"FileByBareNameInAnotherCase"}, {}, "RestoreFile---chapter1.FM", CallDone},
    {{"FileNotOpen"}, {}, "RestoreFile---Nowhere.fm", CallFileNotOpen},
    {{"IdOfNoOpenFile"}, {}, "RestoreFile---67108863", CallFileNotOpen},
    {{"BookByNameWhereAllowed"}, {}, "RestoreFile---manual.book", CallDone},
    {{"BookByIdWhereAllowed"}, {}, "RestoreFile---{bookid}", CallDone},
    {{"BookByNameWhereNotAllowed"}, {FilterExperts}, "FilterCheckElement---Manual.book---{para}", CallFileNotOpen},
    {{"BookByIdWhereNotAllowed"}, {ValidateRelease}, "ValidateElement---{bookid}---{para}", CallFileNotOpen},
    {{"ElementArgumentNotANumber"}, {FilterExperts}, "FilterCheckElement---{ch1}---Para", CallNotAnElement},
    {{"ElementArgumentADocument"}, {FilterExperts}, "FilterCheckElement---{ch1}---{ch1id}", CallNotAnElement},
    {{"ElementOfAnotherDocument"}, {ValidateRelease}, "ValidateElement---Chapter2.fm---{para}", CallNotAnElement},
    {{"ColorElementNotAnElement"}, {}, "ColorElement---{ch1}---12x", CallNotAnElement},
    {{"FilterCheckWithoutFilterScheme"}, {}, "FilterCheckElement---{ch1}---{para}", CallNoActiveScheme},
    {{"FilterFileWithoutFilterScheme"}, {}, "FilterFile---{ch1}", CallNoActiveScheme},
    {{"ValidateWithoutValidationScheme"}, {}, "ValidateElement---{ch1}---{para}", CallNoActiveScheme},
    {{"ColorElementWithoutColoringScheme"}, {}, "ColorElement---{ch1}---{para}", CallNoActiveScheme},
    {{"ColorFileWithoutColoringScheme"}, {}, "ColorFile---{ch1}", CallNoActiveScheme},
    {{"SetSchemeValidationSpelledOut"}, {}, ValidateRelease, CallDone},
    {{"SetSchemeKindLowerCase"}, {}, "SetScheme---v---Manuals---Platform check", CallDone},
    {{"SetSchemeColoring"}, {}, "SetScheme---Coloring---Manuals---Show everything", CallDone},
    {{"SetSchemeFilter"}, {}, "SetScheme---filter---Training---Mac only", CallDone},
    {{"SetSchemeUnknownKind"}, {}, "SetScheme---X---Manuals---Release check", CallUnknownSchemeKind},
    {{"SetSchemeEmptyKind"}, {}, "SetScheme------Manuals---Release check", CallUnknownSchemeKind},
    {{"SetSchemeUnknownColoringScheme"}, {}, "SetScheme---C---Manuals---Nothing", CallNoActiveScheme},
    {{"SetSchemeUnknownFilterScheme"}, {}, "SetScheme---F---Manuals---Nothing", CallNoActiveScheme},
    {{"SetParmUnknownName"}, {}, "SetParm---Filter_Colour---1", CallUnknownParameter},
    {{"FilterTypeDuplicate"}, {}, "SetParm---Filter_Type---duplicate", CallDone},
    {{"FilterTypeSource"}, {}, "SetParm---Filter_Type---Source", CallDone},
    {{"FilterTypeOtherLetter"}, {}, "SetParm---Filter_Type---x", CallBadFilterType},
    {{"FilterTypeLeftOut"}, {}, "SetParm---Filter_Type---", CallWrongArgumentCount},
    {{"FilterTypeEmptyValue"}, {}, "SetParm---Filter_Type------", CallBadFilterType},
    {{"NoteFilteredOutForExperts"}, {FilterExperts}, "FilterCheckElement---{ch1}---{note}", 1},
    {{"ExpertParaStaysForExperts"}, {FilterExperts}, "FilterCheckElement---{ch1}---{expert}", 0},
    {{"ValidateWithoutRulesFindsNothing"}, {ValidateRelease}, "ValidateElement---{ch1}---{para}", 0},
    {{"ValidateEmptyAudienceUnderRule4"},
     {ValidateRelease, "SetParm---Val_Rule4Active---True"},
     "ValidateElement---{ch1}---{para}",
     4},
    {{"ValidateValidElement"},
     {ValidateRelease, "SetParm---Val_Rule1Active---1", "SetParm---Val_Rule4Active---T"},
     "ValidateElement---{ch1}---{expert}",
     0},
};

class CallMessages : public ClientCalls, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallMessages, GiveTheirResults) {
    for (const char* before : GetParam().before) ASSERT_EQ(Call(before), CallDone) << before;
    EXPECT_EQ(Call(GetParam().message), GetParam().result);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ClientCalls, CallMessages, ::testing::ValuesIn(CallCases), CaseName());

TEST_F(ClientCalls, TheDelimiterOfThePreferencesSeparates) {
    CallArgumentDelimiter = "||";
    EXPECT_EQ(Call("SetParm||Filter_Type||D"), CallDone);
    EXPECT_EQ(Call("SetParm---Filter_Type---D"), CallUnknownCommand);
}

TEST_F(ClientCalls, AClosedDocumentIsNotFoundByItsId) {
    const std::string id = std::to_string(ch3_);
    F_ApiClose(ch3_, 1);
    EXPECT_EQ(Call("RestoreFile---" + id), CallFileNotOpen);
}

TEST_F(ClientCalls, ABookWithoutComponentsIsNotFoundByItsId) {
    testsupport::WriteFile(Path("Empty.book"), R"(<?xml version="1.0" encoding="UTF-8"?><book version="1"/>)");
    const ObjectId empty = OpenInFolder("Empty.book");
    EXPECT_EQ(Call("RestoreFile---" + std::to_string(empty)), CallFileNotOpen);
    EXPECT_EQ(Call("RestoreFile---Empty.book"), CallDone);
}

// --- What SetScheme and SetParm change --------------------------------------------

TEST_F(ClientCalls, SetSchemeMakesTheSchemeAndItsCategoryActive) {
    ASSERT_EQ(Call("SetScheme---F---Training---Mac only"), CallDone);
    EXPECT_EQ(ActiveCategory, "Training");
    EXPECT_EQ(ActiveFilterSchemeName, "Mac only");
    EXPECT_EQ(MainSettingsDoc, 0u);
}

TEST_F(ClientCalls, AColoringSchemeThatDoesNotExistLeavesNoneActive) {
    ASSERT_EQ(Call("SetScheme---C---Manuals---Show everything"), CallDone);
    EXPECT_EQ(Call("SetScheme---C---Manuals---Nothing"), CallNoActiveScheme);
    EXPECT_EQ(ActiveColoringSchemeName, NoSchemeName);
    EXPECT_EQ(Call("ColorFile---{ch1}"), CallNoActiveScheme);
}

TEST_F(ClientCalls, AFilterSchemeThatDoesNotExistLeavesTheActiveOne) {
    ASSERT_EQ(Call(FilterExperts), CallDone);
    EXPECT_EQ(Call("SetScheme---F---Manuals---Nothing"), CallNoActiveScheme);
    EXPECT_EQ(ActiveFilterSchemeName, "Experts");
    EXPECT_EQ(Call("FilterCheckElement---{ch1}---{note}"), 1);
}

struct UnknownCategoryCase : NamedCase {
    const char* before;   // makes a scheme of the kind and its category active
    const char* message;  // the same kind with a category that does not exist
    const std::string* activeName;
    const char* scheme;   // the active scheme before and after
    const char* category;
};

// Filter and validation schemes are found in another category's container
// when no category has the name; the call still names a category that is
// not there.
const UnknownCategoryCase UnknownCategoryCases[] = {
    {{"Filter"}, "SetScheme---F---Training---Mac only", "SetScheme---F---Nowhere---Experts", &ActiveFilterSchemeName,
     "Mac only", "Training"},
    {{"Validation"}, ValidateRelease, "SetScheme---V---Nowhere---Release check", &ActiveValidationSchemeName,
     "Release check", "Manuals"},
    {{"Coloring"}, "SetScheme---C---Manuals---Show everything", "SetScheme---C---Nowhere---Show everything",
     &ActiveColoringSchemeName, "Show everything", "Manuals"},
};

class UnknownCategories : public ClientCalls, public ::testing::WithParamInterface<UnknownCategoryCase> {};

TEST_P(UnknownCategories, AreNotFoundAndMakeNothingActive) {
    const UnknownCategoryCase& c = GetParam();
    ASSERT_EQ(Call(c.before), CallDone);
    EXPECT_EQ(Call(c.message), CallNoActiveScheme);
    EXPECT_EQ(ActiveCategory, c.category);
    EXPECT_EQ(*c.activeName, c.scheme);
    EXPECT_EQ(MainSettingsDoc, 0u);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ClientCalls, UnknownCategories, ::testing::ValuesIn(UnknownCategoryCases), CaseName());

TEST_F(ClientCalls, AFilterSchemeOfAnUnknownCategoryLeavesTheLoadedSchemeAsItWas) {
    ASSERT_EQ(Call(FilterExperts), CallDone);
    ASSERT_EQ(Call("FilterCheckElement---{ch1}---{note}"), 1);
    EXPECT_EQ(Call("SetScheme---F---Nowhere---Kettle only"), CallNoActiveScheme);
    EXPECT_EQ(Call("FilterCheckElement---{ch1}---{note}"), 1);  // still the expert edition
}

// "Drafts" holds no validation or filter schemes; "Manuals" holds one of each.
TEST_F(ClientCalls, ACategoryWithoutSchemesOfTheKindLendsNoneFromAnother) {
    testsupport::WriteFile(
        Path("local.fm"),
        MainSettings(CategoryDefinitions() + Definition("FilterSchemes") + Definition("ValidationSchemes") +
                         Definition("ColoringSchemes") + SchemeDefinition(),
                     Named("SchemeCategory", "Manuals",
                           SchemeList("FilterSchemes", {"Experts"}) +
                               SchemeList("ValidationSchemes", {"Release check"}) + SchemeList("ColoringSchemes", {})) +
                         Named("SchemeCategory", "Drafts", SchemeList("ColoringSchemes", {})),
                     ""));
    ASSERT_EQ(Call(ValidateRelease), CallDone);
    ASSERT_EQ(Call(FilterExperts), CallDone);
    EXPECT_EQ(Call("SetScheme---V---Drafts---Release check"), CallNoActiveScheme);
    EXPECT_EQ(Call("SetScheme---F---Drafts---Experts"), CallNoActiveScheme);
    EXPECT_EQ(ActiveCategory, "Manuals");
}

TEST_F(ClientCalls, WithoutTheLocalCopySetSchemeCannotOpenTheSettings) {
    LocalCopyPath = Path("nowhere.fm");
    EXPECT_EQ(Call(ValidateRelease), CallNoMainSettings);
    EXPECT_EQ(Call("SetScheme---X---Manuals---Release check"), CallNoMainSettings);
}

// The scheme editor holds the main settings with a scheme it has added but
// not saved: the call reads the held document and leaves it and its edits.
TEST_F(ClientCalls, SetSchemeUsesTheSettingsTheSchemeEditorHolds) {
    testsupport::WriteFile(Path("held.fm"), testsupport::ReadSourceFile("examples/master/KELM_MainSettings.fm"));
    std::string error;
    MainSettingsDoc = platform::OpenFile(Path("held.fm"), &error);
    ASSERT_NE(MainSettingsDoc, 0u) << error;
    MainSettingsEditorHold = 1;
    fs::remove(Path("local.fm"));
    F_ApiSetInt(MainSettingsDoc, MainSettingsDoc, DocModified, 1);

    EXPECT_EQ(Call(ValidateRelease), CallDone);
    EXPECT_EQ(Call("SetScheme---X---Manuals---Release check"), CallUnknownSchemeKind);
    EXPECT_EQ(MainSettingsHeldByEditor(), 1);
    EXPECT_EQ(F_ApiGetInt(MainSettingsDoc, MainSettingsDoc, DocModified), 1);
}

struct ParameterCase : NamedCase {
    const char* message;
    int (*read)();
    int value;
};

const ParameterCase ParameterCases[] = {
    {{"FilterTypeDuplicate"}, "SetParm---Filter_Type---duplicate", [] { return FilterState.FilterType; },
     FilterTypeDuplicateFile},
    {{"FilterTypeSource"}, "SetParm---Filter_Type---Source", [] { return FilterState.FilterType; },
     FilterTypeSourceFile},
    {{"SaveFirstOff"}, "SetParm---Filter_SaveFirst---False", [] { return FilterState.SaveFirst; }, 0},
    {{"RemoveOverridesOn"}, "SetParm---filter_removeoverrides---t", [] { return FilterState.RemoveColoring; }, 1},
    {{"Rule1On"}, "SetParm---Val_Rule1Active---1", [] { return ValRule1Active; }, 1},
    {{"Rule2YesIsOff"}, "SetParm---Val_Rule2Active---yes", [] { return ValRule2Active; }, 0},
    {{"Rule3On"}, "SetParm---VAL_RULE3ACTIVE---TRUE", [] { return ValRule3Active; }, 1},
    {{"Rule4On"}, "SetParm---Val_Rule4Active---True", [] { return ValRule4Active; }, 1},
    {{"StrikethroughOn"}, "SetParm---Val_ApplyStrikethrough---1", [] { return ApplyStrikethroughText; }, 1},
};

class Parameters : public ClientCalls, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(Parameters, AreSetForTheSession) {
    FilterState.FilterType = -1;
    FilterState.SaveFirst = FilterState.RemoveColoring = -1;
    ValRule1Active = ValRule2Active = ValRule3Active = ValRule4Active = ApplyStrikethroughText = -1;
    ASSERT_EQ(Call(GetParam().message), CallDone);
    EXPECT_EQ(GetParam().read(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(ClientCalls, Parameters, ::testing::ValuesIn(ParameterCases), CaseName());

TEST_F(ClientCalls, ABadFilterTypeChangesNothing) {
    FilterState.FilterType = FilterTypeSourceFile;
    EXPECT_EQ(Call("SetParm---Filter_Type---x"), CallBadFilterType);
    EXPECT_EQ(FilterState.FilterType, FilterTypeSourceFile);
}

struct FolderCase : NamedCase {
    const char* value;
    const char* stored;
};

const FolderCase FolderCases[] = {
    {{"EndsInASeparator"}, "/srv/out", "/srv/out/"},
    {{"KeepsItsSeparator"}, "/srv/out/", "/srv/out/"},
    {{"BackslashesBecomeSlashes"}, "\\srv\\out", "/srv/out/"},
};

class OutputFolders : public ClientCalls, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(OutputFolders, AreStoredInThePlatformsForm) {
    ASSERT_EQ(HandleClientCall(std::string("SetParm---Filter_Path---") + GetParam().value), CallDone);
    EXPECT_EQ(FilterState.OutputFolder, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(ClientCalls, OutputFolders, ::testing::ValuesIn(FolderCases), CaseName());

// A relative folder would be taken from wherever the host process runs.
struct RelativeFolderCase : NamedCase {
    const char* value;
};

const RelativeFolderCase RelativeFolderCases[] = {
    {{"Bare"}, "out"},
    {{"Dotted"}, "./out"},
    {{"Parent"}, "../out/"},
    {{"WithBackslashes"}, "out\\filtered"},
};

class RelativeFolders : public ClientCalls, public ::testing::WithParamInterface<RelativeFolderCase> {};

TEST_P(RelativeFolders, AreRefusedAndChangeNothing) {
    ASSERT_EQ(Call("SetParm---Filter_Path---/srv/out"), CallDone);
    EXPECT_EQ(HandleClientCall(std::string("SetParm---Filter_Path---") + GetParam().value), CallNoOutputFolder);
    EXPECT_EQ(FilterState.OutputFolder, "/srv/out/");
}

INSTANTIATE_TEST_SUITE_P(ClientCalls, RelativeFolders, ::testing::ValuesIn(RelativeFolderCases), CaseName());

TEST_F(ClientCalls, AnEmptyFilterPathLeavesNoOutputFolder) {
    ASSERT_EQ(Call("SetParm---Filter_Path---/srv/out"), CallDone);
    EXPECT_EQ(Call("SetParm---Filter_Path------"), CallDone);
    EXPECT_EQ(FilterState.OutputFolder, NoSchemeName);
}

// --- Each command's answers -------------------------------------------------------

TEST_F(ClientCalls, ColorElementColorsWithoutMessages) {
    ASSERT_EQ(Call("SetScheme---C---Manuals---Show everything"), CallDone);
    EXPECT_EQ(Call("ColorElement---{ch1}---{expert}"), CallDone);
    EXPECT_EQ(F_ApiGetInt(ch1_, ch1_, DocModified), 1);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

TEST_F(ClientCalls, ColorFileOfADocumentWithoutStructure) {
    testsupport::WriteFile(Path("plain.fm"), R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1"><flow name="A" main="yes"><p>Only text.</p></flow></document>
)");
    OpenInFolder("plain.fm");
    ASSERT_EQ(Call("SetScheme---C---Manuals---Show everything"), CallDone);
    EXPECT_EQ(Call("ColorFile---plain.fm---False"), CallNoStructure);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

TEST_F(ClientCalls, ColorFileColorsABook) {
    ASSERT_EQ(Call("SetScheme---C---Manuals---Show everything"), CallDone);
    EXPECT_EQ(Call("ColorFile---Manual.book"), CallDone);
    for (const ObjectId doc : {ch1_, ch2_, ch3_}) {
        EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 1);
    }
}

TEST_F(ClientCalls, FilterFileOfADocumentGivesTheFilteredDocument) {
    UseSourceFilterWithoutSaving();
    EXPECT_EQ(Call("FilterFile---{ch1}"), static_cast<int>(ch1_));
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

// A chapter without any of the colors that the scheme's rules use.
const char* const Colorless = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Audience" type="strings"/></element-def>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1"><element tag="Para" id="2"><attribute name="Audience"><value>Expert</value></attribute>Text</element></element>
  </flow>
</document>
)";

struct MissingColorCase : NamedCase {
    const char* message;   // {root} the colorless chapter's root element
    const char* question;  // about the missing colors, answered No; none without messages
    std::vector<bool> answers;
    int result;
};

const MissingColorCase MissingColorCases[] = {
    {{"ElementWithoutMessagesPassesOver"}, "ColorElement---colorless.fm---{root}---True---False", nullptr, {}, CallDone},
    {{"ElementWithMessagesDeclined"},
     "ColorElement---colorless.fm---{root}---True---True",
     "The following colors are used by the active coloring scheme",
     {false},
     CallColoringCancelled},
    {{"FileWithoutMessagesPassesOver"}, "ColorFile---colorless.fm", nullptr, {}, CallDone},
    // Declined, and then told that the coloring was cancelled.
    {{"FileWithMessagesDeclined"}, "ColorFile---colorless.fm---T", "The following file:", {false, true},
     CallColoringCancelled},
};

class MissingColors : public ClientCalls, public ::testing::WithParamInterface<MissingColorCase> {};

TEST_P(MissingColors, AreAskedAboutOnlyWithMessages) {
    const ObjectId colorless = OpenText("colorless.fm", Colorless);
    ASSERT_EQ(Call("SetScheme---C---Manuals---Show everything"), CallDone);
    for (const bool yes : GetParam().answers) platform::QueueAlertAnswer(yes);
    std::string message = GetParam().message;
    if (const std::size_t at = message.find("{root}"); at != std::string::npos)
        message.replace(at, 6, std::to_string(MainFlowRoot(colorless)));
    EXPECT_EQ(Call(message), GetParam().result);
    if (GetParam().question != nullptr) {
        ASSERT_FALSE(platform::AlertsShown().empty());
        EXPECT_THAT(platform::AlertsShown().front(), ::testing::HasSubstr(GetParam().question));
    } else {
        EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    }
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
    EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ClientCalls, MissingColors, ::testing::ValuesIn(MissingColorCases), CaseName());

TEST_F(ClientCalls, FilterFileTellsItsOutcomeOnlyWhenAsked) {
    UseSourceFilterWithoutSaving();
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(Call("FilterFile---{ch1}---True"), static_cast<int>(ch1_));
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(::testing::HasSubstr("Filter complete.")));
}

TEST_F(ClientCalls, FilterFileStoppedWithEscIsCancelled) {
    UseSourceFilterWithoutSaving();
    platform::QueueEscPress(1);
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(Call("FilterFile---Manual.book"), CallFilterCancelled);
    EXPECT_TRUE(platform::PendingAnswers().empty());
}

struct ClosedChapterCase : NamedCase {
    std::vector<const char*> before;  // calls that must each give 1 first
    const char* message;
};

const ClosedChapterCase ClosedChapterCases[] = {
    {{"RestoreFile"}, {}, "RestoreFile---Manual.book"},
    {{"ColorFile"}, {"SetScheme---C---Manuals---Show everything"}, "ColorFile---Manual.book"},
};

class BookCallsWithAClosedChapter : public ClientCalls, public ::testing::WithParamInterface<ClosedChapterCase> {};

TEST_P(BookCallsWithAClosedChapter, AreRefusedAndChangeNoChapter) {
    for (const char* before : GetParam().before) ASSERT_EQ(Call(before), CallDone) << before;
    F_ApiClose(ch2_, 1);
    EXPECT_EQ(Call(GetParam().message), CallBookNotAllOpen);
    EXPECT_EQ(F_ApiGetInt(ch1_, ch1_, DocModified), 0);
    EXPECT_EQ(F_ApiGetInt(ch3_, ch3_, DocModified), 0);
    EXPECT_THAT(OpenDocuments(), ElementsAre(ch1_, ch3_));
}

INSTANTIATE_TEST_SUITE_P(ClientCalls, BookCallsWithAClosedChapter, ::testing::ValuesIn(ClosedChapterCases), CaseName());

TEST_F(ClientCalls, FilterFileOfABookWithAClosedChapter) {
    ASSERT_EQ(Call(FilterExperts), CallDone);
    F_ApiClose(ch2_, 1);
    EXPECT_EQ(Call("FilterFile---Manual.book"), CallBookNotAllOpen);
}

struct BookFolderCase : NamedCase {
    const char* folder;  // the Filter_Path; none leaves it unset
    int result;
};

const BookFolderCase BookFolderCases[] = {
    {{"NoOutputFolder"}, nullptr, CallNoOutputFolder},
    {{"OutputFolderMissing"}, "{folder}/missing", CallNoOutputFolder},
    {{"OutputFolderIsTheBooks"}, "{folder}", CallOutputIsBookFolder},
};

class DuplicateBookFilters : public ClientCalls, public ::testing::WithParamInterface<BookFolderCase> {};

TEST_P(DuplicateBookFilters, RefuseAnUnsafeFolder) {
    ASSERT_EQ(Call(FilterExperts), CallDone);
    ASSERT_EQ(Call("SetParm---Filter_Type---D"), CallDone);
    if (GetParam().folder != nullptr) {
        ASSERT_EQ(Call(std::string("SetParm---Filter_Path---") + GetParam().folder), CallDone);
    }
    EXPECT_EQ(Call("FilterFile---Manual.book"), GetParam().result);
    EXPECT_FALSE(fs::exists(Path("missing")));
    EXPECT_EQ(BookComponents(book_).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(ClientCalls, DuplicateBookFilters, ::testing::ValuesIn(BookFolderCases), CaseName());

TEST_F(ClientCalls, FilterFileOfABookIntoAnotherFolderGivesTheNewBook) {
    fs::create_directory(Path("out"));
    ASSERT_EQ(Call(FilterExperts), CallDone);
    ASSERT_EQ(Call("SetParm---Filter_Type---D"), CallDone);
    ASSERT_EQ(Call("SetParm---Filter_Path---{folder}/out"), CallDone);
    const int result = Call("FilterFile---Manual.book");
    ASSERT_GT(result, 117);
    EXPECT_EQ(KindOfId(static_cast<ObjectId>(result)), KindBook);
    EXPECT_EQ(FullPathOf(static_cast<ObjectId>(result)), Path("out/Manual.book"));
    EXPECT_TRUE(fs::exists(Path("out/Chapter1.fm")));
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

TEST_F(ClientCalls, RestoreFileShowsTheHiddenTextAgain) {
    UseSourceFilterWithoutSaving();
    ASSERT_EQ(Call("FilterFile---{ch1}"), static_cast<int>(ch1_));
    ASSERT_EQ(F_ApiGetInt(ch1_, ch1_, DocShowAllConditions), 0);
    EXPECT_EQ(Call("RestoreFile---{ch1}"), CallDone);
    EXPECT_EQ(F_ApiGetInt(ch1_, ch1_, DocShowAllConditions), 1);
}

// --- Splitting and true words -----------------------------------------------------

struct SplitCase : NamedCase {
    std::string message;
    std::string delimiter;
    std::vector<std::string> tokens;
};

const std::string Long(5000, 'a');
const std::string LongDelimiter(300, '-');

const SplitCase SplitCases[] = {
    {{"EmptyMessage"}, "", "---", {}},
    {{"NoDelimiter"}, "Hello", "---", {"Hello"}},
    {{"DelimiterAtTheStart"}, "---a---b", "---", {"", "a", "b"}},
    {{"DelimiterAtTheEnd"}, "a---b---", "---", {"a", "b"}},
    {{"DoubledDelimiter"}, "a------b", "---", {"a", "", "b"}},
    {{"OnlyTheDelimiter"}, "---", "---", {""}},
    {{"DelimiterLongerThanTheMessage"}, "a-b", "-----", {"a-b"}},
    {{"OneCharacterDelimiter"}, "a|b||c", "|", {"a", "b", "", "c"}},
    {{"MultiCharacterDelimiterMatchedWithCase"}, "aXyZbxyzc", "xyz", {"aXyZb", "c"}},
    {{"OverlappingDelimiterCutsAtTheFirst"}, "a----b", "---", {"a", "-b"}},
    {{"PartOfTheDelimiterAtTheEnd"}, "a---b--", "---", {"a", "b--"}},
    {{"EmptyDelimiterCutsNothing"}, "a---b", "", {"a---b"}},
    {{"VeryLongTokens"}, Long + "---" + Long + "---" + Long, "---", {Long, Long, Long}},
    {{"VeryLongDelimiter"}, "a" + LongDelimiter + "b" + LongDelimiter, LongDelimiter, {"a", "b"}},
    {{"EmbeddedNull"}, std::string("a\0b---c", 7), "---", {std::string("a\0b", 3), "c"}},
};

class Splits : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splits, CutTheMessageAtEachDelimiter) {
    EXPECT_THAT(SplitMessage(GetParam().message, GetParam().delimiter), ElementsAreArray(GetParam().tokens));
}

INSTANTIATE_TEST_SUITE_P(ClientCalls, Splits, ::testing::ValuesIn(SplitCases), CaseName());

TEST_F(ClientCalls, AVeryLongMessageWithAVeryLongDelimiter) {
    CallArgumentDelimiter = LongDelimiter;
    EXPECT_EQ(Call("SetParm" + LongDelimiter + "Filter_Path" + LongDelimiter + "/" + Long), CallDone);
    EXPECT_EQ(FilterState.OutputFolder, "/" + Long + "/");
    EXPECT_EQ(Call("SetParm" + LongDelimiter + Long + LongDelimiter + "1"), CallUnknownParameter);
}

struct WordCase : NamedCase {
    const char* text;
    int truth;
};

const WordCase WordCases[] = {
    {{"True"}, "True", 1},   {{"LowerT"}, "t", 1},       {{"Capitals"}, "TRUE", 1}, {{"One"}, "1", 1},
    {{"Ten"}, "10", 1},      {{"Yes"}, "yes", 0},        {{"Empty"}, "", 0},        {{"False"}, "False", 0},
    {{"Zero"}, "0", 0},      {{"LeadingSpace"}, " t", 0},
};

class TrueWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(TrueWords, LookAtTheFirstCharacter) { EXPECT_EQ(IsTrueWord(GetParam().text), GetParam().truth); }

INSTANTIATE_TEST_SUITE_P(ClientCalls, TrueWords, ::testing::ValuesIn(WordCases), CaseName());

}  // namespace
