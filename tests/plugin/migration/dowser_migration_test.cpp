// "Migrate Dowser Settings..." in-process: a Dowser master settings document
// as the active document, the team's master and its local copy as files of
// the scratch folder, and the three questions answered from the queue. What
// the migration wrote is read back from the files it saved; every stop and
// failure is checked against the files' bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "plugin/migration/dowser_migration.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_paths.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testsupport::Attribute;
using testsupport::Banner;
using testsupport::Definition;
using testsupport::Element;
using testsupport::Entry;
using testsupport::Named;

// --- The team's main settings -----------------------------------------------------

std::string TeamDefinitions() {
    return testsupport::CategoryDefinitions() + Definition("FilterSchemes") + Definition("ColoringSchemes") +
           Definition("ValidationSchemes") + testsupport::SchemeDefinition({"Comment"}) +
           testsupport::RuleDefinition("integer") + testsupport::EntryDefinition() + Definition("AttributeList");
}

// The category "Manuals" and a library attribute Product with Alpha and Beta.
const std::string TeamMaster =
    testsupport::MainSettings(TeamDefinitions(), Named("SchemeCategory", "Manuals"),
                              Element("AttributeList", Entry("Product", {"Alpha", "Beta"})));

// A master whose root holds the library but no SchemeCategories.
const std::string MasterWithoutCategories =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document version=\"1\">\n  <catalog>\n" + TeamDefinitions() +
    "  </catalog>\n  <flow name=\"A\" main=\"yes\">" + Element("ZOL_MainSettings", Element("AttributeList")) +
    "</flow>\n</document>\n";

// --- The Dowser document ----------------------------------------------------------

std::string DowserDocument(const std::string& rootTag, const std::string& content) {
    const std::string definitions =
        Definition("MasterSettings") + Definition("Chapter") + Definition("FilterSchemes") +
        Definition("FilterScheme", {{"SchemeName", "string"}}) + Definition("ColorizerSchemes") +
        Definition("ColorizerScheme", {{"SchemeName", "string"}}) +
        Definition("ColorizerRule", {{"RuleColor", "string"}, {"RuleStyle", "integer"}, {"MatchAll", "integer"},
                                     {"IsOverride", "integer"}}) +
        Definition("ValidationSchemes") + Definition("ValidationScheme", {{"SchemeName", "string"}}) +
        Definition("Condition", {{"AttributeName", "string"}, {"AttributeValues", "strings"}}) +
        Definition("SchemeNote") + Definition("MasterAttributeList") +
        Definition("MasterAttribute", {{"Name", "string"}, {"ValidValues", "strings"}});
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document version=\"1\">\n  <catalog>\n" + definitions +
           "  </catalog>\n  <flow name=\"A\" main=\"yes\">" + Element(rootTag, content) + "</flow>\n</document>\n";
}

std::string Condition(const std::string& name, const std::vector<std::string>& values) {
    return Element("Condition", Attribute("AttributeName", {name}) + Attribute("AttributeValues", values));
}

std::string DowserScheme(const std::string& tag, const std::string& name, const std::string& content) {
    return Element(tag, Attribute("SchemeName", {name}) + content);
}

std::string ColorizerRule(const std::string& color, const std::string& style, const std::string& matchAll,
                          const std::string& isOverride, const std::string& conditions) {
    return Element("ColorizerRule", Attribute("RuleColor", {color}) + Attribute("RuleStyle", {style}) +
                                        Attribute("MatchAll", {matchAll}) + Attribute("IsOverride", {isOverride}) +
                                        conditions);
}

std::string MasterAttribute(const std::string& name, const std::vector<std::string>& values) {
    return Element("MasterAttribute", Attribute("Name", {name}) + Attribute("ValidValues", values));
}

