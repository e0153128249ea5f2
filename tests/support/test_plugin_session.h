// A host session with the small test plug-in loaded, reset before and after.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "tests/fixtures/test_plugin.h"

namespace testsupport {

inline std::string TestModulePath(const std::string& name) { return std::string(KELM_BIN_DIR) + "/lib" + name + ".so"; }

inline platform::DialogAction Action(const std::string& words, const std::string& dialogName = "") {
    std::string error;
    std::optional<platform::DialogAction> action = platform::ParseDialogAction(words, &error);
    EXPECT_TRUE(action) << error;
    platform::DialogAction result = action.value_or(platform::DialogAction{});
    result.dialogName = dialogName;
    return result;
}

inline void QueueActions(std::initializer_list<const char*> words) {
    for (const char* action : words) platform::QueueDialogAction(Action(action));
}

class TestPluginSession : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetSession();
        std::string error;
        const std::string path = TestModulePath("kelm_test_plugin");
        ASSERT_TRUE(platform::LoadPlugin(path, &error)) << error;
        // A second reference, only to find the hooks; dropped at once so that
        // a session reset really unloads the plug-in.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr);
        auto find = reinterpret_cast<TestPluginHooks* (*)()>(dlsym(handle, "TestPluginHooksOf"));
        ASSERT_NE(find, nullptr);
        hooks = find();
        dlclose(handle);
        F_ApiClearErrno();
    }

    void TearDown() override { platform::ResetSession(); }

    // Opens a resource of the test plug-in, failing the test when it cannot.
    ObjectId Open(const std::string& name) {
        const ObjectId dialog = F_ApiOpenResource(KindDialogResource, name);
        EXPECT_NE(dialog, 0u) << name;
        return dialog;
    }

    static ObjectId ItemOf(ObjectId dialog, int item) { return F_ApiDialogItemId(dialog, item); }
    static std::string Text(ObjectId dialog, int item) { return F_ApiGetString(0, ItemOf(dialog, item), ItemText); }
    static int State(ObjectId dialog, int item) { return F_ApiGetInt(0, ItemOf(dialog, item), ItemState); }

    bool TranscriptHas(const std::string& line) const {
        for (const std::string& entry : platform::Transcript())
            if (entry == line) return true;
        return false;
    }

    TestPluginHooks* hooks = nullptr;
};

}  // namespace testsupport
