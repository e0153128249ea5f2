#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/cli/command_line.h"
#include "platform/base/sanitizer_build.h"

// The session's documents are left to the operating system, which takes the
// memory back at once: freeing them object by object costs a large part of a
// whole run. A sanitizer build tears everything down, so that LeakSanitizer
// still sees whether anything was lost.
int main(int argc, char** argv) {
    const int status = kelm::RunCommandLine(argc, argv);
    if constexpr (platform::AddressSanitizerBuild) {
        return status;
    } else {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
}