// A scheme of every kind, a note among the filter schemes that is no
// scheme, an uncolor rule in lower case, and a master attribute list that
// shares Product with the library (Beta again, alpha in another case, Gamma
// new) and brings Region and, differing in case only, product.
const std::string Dowser = DowserDocument(
    "MasterSettings",
    Element("FilterSchemes",
            DowserScheme("FilterScheme", "Experts", Condition("Audience", {"Expert", "&lt;no value&gt;"})) +
                Element("SchemeNote") +
                DowserScheme("FilterScheme", "Mac",
                             Condition("Platform", {"Mac"}) + Condition("Product", {"Kettle", "Teapot"}))) +
        Element("ColorizerSchemes",
                DowserScheme("ColorizerScheme", "Readers",
                             ColorizerRule("Orange", "3", "1", "0",
                                           Condition("Audience", {"Expert"}) + Condition("Platform", {"Mac"})) +
                                 ColorizerRule("--uncolor--", "0", "0", "1", Condition("Platform", {"Windows"})))) +
        Element("ValidationSchemes", DowserScheme("ValidationScheme", "Audiences",
                                                  Condition("Audience", {"Novice", "Expert"}))) +
        Element("MasterAttributeList", MasterAttribute("Product", {"Beta", "alpha", "Gamma"}) +
                                           MasterAttribute("Region", {"Europe"}) +
                                           MasterAttribute("product", {"Lower"})));

// The completion report of a run with those counts.
std::string Completion(int filter, int coloring, int validation, int masterAttributes) {
    return Banner + "Migration complete.  Schemes migrated:\n\nFilter:  " + std::to_string(filter) +
           "\nColoring:  " + std::to_string(coloring) + "\nValidation:  " + std::to_string(validation) +
           "\n\nMaster attributes migrated:  " + std::to_string(masterAttributes) +
           "\n\nYou can see the migrated schemes by opening the scheme editor and looking under the Dowser category.";
}

// --- The fixture ------------------------------------------------------------------

// Yes to the three questions, then the message that ends the run taken.
const std::vector<bool> AllYesThenOk = {true, true, true, true};
// The same without the master attributes.
const std::vector<bool> SchemesOnlyThenOk = {true, false, true, true};

class DowserMigrationTest : public testsupport::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        BuildSettingsPaths(folder_.string() + "/");
        MainSettingsPath = Path("team/master.fm");
        testsupport::WriteFile(MainSettingsPath, TeamMaster);
        testsupport::WriteFile(LocalCopyPath, TeamMaster + "<!-- local -->\n");
    }
    void TearDown() override {
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
        PluginTest::TearDown();
    }

    // The Dowser document (or another) written and opened as the active document.
    void OpenSource(const std::string& content = Dowser) { ASSERT_NE(OpenText("Dowser.fm", content), 0u); }

    // Runs the command with those answers to its questions and messages, in
    // the order it shows them; every one must be used.
    void Migrate(const std::vector<bool>& answers) {
        for (const bool yes : answers) platform::QueueAlertAnswer(yes);
        MigrateDowserSettings();
    }
    // Yes to all three questions, and the message at the end acknowledged.
    void MigrateWithAttributes() { Migrate(AllYesThenOk); }

    // What the master and the local copy hold now, for ExpectFilesAsKept.
    void KeepFiles() {
        master_ = testsupport::ReadFile(Path("team/master.fm"));
        localCopy_ = testsupport::ReadFile(LocalCopyPath);
    }
    void ExpectFilesAsKept() const {
        EXPECT_EQ(testsupport::ReadFile(Path("team/master.fm")), master_) << "the master changed";
        EXPECT_EQ(testsupport::ReadFile(LocalCopyPath), localCopy_) << "the local copy changed";
    }

    std::string LastAlert() const {
        return platform::AlertsShown().empty() ? std::string() : platform::AlertsShown().back();
    }

    // The saved master, opened again to be read.
    ObjectId Master() { return OpenInFolder("team/master.fm"); }
    ObjectId Find(ObjectId doc, ObjectId start, const std::string& tag, const std::string& name) const {
        return FindSettingsElement(doc, start, tag, "Name", name, "Main");
    }
    std::vector<std::string> Values(ObjectId doc, ObjectId element, const std::string& name) const {
        StringList values;
        GetAttributeValues(doc, element, name, -1, &values, 0);
        return values.items;
    }
    std::vector<std::string> ChildNames(ObjectId doc, ObjectId element) const {
        StringList names;
        GetChildAttributeValues(doc, element, "Name", &names);
        return names.items;
    }
    ObjectId Container(ObjectId doc, const std::string& category, const std::string& tag) const {
        return FindSettingsElement(doc, Find(doc, 0, "SchemeCategory", category), tag, "*", "*", "Main");
    }
    // The stored form of the element's subtree: tags, attributes and values in order.
    std::string StoredForm(ObjectId doc, ObjectId element) const {
        std::string form = GetElementTag(doc, element) + "(";
        for (const AttributeEntry& entry : F_ApiGetAttributes(doc, element).entries) {
            form += entry.name + "=";
            for (const std::string& value : entry.values.items) form += value + ";";
        }
        for (ObjectId child = F_ApiGetId(doc, element, ElemFirstChild); child != 0;
             child = F_ApiGetId(doc, child, ElemNextSibling)) {
            form += StoredForm(doc, child);
        }
        return form + ")";
    }

    std::string master_;
    std::string localCopy_;
};

