// Installing and merging the settings template into the settings file that
// the maker's plug-ins share, on real files in a scratch folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/startup/settings_merge.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A settings file: the root's two versions, the catalog's extra
// definitions, formats, and the groups inside the root.
std::string SettingsFile(int version1, int version2, const std::string& groups, const std::string& extraDefs = "",
                         const std::string& formats = "") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="CV_Settings" type="container">
      <attribute name="Version1" type="integer"/>
      <attribute name="Version2" type="integer"/>
    </element-def>
    <element-def tag="SettingsGroupQ" type="container"><attribute name="QuickPath" type="string"/></element-def>
    )" + extraDefs + R"(
  </catalog>
  <formats>)" + formats + R"(</formats>
  <flow name="A" main="yes">
    <element tag="CV_Settings">
      <attribute name="Version1"><value>)" +
           std::to_string(version1) + R"(</value></attribute>
      <attribute name="Version2"><value>)" +
           std::to_string(version2) + R"(</value></attribute>
      )" + groups + R"(
    </element>
  </flow>
</document>
)";
}

const std::string KelmGroupDef =
    R"(<element-def tag="SettingsGroupE" type="container"><attribute name="DefaultCategory" type="string"/></element-def>)";
const std::string KelmGroupDefWithDelimiter =
    R"(<element-def tag="SettingsGroupE" type="container"><attribute name="DefaultCategory" type="string"/>)"
    R"(<attribute name="ExternalCallDelimiter" type="string"/></element-def>)";
const std::string OtherPluginGroup =
    R"(<element tag="SettingsGroupQ"><attribute name="QuickPath"><value>/srv/quick</value></attribute></element>)";

std::string KelmGroup(const std::string& category) {
    return R"(<element tag="SettingsGroupE"><attribute name="DefaultCategory"><value>)" + category +
           R"(</value></attribute></element>)";
}

const std::string Welcome =
    "--- Corvane message ---\n\n It appears that you are initializing a new installation of KELM. Welcome. Please "
    "let us know if you have any problems with the software.  support@kelm.invalid.";
const std::string UpgradeWelcome =
    "--- Corvane message ---\n\nIt appears that you are initializing a new or upgrade installation of KELM. "
    "Welcome. Please let us know if you have any problems with the software.  support@kelm.invalid.";
const std::string MergeNotice =
    "KELM has detected that you have or have had other Corvane plugins installed. All Corvane plugins share a "
    "common settings file. KELM will now attempt to merge settings related to this new software into the existing "
    "settings file.";
const std::string MergeDone =
    "The merge appears to have completed successfully. Please contact Corvane if you notice anything unusual.";
const std::string MergeFailed =
    "An error appears to have occurred during the merge. Please contact Corvane for assistance (support@kelm.invalid";

class SettingsMerge : public testsupport::PluginTest {
protected:
    std::string SettingsPath() const { return Path("CV_Settings.fm"); }
    std::string TemplatePath() const { return Path("CV_Settings_TEMPKELM.fm"); }
    void WriteSettings(const std::string& text) const { testsupport::WriteFile(SettingsPath(), text); }
    void WriteTemplate(const std::string& text) const { testsupport::WriteFile(TemplatePath(), text); }

    ObjectId Prepare() {
        return PrepareLocalSettings(SettingsPath(), TemplatePath(), "KELM");
    }

    // The settings file as it is on disk, opened afresh.
    ObjectId ReopenSettings() {
        platform::CloseAllFiles();
        std::string error;
        const ObjectId doc = platform::OpenFile(SettingsPath(), &error);
        EXPECT_NE(doc, 0u) << error;
        return doc;
    }

    static std::vector<std::string> ChildTags(ObjectId doc, ObjectId element) {
        std::vector<std::string> tags;
        for (ObjectId child = F_ApiGetId(doc, element, ElemFirstChild); child != 0;
             child = F_ApiGetId(doc, child, ElemNextSibling)) {
            tags.push_back(F_ApiGetString(doc, F_ApiGetId(doc, child, ElemDefinition), PropName));
        }
        return tags;
    }
    static std::string FirstValue(ObjectId doc, const std::string& selector, const std::string& attribute) {
        const ObjectId element = platform::FindElement(doc, selector);
        for (const AttributeEntry& entry : F_ApiGetAttributes(doc, element).entries) {
            if (entry.name == attribute) return entry.values.items.empty() ? "" : entry.values.items[0];
        }
        return "<no such attribute>";
    }
};

