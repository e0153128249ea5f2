// The string and string-list helpers that every part of the plug-in shares.
// Strings handed out are the caller's; an absent string counts as "".
#pragma once

#include <string>

#include "host/records.h"

// What the settings readers hand back, as a fresh copy, for a missing value.
extern const char* const ThisIsAnERROR;

void FreeString(std::string* holder);
void FreeStringList(StringList* list);

int StrEqual(const std::string& a, const std::string& b);
int StrEqualNoCase(const std::string& a, const std::string& b);
int StrDiffers(const std::string& a, const std::string& b);
// 1 when s is "" or exactly the missing-value sentinel.
int IsEmptyOrError(const std::string& s);

void PrependString(StringList* list, const std::string& s);
void AppendString(StringList* list, const std::string& s);
// Removes every entry equal to s (case-sensitive), keeping the order.
void RemoveString(StringList* list, const std::string& s);
// Index of the first equal entry, -1 when absent.
int FindStringInList(const StringList& list, const std::string& s, int caseSensitive);
// Longer than n characters: "..." and the last n (fromStart 1), or the first
// n and "..." (fromStart 0).
void ShortenWithEllipsis(std::string* holder, int n, int fromStart);
// The list gets n empty entries for the caller to fill; freeFirst 1 drops
// the old entries first.
void ResetStringList(StringList* list, int n, int freeFirst);
// Removes the first n characters when the string has at least n.
void DropLeadingChars(std::string* holder, int n);
