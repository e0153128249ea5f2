// The text that separates the arguments of an inter-client call; set from
// the local preferences at start-up.
#pragma once

#include <string>

extern std::string CallArgumentDelimiter;
void ResetCallDelimiter();
