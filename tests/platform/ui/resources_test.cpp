// The dialog resource format and opening resources by name.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/ui/resources.h"
#include "tests/support/test_plugin_session.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using platform::ui::ItemKind;
using platform::ui::ParseDialogResources;

namespace {

using testsupport::TestPluginSession;

TEST(DialogResources, ItemsCarryTheirNumbersKindsAndStartValues) {
    const std::string text = R"(<resources>
      <dialog name="d_One" title="First" modeless="1">
        <item id="100" kind="label" visible="0"/>
        <item id="102" kind="textbox" text="typed"/>
        <item id="103" kind="popup" linked="2" enabled="0"><entry> </entry><entry>Red</entry></item>
        <item id="104" kind="button" label="OK" default="1"/>
        <item id="105" kind="radio" group="g" state="1"/>
        <item id="106" kind="list"/>
        <item id="107" kind="checkbox"/>
        <item id="108" kind="box"/>
      </dialog>
      <dialog name="d_Two"/>
    </resources>)";
    std::string error;
    auto dialogs = ParseDialogResources(text, &error);
    ASSERT_TRUE(dialogs) << error;
    ASSERT_EQ(dialogs->size(), 2u);
    const auto& one = dialogs->at(0);
    EXPECT_EQ(one.name, "d_One");
    EXPECT_EQ(one.title, "First");
    EXPECT_TRUE(one.modeless);
    EXPECT_FALSE(dialogs->at(1).modeless);
    ASSERT_EQ(one.items.size(), 8u);

    std::vector<int> numbers;
    for (const auto& item : one.items) numbers.push_back(item.number);
    EXPECT_THAT(numbers, ElementsAre(0, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_FALSE(one.items[0].visible);
    EXPECT_EQ(one.items[1].text, "typed");
    EXPECT_EQ(one.items[2].kind, ItemKind::Popup);
    EXPECT_EQ(one.items[2].linked, 2);
    EXPECT_FALSE(one.items[2].enabled);
    EXPECT_THAT(one.items[2].entries, ElementsAre(" ", "Red"));
    EXPECT_EQ(one.items[2].state, -1);  // pop-ups and lists start with nothing selected
    EXPECT_TRUE(one.items[3].isDefault);
    EXPECT_EQ(one.items[4].group, "g");
    EXPECT_EQ(one.items[4].state, 1);
    EXPECT_EQ(one.items[5].state, -1);
    EXPECT_EQ(one.items[6].state, 0);
    EXPECT_TRUE(one.items[6].enabled);
}

TEST(DialogResources, FaultsAreRefusedWithAMessageNamingThem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"<resources><dialog name=\"a\">", "not well-formed XML"},
        {"<dialogs/>", "no <resources> element"},
        {"<resources><dialog title=\"x\"/></resources>", "a dialog resource has no name"},
        {"<resources><dialog name=\"Same\"/><dialog name=\"SAME\"/></resources>", "dialog SAME is defined twice"},
        {"<resources><dialog name=\"a\"><item id=\"99\" kind=\"label\"/></dialog></resources>",
         "dialog a: item id \"99\" is not a control id of 100 or more"},
        {"<resources><dialog name=\"a\"><item id=\"1x\" kind=\"label\"/></dialog></resources>",
         "item id \"1x\" is not a control id"},
        {"<resources><dialog name=\"a\"><item id=\"101\" kind=\"slider\"/></dialog></resources>",
         "has the unknown kind \"slider\""},
        {"<resources><dialog name=\"a\"><item id=\"101\" kind=\"label\"/><item id=\"101\" kind=\"button\"/>"
         "</dialog></resources>",
         "dialog a: item 1 is defined twice"},
        {"<resources><dialog name=\"a\"><item id=\"101\" kind=\"list\" linked=\"2\"/></dialog></resources>",
         "only a pop-up links a text box"},
        {"<resources><dialog name=\"a\"><item id=\"101\" kind=\"popup\" linked=\"5\"/></dialog></resources>",
         "pop-up 1 links item 5, which is no text box"},
        {"<resources><dialog name=\"a\"><item id=\"101\" kind=\"list\" state=\"first\"/></dialog></resources>",
         "has a state that is no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseDialogResources(c.text, &error));
        EXPECT_THAT(error, HasSubstr(c.message));
    }
}

TEST(DialogResources, TheShippedStatusWindowParses) {
    std::string error;
    auto dialogs = ParseDialogResources(
        "<resources>"
        "<dialog name=\"cv_Dialog_Status\" title=\"Processing...\" modeless=\"1\">"
        "<item id=\"100\" kind=\"label\" label=\"\" border=\"0\" visible=\"0\"/>"
        "<item id=\"101\" kind=\"label\" label=\"Line 1\"/></dialog></resources>",
        &error);
    ASSERT_TRUE(dialogs) << error;
    EXPECT_EQ(dialogs->at(0).items.at(1).label, "Line 1");
}

// The plug-in's own resources, put together the way its build embeds them.
TEST(DialogResources, EveryResourceThePluginShipsParses) {
    std::string text = "<resources>";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KELM_SOURCE_DIR) + "/plugin/resources"))
        if (entry.path().extension() == ".xml") files.push_back(entry.path().string());
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text += std::regex_replace(content, std::regex("<\\?xml[^>]*\\?>"), "");
    }
    text += "</resources>";
    std::string error;
    auto dialogs = ParseDialogResources(text, &error);
    ASSERT_TRUE(dialogs) << error;
    EXPECT_EQ(dialogs->size(), files.size());
    for (const char* name : {"CV_DIALOG_STATUS", "CV_DIALOG_DDOWN", "CV_DIALOG_2DDOWN_WCHKBOX"})
        EXPECT_NE(platform::ui::FindTemplate(*dialogs, name), nullptr) << name;
}

class OpeningResources : public TestPluginSession {};

TEST_F(OpeningResources, NamesMatchWithoutRegardToCase) {
    for (const char* name : {"cv_Dialog_Status", "CV_DIALOG_STATUS", "cv_dialog_status"}) {
        SCOPED_TRACE(name);
        const ObjectId dialog = F_ApiOpenResource(KindDialogResource, name);
        ASSERT_NE(dialog, 0u);
        EXPECT_EQ(KindOfId(dialog), KindDialogResource);
        EXPECT_EQ(F_ApiGetString(0, dialog, PropLabel), "Processing...");
    }
}

TEST_F(OpeningResources, EachOpeningGivesFreshIds) {
    const ObjectId first = Open("test_Dialog_Prompt");
    const ObjectId second = Open("test_Dialog_Prompt");
    EXPECT_NE(first, second);
    EXPECT_NE(ItemOf(first, 2), ItemOf(second, 2));
    EXPECT_NE(ItemOf(first, 2), ItemOf(first, 3));
    F_ApiSetString(0, ItemOf(first, 2), ItemText, "mine");
    EXPECT_EQ(Text(second, 2), "");
}

TEST_F(OpeningResources, MissingResourceOrWrongKindGivesNoneAndAnError) {
    EXPECT_EQ(F_ApiOpenResource(KindDialogResource, "zol_Dialog_Nowhere"), 0u);
    EXPECT_NE(F_ApiErrno(), 0);
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiOpenResource(KindMenu, "test_Dialog_Prompt"), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrBadValue);
}

TEST(OpeningResourcesWithoutPlugin, NothingOpens) {
    platform::ResetSession();
    EXPECT_EQ(F_ApiOpenResource(KindDialogResource, "cv_Dialog_Status"), 0u);
}

}  // namespace
