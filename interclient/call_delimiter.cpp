#include "interclient/call_delimiter.h"

std::string CallArgumentDelimiter;
