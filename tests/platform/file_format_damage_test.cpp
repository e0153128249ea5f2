#include "support/document_test.h"

namespace {

using testsupport::DocumentTest;

class FileFormatDamageTest : public DocumentTest {};

struct DamageCase {
    const char* name;
    std::string content;
    const char* messagePart;
};

std::string Truncated() {
    std::string full = testsupport::ReadFile(std::string(KELM_FIXTURES_DIR) + "/sample.fm");
    return full.substr(0, full.size() / 2);
}

TEST_F(FileFormatDamageTest, DamagedFilesGiveAClearErrorAndOpenNothing) {
    const DamageCase cases[] = {
        {"truncated", Truncated(), "damaged file"},
        {"empty", "", "damaged file"},
        {"not xml", "this is not a document", "damaged file"},
        {"wrong root", "<book><component path=\"a.fm\"/></book>", "not <document>"},
        {"unknown tag", "<document><flow name=\"A\"><element tag=\"Nope\"/></flow></document>", "\"Nope\" is not in the catalog"},
        {"duplicate id",
         "<document><catalog><element-def tag=\"R\"/><element-def tag=\"P\" text=\"paragraph\"/></catalog>"
         "<flow name=\"A\"><element tag=\"R\" id=\"1\"><element tag=\"P\" id=\"1\"/></element></flow></document>",
         "used twice"},
        {"bad id", "<document><catalog><element-def tag=\"R\"/></catalog><flow name=\"A\"><element tag=\"R\" id=\"x\"/></flow></document>",
         "not a whole number"},
        {"undeclared attribute",
         "<document><catalog><element-def tag=\"R\"/></catalog><flow name=\"A\"><element tag=\"R\">"
         "<attribute name=\"Q\"><value>1</value></attribute></element></flow></document>",
         "not declared"},
        {"unknown color",
         "<document><catalog><element-def tag=\"P\" text=\"paragraph\"/></catalog><flow name=\"A\"><element tag=\"P\">"
         "<run color=\"Mauve\">x</run></element></flow></document>",
         "\"Mauve\" is not defined"},
        {"misspelt run property",
         "<document><catalog><element-def tag=\"P\" text=\"paragraph\"/></catalog><flow name=\"A\"><element tag=\"P\">"
         "<run changebar=\"yes\">x</run></element></flow></document>",
         "unknown property \"changebar\""},
        {"two roots",
         "<document><catalog><element-def tag=\"R\"/></catalog><flow name=\"A\"><element tag=\"R\"/><element tag=\"R\"/></flow></document>",
         "more than one root"},
        {"inline at block level",
         "<document><catalog><element-def tag=\"R\"/><element-def tag=\"I\" text=\"inline\"/></catalog>"
         "<flow name=\"A\"><element tag=\"R\"><element tag=\"I\"/></element></flow></document>",
         "outside a paragraph"},
        {"date on a block",
         "<document><catalog><element-def tag=\"R\" date=\"long\"/></catalog><flow name=\"A\"/></document>",
         "only paragraph definitions show a date"},
        {"unknown date form",
         "<document><catalog><element-def tag=\"P\" text=\"paragraph\" date=\"medium\"/></catalog><flow name=\"A\"/></document>",
         "unknown date form"},
        {"text in a block",
         "<document><catalog><element-def tag=\"R\"/></catalog><flow name=\"A\"><element tag=\"R\">loose</element></flow></document>",
         "text directly inside"},
    };
    for (const DamageCase& c : cases) {
        std::string path = Path("damaged.fm");
        testsupport::WriteFile(path, c.content);
        std::size_t openBefore = platform::OpenDocuments().size();
        F_ApiClearErrno();
        EXPECT_EQ(F_ApiSimpleOpen(path, 0), 0u) << c.name;
        EXPECT_EQ(F_ApiErrno(), HostErrBadFile) << c.name;
        EXPECT_NE(platform::LastFileError().find(c.messagePart), std::string::npos)
            << c.name << ": " << platform::LastFileError();
        EXPECT_NE(platform::LastFileError().find(path), std::string::npos) << c.name;
        EXPECT_EQ(platform::OpenDocuments().size(), openBefore) << c.name;
    }
}

// Every cut of a good file either fails with a message or, where the cut
// happens to leave a complete document, opens; nothing else.
TEST_F(FileFormatDamageTest, EveryTruncationFailsCleanly) {
    std::string full = testsupport::ReadFile(std::string(KELM_FIXTURES_DIR) + "/sample.fm");
    std::string path = Path("cut.fm");
    int opened = 0;
    for (std::size_t cut = 0; cut < full.size(); cut += 53) {
        testsupport::WriteFile(path, full.substr(0, cut));
        ObjectId doc = F_ApiSimpleOpen(path, 0);
        if (doc) {
            ++opened;
            F_ApiClose(doc, 1);
        } else {
            EXPECT_NE(platform::LastFileError().find("damaged file"), std::string::npos) << cut;
        }
        EXPECT_TRUE(platform::OpenDocuments().empty()) << cut;
    }
    EXPECT_EQ(opened, 0) << "the root closes only at the very end";
}

TEST_F(FileFormatDamageTest, AMissingFileIsNotFound) {
    std::string error;
    EXPECT_EQ(platform::OpenFile(Path("absent.fm"), &error), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrFileNotFound);
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

TEST_F(FileFormatDamageTest, AFailedSaveLeavesTheOldFileAsItWas) {
    ObjectId doc = OpenFixture();
    std::string original = testsupport::ReadFile(Path("sample.fm"));
    // A name so long that no temporary file fits beside it.
    std::string longName = std::string(250, 'n') + ".fm";
    testsupport::WriteFile(Path(longName), original);
    F_ApiAddText(doc, TextLoc{F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object, 0}, "changed ");
    EXPECT_EQ(F_ApiSimpleSave(doc, Path(longName), 0), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrSaveFailed);
    EXPECT_EQ(testsupport::ReadFile(Path(longName)), original);
    EXPECT_EQ(F_ApiGetString(doc, doc, PropName), Path("sample.fm"));
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 1);
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiSimpleSave(doc, Path("missing/folder/x.fm"), 0), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrSaveFailed);
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
    std::vector<std::string> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        if (entry.path().string().find(".saving-") != std::string::npos) leftovers.push_back(entry.path());
    EXPECT_TRUE(leftovers.empty());
}

TEST_F(FileFormatDamageTest, ASaveIntoAReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    ObjectId doc = OpenFixture();
    std::string original = testsupport::ReadFile(Path("sample.fm"));
    F_ApiAddText(doc, TextLoc{F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object, 0}, "changed ");
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    EXPECT_EQ(F_ApiSimpleSave(doc, "", 0), 0u);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(testsupport::ReadFile(Path("sample.fm")), original);
}

}  // namespace