// --- The migration ----------------------------------------------------------------

TEST_F(DowserMigrationTest, CopiesEveryKindOfSchemeIntoANewDowserCategoryOfBothFiles) {
    OpenSource();
    MigrateWithAttributes();
    EXPECT_EQ(LastAlert(), Completion(2, 1, 1, 3));
    EXPECT_EQ(MainSettingsDoc, 0u);
    EXPECT_EQ(testsupport::ReadFile(LocalCopyPath), testsupport::ReadFile(MainSettingsPath));

    const ObjectId master = Master();
    EXPECT_THAT(ChildNames(master, FindSettingsElement(master, 0, "SchemeCategories", "*", "*", "Main")),
                ElementsAre("Manuals", "Dowser"));
    // The note among the filter schemes is no scheme.
    const ObjectId filters = Container(master, "Dowser", "FilterSchemes");
    EXPECT_THAT(ChildNames(master, filters), ElementsAre("Experts", "Mac"));
    const ObjectId mac = Find(master, filters, "Scheme", "Mac");
    EXPECT_THAT(ChildNames(master, mac), ElementsAre("Platform", "Product"));
    EXPECT_THAT(Values(master, Find(master, mac, "Attribute", "Product"), "Values"), ElementsAre("Kettle", "Teapot"));
    for (const char* option : {"SpaceDelimitedVals", "IncludeEDDDefaults", "IgnoreCaseSensitivity", "ProcessAllFlows"})
        EXPECT_THAT(Values(master, mac, option), ElementsAre("False")) << option;
    EXPECT_THAT(Values(master, mac, "Comment"), ElementsAre("Scheme migrated from Dowser."));

    // The uncolor text, in whatever case, restores the definitions' formatting.
    const ObjectId readers = Find(master, Container(master, "Dowser", "ColoringSchemes"), "Scheme", "Readers");
    EXPECT_THAT(ChildNames(master, readers), ElementsAre("1  Orange", "2  <refresh EDD>"));
    const ObjectId orange = Find(master, readers, "Rule", "1  Orange");
    EXPECT_THAT(Values(master, orange, "Style"), ElementsAre("3"));
    EXPECT_THAT(Values(master, orange, "MatchAll"), ElementsAre("1"));
    EXPECT_THAT(Values(master, orange, "Override"), ElementsAre("0"));
    EXPECT_THAT(ChildNames(master, orange), ElementsAre("Audience", "Platform"));
    EXPECT_THAT(Values(master, Find(master, readers, "Rule", "2  <refresh EDD>"), "Override"), ElementsAre("1"));

    const ObjectId audiences = Find(master, Container(master, "Dowser", "ValidationSchemes"), "Scheme", "Audiences");
    EXPECT_THAT(Values(master, Find(master, audiences, "Attribute", "Audience"), "Values"),
                ElementsAre("Novice", "Expert"));
}

TEST_F(DowserMigrationTest, MasterAttributesAppendTheirNewValuesAndComeInWhenTheLibraryLacksThem) {
    OpenSource();
    MigrateWithAttributes();
    const ObjectId master = Master();
    const ObjectId library = FindSettingsElement(master, 0, "AttributeList", "*", "*", "Main");
    // Names and values compare exactly: alpha is not Alpha, product not Product.
    EXPECT_THAT(ChildNames(master, library), ElementsAre("Product", "Region", "product"));
    EXPECT_THAT(Values(master, Find(master, library, "Attribute", "Product"), "Values"),
                ElementsAre("Alpha", "Beta", "alpha", "Gamma"));
    EXPECT_THAT(Values(master, Find(master, library, "Attribute", "Region"), "Values"), ElementsAre("Europe"));
}

