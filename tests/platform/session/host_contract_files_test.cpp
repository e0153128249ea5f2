// What the fixed open and save parameter lists of the plug-in get from the
// host: the opened document or the open one, an untitled copy where the list
// asks for one, hidden or shown as set, and saves under another path.
#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

struct OpenVariant {
    const char* name;
    int updateAnswers;  // parameters 17 and 18
    int makeVisible;    // parameter 5
    int untitledCopy;   // parameter 29
};

const OpenVariant Variants[] = {{"component", 0, 1, 0},
                                {"reopen", 7, 1, 0},
                                {"quiet", 7, 0, 0},
                                {"hidden copy", 7, 0, 1},
                                {"shown copy", 7, 1, 1}};

class FilesContractTest : public DocumentTest {
  protected:
    static void Set(PropValList& params, int code, int value) {
        int index = F_ApiGetPropIndex(params, code);
        ASSERT_GE(index, 0) << code;
        params.entries[static_cast<std::size_t>(index)].intValue = value;
    }
    // The plug-in's list: the host's defaults with the fixed entries set in order.
    static PropValList Params(const OpenVariant& v) {
        PropValList params = F_ApiGetOpenDefaultParams();
        const std::pair<int, int> entries[] = {
            {OpenParamShowChooser, 0},        {OpenParamUpdateInsetsAnswer, v.updateAnswers},
            {OpenParamOpenViewOnlyAnswer, 1}, {OpenParamUpdateXRefsAnswer, v.updateAnswers},
            {OpenParamRefFileAnswer, 1},      {OpenParamRefFileAnswer, 1},
            {OpenParamTimestampAnswer, 1},    {OpenParamAlreadyOpenAnswer, 1},
            {OpenParamLanguageAnswer, 1},     {OpenParamMissingFileAnswer, 1},
            {OpenParamMakeVisible, v.makeVisible}, {OpenParamNewUntitledCopy, v.untitledCopy},
            {OpenParamReadOnly, 0},           {OpenParamBookComponentsAnswer, 0},
            {OpenParamDontNotify, 1},         {OpenParamFileKind, 11},
            {OpenParamLockAnswer, 3},         {OpenParamDisallowMif, 3},
            {OpenParamDisallowPlainText, 3},  {OpenParamFontAnswer, 3},
            {OpenParamLockAnswer, 3}};
        for (auto [code, value] : entries) Set(params, code, value);
        return params;
    }
    static ObjectId SaveAs(ObjectId doc, const std::string& path) {
        PropValList params = F_ApiGetSaveDefaultParams();
        const std::pair<int, int> entries[] = {{SaveParamShowChooser, 0},    {SaveParamAlertUser, 1},
                                               {SaveParamOverwriteAnswer, 1}, {SaveParamMode, 0},
                                               {SaveParamUpdateLinksAnswer, 0}, {SaveParamLockAnswer, 2},
                                               {SaveParamFileFormat, 1}};
        for (auto [code, value] : entries) Set(params, code, value);
        PropValList returned;
        return F_ApiSave(doc, path, params, &returned);
    }
};

TEST_F(FilesContractTest, EachVariantOpensTheFileAsItsCallersNeed) {
    for (const OpenVariant& v : Variants) {
        ObjectId original = OpenFixture();
        F_ApiSetInt(original, original, DocIsOnScreen, 0);
        PropValList returned;
        ObjectId opened = F_ApiOpen(Path("sample.fm"), Params(v), &returned);
        ASSERT_NE(opened, 0u) << v.name;
        if (v.untitledCopy) {
            EXPECT_NE(opened, original) << v.name;
            EXPECT_EQ(F_ApiGetString(opened, opened, PropName), "") << v.name;
            EXPECT_EQ(F_ApiGetInt(opened, opened, DocIsOnScreen), v.makeVisible) << v.name;
            EXPECT_NE(El(opened, 2), El(original, 2)) << v.name;
        } else {
            EXPECT_EQ(opened, original) << v.name;
        }
        platform::CloseAllFiles();
        // Not open yet: the file itself, shown as the list says.
        opened = F_ApiOpen(Path("sample.fm"), Params(v), &returned);
        ASSERT_NE(opened, 0u) << v.name;
        EXPECT_EQ(F_ApiGetString(opened, opened, PropName), v.untitledCopy ? "" : Path("sample.fm")) << v.name;
        EXPECT_EQ(F_ApiGetInt(opened, opened, DocIsOnScreen), v.makeVisible) << v.name;
        platform::CloseAllFiles();
    }
}

TEST_F(FilesContractTest, NoVariantOpensAMissingOrDamagedFile) {
    testsupport::WriteFile(Path("Broken.fm"), "<document version=\"1\"><flow");
    for (const OpenVariant& v : Variants) {
        for (const char* name : {"Missing.fm", "Broken.fm"}) {
            F_ApiClearErrno();
            EXPECT_EQ(F_ApiOpen(Path(name), Params(v), nullptr), 0u) << v.name << " " << name;
            EXPECT_NE(F_ApiErrno(), 0) << v.name << " " << name;
        }
    }
    EXPECT_EQ(F_ApiGetId(0, 0, SessFirstOpenDoc), 0u);
}

TEST_F(FilesContractTest, AHiddenSettingsCopySavedOverTheLocalCopyBecomesIt) {
    ObjectId master = F_ApiOpen(Path("sample.fm"), Params(Variants[3]), nullptr);
    ASSERT_EQ(master, 0u);  // not there yet
    OpenFixture();
    platform::CloseAllFiles();
    master = F_ApiOpen(Path("sample.fm"), Params(Variants[3]), nullptr);
    ASSERT_NE(master, 0u);
    F_ApiSetInt(master, master, DocIsOnScreen, 0);
    ObjectId local = SaveAs(master, Path("LocalCopy.fm"));
    ASSERT_EQ(local, master);
    EXPECT_EQ(F_ApiGetString(local, local, PropName), Path("LocalCopy.fm"));
    EXPECT_EQ(F_ApiGetInt(local, local, DocIsOnScreen), 0);
    EXPECT_NE(testsupport::ReadFile(Path("LocalCopy.fm")).find(R"(<element tag="Chapter" id="1">)"), std::string::npos);
    // Saving in place now writes the local copy, not the master.
    std::string masterOnDisk = testsupport::ReadFile(Path("sample.fm"));
    ASSERT_EQ(F_ApiDelete(local, El(local, 27)), 0);
    ASSERT_NE(F_ApiSimpleSave(local, "", 0), 0u);
    EXPECT_EQ(testsupport::ReadFile(Path("sample.fm")), masterOnDisk);
    EXPECT_EQ(testsupport::ReadFile(Path("LocalCopy.fm")).find("id=\"27\""), std::string::npos);
}

TEST_F(FilesContractTest, SavingOverAFileOpenAsAnotherDocumentFails) {
    ObjectId doc = OpenFixture();
    ASSERT_NE(SaveAs(doc, Path("Second.fm")), 0u);
    ObjectId other = F_ApiOpen(Path("sample.fm"), Params(Variants[2]), nullptr);
    ASSERT_NE(other, 0u);
    ASSERT_NE(other, doc);
    F_ApiClearErrno();
    EXPECT_EQ(SaveAs(other, Path("Second.fm")), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrSaveFailed);
    EXPECT_EQ(F_ApiGetString(other, other, PropName), Path("sample.fm"));
}

}  // namespace
