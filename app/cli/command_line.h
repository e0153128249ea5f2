// The command line of `kelm`: run a session script, render a document, or
// drive a session by hand.
#pragma once

namespace kelm {

// Returns the exit status (see ExitStatus in app/script/runner.h).
int RunCommandLine(int argc, char** argv);

}  // namespace kelm
