// The files KELM ships, read from the source tree, and the preferences of
// the shipped settings file set to what a test needs.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A file of the source tree by its path below the top folder.
inline std::string ReadSourceFile(const std::string& name) {
    std::ifstream in(std::string(KELM_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << "cannot read " << name;
    return text.str();
}

// Sets the value of a preference in the text of a settings file.
inline void SetPreference(std::string* settings, const std::string& key, const std::string& value) {
    const std::string start = "<attribute name=\"" + key + "\"><value>";
    const std::size_t at = settings->find(start);
    ASSERT_NE(at, std::string::npos) << key;
    const std::size_t from = at + start.size();
    settings->replace(from, settings->find("</value>", from) - from, value);
}

// The shipped settings file as a team member has it: the team's master and
// the preferences given, each a key and its value.
inline std::string TeamSettings(const std::string& masterPath,
                                const std::vector<std::pair<std::string, std::string>>& preferences) {
    std::string settings = ReadSourceFile("examples/install/CV_Settings_TEMPKELM.fm");
    SetPreference(&settings, "MainSettingsDocPath", masterPath);
    for (const auto& [key, value] : preferences) SetPreference(&settings, key, value);
    return settings;
}

}  // namespace testsupport
