// A row of a table of cases that names its test: parameterized tests are
// named after it (CaseName) and it shows as its name in messages.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace testsupport {

struct NamedCase {
    const char* name;
};

template <typename Case>
requires std::derived_from<Case, NamedCase> std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace testsupport
