// Small helpers shared by the host's document tests: a scratch folder, the
// fixtures copied into it, and short ways to reach elements.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/api.h"
#include "platform/document_control.h"

namespace testsupport {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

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

// A fresh folder per test; every open file is closed at the end.
class DocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kelm_doc_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        F_ApiClearErrno();
    }
    void TearDown() override {
        platform::CloseAllFiles();
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder_);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // Copies a fixture into the folder and opens it.
    ObjectId OpenFixture(const std::string& name = "sample.fm") {
        std::filesystem::copy_file(std::string(KELM_FIXTURES_DIR) + "/" + name, Path(name),
                                   std::filesystem::copy_options::overwrite_existing);
        std::string error;
        ObjectId doc = platform::OpenFile(Path(name), &error);
        EXPECT_NE(doc, 0u) << error;
        return doc;
    }
    ObjectId El(ObjectId doc, int uniqueId) const { return platform::FindElementByUniqueId(doc, uniqueId); }
    std::string Tag(ObjectId doc, ObjectId element) const {
        return F_ApiGetString(doc, F_ApiGetId(doc, element, ElemDefinition), PropName);
    }
    std::filesystem::path folder_;
};

}  // namespace testsupport