TEST_F(SettingsMerge, NeitherFileGivesNothingAndSaysNothing) {
    EXPECT_EQ(Prepare(), 0u);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(SettingsMerge, OnlyTheSettingsFileIsTheNormalStartAndChangesNothing) {
    const std::string text = SettingsFile(1, 1, KelmGroup("Manuals"), KelmGroupDef);
    WriteSettings(text);
    const ObjectId doc = Prepare();
    ASSERT_NE(doc, 0u);
    EXPECT_EQ(F_ApiGetString(0, doc, PropName), SettingsPath());
    EXPECT_EQ(F_ApiGetInt(0, doc, DocIsOnScreen), 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_EQ(testsupport::ReadFile(SettingsPath()), text);
}

TEST_F(SettingsMerge, OnlyTheTemplateIsInstalledAsTheSettingsFileWithOneWelcome) {
    WriteTemplate(SettingsFile(1, 1, KelmGroup("&lt;none&gt;"), KelmGroupDef));
    const ObjectId doc = Prepare();
    ASSERT_NE(doc, 0u);
    EXPECT_EQ(F_ApiGetString(0, doc, PropName), SettingsPath());
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(Welcome));
    EXPECT_FALSE(std::filesystem::exists(TemplatePath()));
    const ObjectId saved = ReopenSettings();
    EXPECT_EQ(FirstValue(saved, "SettingsGroupE", "DefaultCategory"), "<none>");
}

TEST_F(SettingsMerge, EqualVersionsChangeNothingButStillMergeAndDeleteTheTemplate) {
    WriteSettings(SettingsFile(1, 1, OtherPluginGroup + KelmGroup("Manuals"), KelmGroupDef));
    WriteTemplate(SettingsFile(1, 1, KelmGroup("&lt;none&gt;"), KelmGroupDef));
    const ObjectId doc = Prepare();
    ASSERT_NE(doc, 0u);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(UpgradeWelcome, MergeNotice, MergeDone));
    EXPECT_FALSE(std::filesystem::exists(TemplatePath()));
    const ObjectId saved = ReopenSettings();
    EXPECT_EQ(FirstValue(saved, "SettingsGroupE", "DefaultCategory"), "Manuals");
    EXPECT_THAT(ChildTags(saved, platform::FindElement(saved, "root")),
                ElementsAre("SettingsGroupQ", "SettingsGroupE"));
}

TEST_F(SettingsMerge, ANewerGroupReplacesKelmsGroupInPlaceAndLeavesOtherGroupsAlone) {
    WriteSettings(SettingsFile(1, 1, KelmGroup("Manuals") + OtherPluginGroup, KelmGroupDef));
    WriteTemplate(SettingsFile(1, 2, KelmGroup("&lt;none&gt;"), KelmGroupDef));
    ASSERT_NE(Prepare(), 0u);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(UpgradeWelcome, MergeNotice, MergeDone));
    const ObjectId saved = ReopenSettings();
    EXPECT_THAT(ChildTags(saved, platform::FindElement(saved, "root")),
                ElementsAre("SettingsGroupE", "SettingsGroupQ"));
    EXPECT_EQ(FirstValue(saved, "SettingsGroupE", "DefaultCategory"), "<none>");
    EXPECT_EQ(FirstValue(saved, "SettingsGroupQ", "QuickPath"), "/srv/quick");
    EXPECT_EQ(FirstValue(saved, "root", "Version2"), "2");
    EXPECT_EQ(FirstValue(saved, "root", "Version1"), "1");
}

TEST_F(SettingsMerge, ANewerGroupIsAppendedAfterTheRootsLastChildWhenMissing) {
    // Another plug-in came first: the file has its definitions but no KELM group.
    WriteSettings(SettingsFile(1, 0, OtherPluginGroup, KelmGroupDef));
    WriteTemplate(SettingsFile(1, 1, KelmGroup("&lt;none&gt;"), KelmGroupDef));
    ASSERT_NE(Prepare(), 0u);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(UpgradeWelcome, MergeNotice, MergeDone));
    const ObjectId saved = ReopenSettings();
    EXPECT_THAT(ChildTags(saved, platform::FindElement(saved, "root")),
                ElementsAre("SettingsGroupQ", "SettingsGroupE"));
    EXPECT_EQ(FirstValue(saved, "SettingsGroupE", "DefaultCategory"), "<none>");
    EXPECT_EQ(FirstValue(saved, "root", "Version2"), "1");
}

