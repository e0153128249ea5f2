/*
 * Holds the shared delimiter; while it is empty, client calls use DefaultDelimiter.
 */
#include "plugin/interclient/call_delimiter.h"

std::string CallArgumentDelimiter;

void ResetCallDelimiter() { CallArgumentDelimiter.clear(); }