TEST_F(DowserMigrationTest, DecliningTheMasterAttributesLeavesTheLibraryAlone) {
    OpenSource();
    Migrate(SchemesOnlyThenOk);
    ASSERT_GE(platform::AlertsShown().size(), 2u);
    EXPECT_THAT(platform::AlertsShown()[2], HasSubstr("migrate schemes, but not the master attributes."));
    EXPECT_EQ(LastAlert(), Completion(2, 1, 1, 0));
    const ObjectId master = Master();
    const ObjectId library = FindSettingsElement(master, 0, "AttributeList", "*", "*", "Main");
    EXPECT_THAT(ChildNames(master, library), ElementsAre("Product"));
    EXPECT_THAT(Values(master, Find(master, library, "Attribute", "Product"), "Values"), ElementsAre("Alpha", "Beta"));
}

TEST_F(DowserMigrationTest, ElevenRulesTakeOneSpaceAfterTheNumberFromTheTenthOn) {
    std::string rules;
    for (int k = 1; k <= 11; ++k) rules += ColorizerRule("Red" + std::to_string(k), "0", "0", "0", "");
    OpenSource(DowserDocument("MasterSettings",
                              Element("ColorizerSchemes", DowserScheme("ColorizerScheme", "Many", rules))));
    Migrate(SchemesOnlyThenOk);
    EXPECT_EQ(LastAlert(), Completion(0, 1, 0, 0));
    std::vector<std::string> expected;
    for (int k = 1; k <= 11; ++k)
        expected.push_back(std::to_string(k) + (k <= 9 ? "  " : " ") + "Red" + std::to_string(k));
    const ObjectId master = Master();
    EXPECT_THAT(ChildNames(master, Find(master, Container(master, "Dowser", "ColoringSchemes"), "Scheme", "Many")),
                ElementsAreArray(expected));
    // Kinds without schemes still get their container.
    EXPECT_NE(Container(master, "Dowser", "FilterSchemes"), 0u);
    EXPECT_NE(Container(master, "Dowser", "ValidationSchemes"), 0u);
}

TEST_F(DowserMigrationTest, ASecondRunAddsDowser2AndLeavesTheFirstAsItWas) {
    OpenSource();
    MigrateWithAttributes();
    ObjectId master = Master();
    const std::string first = StoredForm(master, Find(master, 0, "SchemeCategory", "Dowser"));
    ASSERT_EQ(F_ApiClose(master, 0), 0);

    MigrateWithAttributes();
    EXPECT_EQ(LastAlert(), Completion(2, 1, 1, 3));
    master = Master();
    EXPECT_THAT(ChildNames(master, FindSettingsElement(master, 0, "SchemeCategories", "*", "*", "Main")),
                ElementsAre("Manuals", "Dowser", "Dowser2"));
    EXPECT_EQ(StoredForm(master, Find(master, 0, "SchemeCategory", "Dowser")), first);
    std::string second = StoredForm(master, Find(master, 0, "SchemeCategory", "Dowser2"));
    second.replace(second.find("Dowser2"), 7, "Dowser");
    EXPECT_EQ(second, first) << "the second category holds other schemes";
    // Values already in the library are not added twice.
    const ObjectId library = FindSettingsElement(master, 0, "AttributeList", "*", "*", "Main");
    EXPECT_THAT(ChildNames(master, library), ElementsAre("Product", "Region", "product"));
    EXPECT_THAT(Values(master, Find(master, library, "Attribute", "Product"), "Values"),
                ElementsAre("Alpha", "Beta", "alpha", "Gamma"));
}

// --- Stops that change nothing ------------------------------------------------------

enum class Source { DowserFile, OtherDocument, None };
enum class MasterFile { Team, Missing, WithoutCategories };

struct StopCase : testsupport::NamedCase {
    std::vector<bool> answers;
    Source source;
    MasterFile master;
    const char* lastAlert;  // a part of the last alert shown
    std::size_t alerts;
};

class MigrationStop : public DowserMigrationTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(MigrationStop, LeavesTheMasterAndTheLocalCopyByteForByte) {
    const StopCase& stop = GetParam();
    if (stop.master == MasterFile::Missing) MainSettingsPath = Path("team/missing.fm");
    if (stop.master == MasterFile::WithoutCategories) testsupport::WriteFile(MainSettingsPath, MasterWithoutCategories);
    if (stop.source == Source::DowserFile) OpenSource();
    if (stop.source == Source::OtherDocument) OpenSource(DowserDocument("Chapter", Element("FilterSchemes")));
    KeepFiles();

