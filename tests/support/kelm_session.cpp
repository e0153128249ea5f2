#include "tests/support/kelm_session.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "platform/control/session_control.h"

namespace testsupport {

const char* const SmallDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document>
  <catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Para" text="paragraph"/>
  </catalog>
  <flow name="A" main="1">
    <element tag="Chapter">
      <element tag="Para">First paragraph.</element>
      <element tag="Para">Second paragraph.</element>
    </element>
  </flow>
</document>
)";

// The local settings file; %MASTER% is replaced by the master path.
const char* const LocalSettingsDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document>
  <catalog>
    <element-def tag="CV_Settings">
      <attribute name="Version1"/>
      <attribute name="Version2"/>
    </element-def>
    <element-def tag="SettingsGroupE">
      <attribute name="MainSettingsDocPath"/>
    </element-def>
  </catalog>
  <flow name="A" main="1">
    <element tag="CV_Settings">
      <attribute name="Version1"><value>1</value></attribute>
      <attribute name="Version2"><value>1</value></attribute>
      <element tag="SettingsGroupE">
        <attribute name="MainSettingsDocPath"><value>%MASTER%</value></attribute>
      </element>
    </element>
  </flow>
</document>
)";

// A main settings document with one empty category.
const char* const MainSettingsDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document>
  <catalog>
    <element-def tag="ZOL_MainSettings"/>
    <element-def tag="SchemeCategories"/>
    <element-def tag="SchemeCategory"><attribute name="Name"/></element-def>
    <element-def tag="FilterSchemes"/>
    <element-def tag="ColoringSchemes"/>
    <element-def tag="ValidationSchemes"/>
    <element-def tag="ColorList"><attribute name="Names"/></element-def>
    <element-def tag="AttributeList"/>
  </catalog>
  <flow name="A" main="1">
    <element tag="ZOL_MainSettings">
      <element tag="SchemeCategories">
        <element tag="SchemeCategory">
          <attribute name="Name"><value>Main</value></attribute>
          <element tag="FilterSchemes"/>
          <element tag="ColoringSchemes"/>
          <element tag="ValidationSchemes"/>
        </element>
      </element>
      <element tag="ColorList">
        <attribute name="Names"><value>Red</value><value>Blue</value></attribute>
      </element>
      <element tag="AttributeList"/>
    </element>
  </flow>
</document>
)";

namespace {

const char* const PluginPath = KELM_BIN_DIR "/libkelm.so";

// A callback of the plug-in the session has loaded.
template <typename Fn>
Fn PluginCallback(const char* name) {
    void* handle = dlopen(PluginPath, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        ADD_FAILURE() << "the plug-in is not loaded";
        return nullptr;
    }
    Fn callback = reinterpret_cast<Fn>(dlsym(handle, name));
    dlclose(handle);  // drops only the reference taken here
    if (callback == nullptr) ADD_FAILURE() << "the plug-in does not export " << name;
    return callback;
}

}  // namespace

void KelmSession::SetUp() {
    platform::ResetSession();
    settingsDir_ = MakeScratchFolder("kelm-e2e-").string();
    ASSERT_FALSE(settingsDir_.empty()) << "cannot make a temporary folder";
    platform::SetSettingsDir(settingsDir_);
    std::string error;
    ASSERT_TRUE(platform::LoadPlugin(PluginPath, &error)) << error;
}

void KelmSession::TearDown() {
    platform::ResetSession();
    RemoveScratchFolder(settingsDir_);
}

std::string KelmSession::CorvaneFolder() const {
    const std::string folder = (std::filesystem::path(settingsDir_) / "Corvane").string();
    std::filesystem::create_directories(folder);
    return folder;
}

void KelmSession::WriteSettingsFile(const std::string& name, const std::string& content) const {
    WriteFile((std::filesystem::path(CorvaneFolder()) / name).string(), content);
}

std::vector<std::string> KelmSession::TranscriptSince(std::size_t from) {
    const std::vector<std::string>& all = platform::Transcript();
    if (from >= all.size()) return {};
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
}

void KelmSession::WriteSettingsWithLocalCopyOnly() const {
    std::string settings = LocalSettingsDocument;
    const std::string marker = "%MASTER%";
    settings.replace(settings.find(marker), marker.size(), settingsDir_ + "/unreachable/KELM_MainSettings.fm");
    WriteSettingsFile("CV_Settings.fm", settings);
    WriteSettingsFile("KELM_MainSettings_LocalCopy.fm", MainSettingsDocument);
}

void KelmSession::StartWithLocalCopy() const {
    WriteSettingsWithLocalCopyOnly();
    platform::QueueAlertAnswer(true);
    platform::QueueAlertAnswer(true);
    platform::InitializePlugin();
    ASSERT_TRUE(platform::MenuLabel("zol_KELMMenu").has_value()) << "the start-up built no menus";
    ASSERT_THAT(platform::TakeInteractionErrors(), ::testing::IsEmpty());
}

void CallCommand(int command) {
    if (auto callback = PluginCallback<void (*)(int)>("F_ApiCommand")) callback(command);
}

void CallNotify(int notification, ObjectId doc, const char* text, int number) {
    if (auto callback = PluginCallback<void (*)(int, ObjectId, const char*, int)>("F_ApiNotify"))
        callback(notification, doc, text, number);
}

void CallDialogEvent(int dialogNumber, int itemNumber, int modifiers) {
    if (auto callback = PluginCallback<void (*)(int, int, int)>("F_ApiDialogEvent"))
        callback(dialogNumber, itemNumber, modifiers);
}

}  // namespace testsupport
