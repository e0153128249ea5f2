// Calls from other clients of the host session: a text command word and its
// arguments, separated by the call delimiter, answered with one integer.
#pragma once

#include <string>
#include <vector>

#include "host/records.h"

// What a call answers besides the answers of FilterCheckElement (0 or 1),
// ValidateElement (a rule number or 0) and FilterFile (the filtered file's
// id, or 0 when the run was abandoned).
enum ClientCallResult : int {
    CallDone = 1,
    CallUnknownCommand = 101,
    CallUnknownSchemeKind = 102,
    CallWrongArgumentCount = 103,
    CallFileNotOpen = 104,
    CallNotAnElement = 105,
    CallNoActiveScheme = 106,  // also: SetScheme could not load the scheme
    CallNoMainSettings = 107,
    CallNoStructure = 108,
    CallUnknownParameter = 109,
    CallBadFilterType = 110,
    CallFilterCancelled = 111,
    CallFilterRunFailed = 112,
    CallBookNotAllOpen = 113,
    CallOutputIsBookFolder = 114,
    CallNoOutputFolder = 115,
    CallColoringFailed = 116,
    CallColoringCancelled = 117,
};

// Whether a file argument may name an open book as well as a document.
enum class FileKinds : int {
    DocumentsOnly = 0,
    DocumentsAndBooks = 1,
};

// The answer to one call; messages only where the call asks for them.
int HandleClientCall(const std::string& message);
// The message cut at every delimiter: an empty token between two delimiters
// in a row and before a leading one, none after a trailing one, none at all
// for an empty message. An empty delimiter cuts nothing.
std::vector<std::string> SplitMessage(const std::string& message, const std::string& delimiter);
// 1 when the text begins with t, T or 1.
int IsTrueWord(const std::string& text);
// The open document (or book) named by its id, its full path (either slash,
// any letter case) or its file name; 0 when none is open.
ObjectId FindOpenFile(const std::string& text, FileKinds kinds);