    Migrate(stop.answers);
    EXPECT_EQ(platform::AlertsShown().size(), stop.alerts);
    EXPECT_THAT(LastAlert(), HasSubstr(stop.lastAlert));
    ExpectFilesAsKept();
    // The main settings document the migration opened is closed again.
    EXPECT_EQ(MainSettingsDoc, 0u);
    EXPECT_EQ(platform::FindOpenFile(Path("team/master.fm")), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MigrationStop,
    ::testing::Values(
        StopCase{{"DecliningTheFirstQuestion"}, {false}, Source::DowserFile, MasterFile::Team, "one-time task.", 1},
        StopCase{{"DecliningTheLastChance"}, {true, true, false}, Source::DowserFile, MasterFile::Team,
                 "migrate schemes and the master attributes.", 3},
        StopCase{{"DecliningTheLastChanceWithoutAttributes"}, {true, false, false}, Source::DowserFile,
                 MasterFile::Team, "migrate schemes, but not the master attributes.", 3},
        StopCase{{"NoActiveDocument"}, AllYesThenOk, Source::None, MasterFile::Team,
                 "There is currently no document active.\n\n Please open a valid file and try again.", 4},
        StopCase{{"NotADowserDocument"}, AllYesThenOk, Source::OtherDocument, MasterFile::Team,
                 "The active document does not appear to be a Dowser master settings document.", 4},
        StopCase{{"MainSettingsCannotBeOpened"}, AllYesThenOk, Source::DowserFile, MasterFile::Missing,
                 "KELM was unable to open a valid main settings file.", 4},
        StopCase{{"NoSchemeCategories"}, AllYesThenOk, Source::DowserFile, MasterFile::WithoutCategories,
                 "It may be corrupt. Please check the file specification and contact Corvane for assistance.", 4}),
    testsupport::CaseName());

TEST_F(DowserMigrationTest, RefusesWhileTheSchemeEditorHoldsChangesAndAsksNothing) {
    OpenSource();
    MainSettingsDoc = OpenMainSettingsDoc(0);
    ASSERT_NE(MainSettingsDoc, 0u);
    MainSettingsEditorHold = 1;
    KeepFiles();
    const ObjectId held = MainSettingsDoc;

    Migrate({true});
    ASSERT_EQ(platform::AlertsShown().size(), 1u);
    EXPECT_THAT(LastAlert(), HasSubstr("Please close the scheme editor first"));
    EXPECT_EQ(MainSettingsDoc, held);
    EXPECT_EQ(MainSettingsHeldByEditor(), 1);
    EXPECT_EQ(Find(held, 0, "SchemeCategory", "Dowser"), 0u);
    ExpectFilesAsKept();
}

// --- Saves that fail ------------------------------------------------------------------

// A file without write permission is refused by every save, the superuser's too.
void MakeReadOnly(const std::string& path) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
}

TEST_F(DowserMigrationTest, AMasterThatCannotBeWrittenIsReportedOnceAndNeitherFileChanges) {
    OpenSource();
    MakeReadOnly(MainSettingsPath);
    KeepFiles();

    MigrateWithAttributes();
    ASSERT_EQ(platform::AlertsShown().size(), 4u);
    EXPECT_THAT(LastAlert(), HasSubstr("could not be saved to the master main settings file:\n\n" + MainSettingsPath));
    EXPECT_THAT(LastAlert(), HasSubstr("neither the master nor your local copy was written"));
    ExpectFilesAsKept();
    EXPECT_EQ(MainSettingsDoc, 0u);
    EXPECT_EQ(platform::FindOpenFile(MainSettingsPath), 0u) << "the half-migrated document stays open";
}

TEST_F(DowserMigrationTest, ALocalCopyThatCannotBeWrittenIsToldInsteadOfCompletion) {
    OpenSource();
    MakeReadOnly(LocalCopyPath);
    const std::string localCopy = testsupport::ReadFile(LocalCopyPath);

    MigrateWithAttributes();
    ASSERT_EQ(platform::AlertsShown().size(), 4u);
    EXPECT_THAT(LastAlert(), HasSubstr("your local copy could not be written:\n\n" + LocalCopyPath));
    EXPECT_THAT(LastAlert(), HasSubstr("the next start copies the master over it."));
    EXPECT_EQ(testsupport::ReadFile(LocalCopyPath), localCopy);
    const ObjectId master = Master();
    EXPECT_NE(Find(master, 0, "SchemeCategory", "Dowser"), 0u);
    EXPECT_EQ(MainSettingsDoc, 0u);
}

}  // namespace
