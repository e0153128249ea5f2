// The files KELM ships, read from the source tree, and the preferences of
// the shipped settings file set to what a test needs.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace testsupport
