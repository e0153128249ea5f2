// Small helpers shared by the host's document tests and the plug-in's
// in-process tests: a scratch folder, documents written or copied into it and
// opened, a fresh host session, and short ways to reach elements.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "tests/support/files.h"

namespace testsupport {

// Text property values to set over a range.
inline PropVal IntProp(int code, int value) {
    PropVal v;
    v.code = code;
    v.intValue = value;
    return v;
}

inline PropVal ColorProp(ObjectId doc, const std::string& name) {
    PropVal v;
    v.code = TextColor;
    v.type = PropTypeId;
    v.idValue = F_ApiGetNamedObject(doc, KindColor, name);
    return v;
}

// The root element of the document's main flow; 0 when that flow has no structure.
inline ObjectId MainFlowRoot(ObjectId doc) {
    return F_ApiGetId(doc, F_ApiGetId(doc, doc, DocMainFlow), FlowRootElement);
}

// The children of that root in order: the lines of a report.
inline std::vector<ObjectId> MainFlowRootChildren(ObjectId doc) {
    std::vector<ObjectId> children;
    for (ObjectId child = F_ApiGetId(doc, MainFlowRoot(doc), ElemFirstChild); child != 0;
         child = F_ApiGetId(doc, child, ElemNextSibling)) {
        children.push_back(child);
    }
    return children;
}

// A fresh folder per test; every open file is closed at the end.
class DocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = MakeScratchFolder("kelm_doc_");
        ASSERT_FALSE(folder_.empty()) << "cannot make a scratch folder";
        F_ApiClearErrno();
    }
    void TearDown() override {
        platform::CloseAllFiles();
        RemoveScratchFolder(folder_);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // Opens a file of the folder; a file that does not open fails the test.
    ObjectId OpenInFolder(const std::string& name) const {
        std::string error;
        const ObjectId file = platform::OpenFile(Path(name), &error);
        EXPECT_NE(file, 0u) << error;
        return file;
    }
    // Writes the text into the folder as `name` and opens it.
    ObjectId OpenText(const std::string& name, const std::string& content) const {
        WriteFile(Path(name), content);
        return OpenInFolder(name);
    }
    // Copies a fixture into the folder and opens it.
    ObjectId OpenFixture(const std::string& name = "sample.fm") {
        std::filesystem::copy_file(std::string(KELM_FIXTURES_DIR) + "/" + name, Path(name),
                                   std::filesystem::copy_options::overwrite_existing);
        return OpenInFolder(name);
    }
    ObjectId El(ObjectId doc, int uniqueId) const { return platform::FindElementByUniqueId(doc, uniqueId); }
    std::string Tag(ObjectId doc, ObjectId element) const {
        return F_ApiGetString(doc, F_ApiGetId(doc, element, ElemDefinition), PropName);
    }
    std::filesystem::path folder_;
};

// The folder in a host session of its own: what an earlier test left in the
// session (alerts, queued answers, dialogs, a loaded plug-in) is gone before
// the test starts and after it ends.
class SessionTest : public DocumentTest {
  protected:
    void SetUp() override {
        platform::ResetSession();
        DocumentTest::SetUp();
    }
    void TearDown() override {
        DocumentTest::TearDown();
        platform::ResetSession();
    }
};

}  // namespace testsupport