TEST_F(SettingsMerge, ANewerStructureImportsDefinitionsAndFormatsAndLeavesTheGroup) {
    WriteSettings(SettingsFile(1, 1, OtherPluginGroup + KelmGroup("Manuals"), KelmGroupDef));
    WriteTemplate(SettingsFile(2, 1, KelmGroup("&lt;none&gt;"), KelmGroupDefWithDelimiter, R"(<color name="Teal"/>)"));
    const ObjectId doc = Prepare();
    ASSERT_NE(doc, 0u);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(UpgradeWelcome, MergeNotice, MergeDone));
    const ObjectId saved = ReopenSettings();
    EXPECT_EQ(FirstValue(saved, "root", "Version1"), "2");
    EXPECT_EQ(FirstValue(saved, "root", "Version2"), "1");
    EXPECT_EQ(FirstValue(saved, "SettingsGroupE", "DefaultCategory"), "Manuals");
    EXPECT_EQ(FirstValue(saved, "SettingsGroupE", "ExternalCallDelimiter"), "");
    EXPECT_NE(F_ApiGetNamedObject(saved, KindColor, "Teal"), 0u);
    EXPECT_EQ(FirstValue(saved, "SettingsGroupQ", "QuickPath"), "/srv/quick");
}

TEST_F(SettingsMerge, ATemplateWithoutTheGroupStillRaisesTheVersionAndReportsTheFailure) {
    WriteSettings(SettingsFile(1, 1, OtherPluginGroup + KelmGroup("Manuals"), KelmGroupDef));
    WriteTemplate(SettingsFile(1, 2, "", KelmGroupDef));
    ASSERT_NE(Prepare(), 0u);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(UpgradeWelcome, MergeNotice, MergeFailed));
    EXPECT_FALSE(std::filesystem::exists(TemplatePath()));
    const ObjectId saved = ReopenSettings();
    EXPECT_EQ(FirstValue(saved, "root", "Version2"), "2");
    EXPECT_EQ(FirstValue(saved, "SettingsGroupE", "DefaultCategory"), "Manuals");
}

// A read-only settings file stands for every save that fails (a read-only
// folder, a full disk): the host refuses it whoever runs the plug-in.
TEST_F(SettingsMerge, AMergedFileThatCannotBeSavedIsAFailedMergeAndKeepsEveryFile) {
    const std::string settings = SettingsFile(1, 1, OtherPluginGroup + KelmGroup("Manuals"), KelmGroupDef);
    const std::string templ = SettingsFile(2, 2, KelmGroup("&lt;none&gt;"), KelmGroupDef);
    WriteSettings(settings);
    WriteTemplate(templ);
    std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_read);
    EXPECT_EQ(Prepare(), 0u);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(UpgradeWelcome, MergeNotice, MergeFailed));
    EXPECT_EQ(testsupport::ReadFile(SettingsPath()), settings);
    EXPECT_EQ(testsupport::ReadFile(TemplatePath()), templ);
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
}

TEST_F(SettingsMerge, ADamagedSettingsFileIsNeverInstalledOver) {
    const std::string damaged = "<document><catalog>";
    WriteSettings(damaged);
    const std::string templ = SettingsFile(1, 1, KelmGroup("&lt;none&gt;"), KelmGroupDef);
    WriteTemplate(templ);
    EXPECT_EQ(Prepare(), 0u);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_EQ(testsupport::ReadFile(SettingsPath()), damaged);
    EXPECT_EQ(testsupport::ReadFile(TemplatePath()), templ);
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
}

TEST_F(SettingsMerge, DeleteSettingsFileClosesTheDocumentUnsavedAndRemovesItsFile) {
    WriteSettings(SettingsFile(1, 1, KelmGroup("Manuals"), KelmGroupDef));
    std::string error;
    const ObjectId doc = platform::OpenFile(SettingsPath(), &error);
    ASSERT_NE(doc, 0u) << error;
    F_ApiSetInt(0, doc, DocModified, 1);
    DeleteSettingsFile(doc, "ignored.fm");
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

}  // namespace
