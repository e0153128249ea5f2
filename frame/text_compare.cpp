#include "frame/text_compare.h"

#include <cctype>

namespace {

unsigned char LowerCase(char c) {
    // std::tolower is undefined for negative values other than EOF, which a signed char above 127
    // would give, hence the inner cast.
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

int SameTextIgnoringCase(const std::string& a, const std::string& b) {
    // Equal lengths also keep b[i] within range in the loop.
    if (a.size() != b.size()) {
        return 0;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerCase(a[i]) != LowerCase(b[i])) {
            return 0;
        }
    }
    return 1;
}
