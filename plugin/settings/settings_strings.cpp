/*
 * Compares, cuts and collects strings for the rest of the plug-in, reporting yes or no as 1 or 0.
 * The cutting functions count UTF-8 characters and convert to byte offsets just before they cut.
 */
#include "plugin/settings/settings_strings.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

const char* const ThisIsAnERROR = "ThisIsAnERROR";

namespace {

const char* const Ellipsis = "...";

// The cast to unsigned char comes first because std::tolower is undefined for negative values,
// which bytes above 0x7F can be in a plain char.
unsigned char LowerCase(char c) {
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

// Continuation bytes have the form 10xxxxxx; "é" is C3 A9, and only A9 matches.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Strings are UTF-8 and lengths count characters, so a cut never splits one.
std::size_t CharacterCount(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The byte offset where character `n` starts (the size when there are fewer).
std::size_t ByteOffsetOfCharacter(const std::string& s, std::size_t n) {
    // In "aéb" character 2 is the "b" at byte offset 3, since "é" takes two bytes.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsContinuationByte(s[i])) {
            if (seen == n) {
                return i;
            }
            ++seen;
        }
    }
    return s.size();
}

}  // namespace

// Swapping with a temporary gives up the buffer as well, which clear() need not do.
void FreeString(std::string* holder) { std::string().swap(*holder); }

void FreeStringList(StringList* list) { std::vector<std::string>().swap(list->items); }

int StrEqual(const std::string& a, const std::string& b) { return a == b ? 1 : 0; }

// Only ASCII letters fold: names and words of the settings are compared so.
int StrEqualNoCase(const std::string& a, const std::string& b) {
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

int StrDiffers(const std::string& a, const std::string& b) { return a != b ? 1 : 0; }

int IsEmptyOrError(const std::string& s) { return s.empty() || s == ThisIsAnERROR ? 1 : 0; }

void PrependString(StringList* list, const std::string& s) { list->items.insert(list->items.begin(), s); }

void AppendString(StringList* list, const std::string& s) { list->items.push_back(s); }

void RemoveString(StringList* list, const std::string& s) { std::erase(list->items, s); }

int FindStringInList(const StringList& list, const std::string& s, int caseSensitive) {
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const int equal = caseSensitive == 1 ? StrEqual(list.items[i], s) : StrEqualNoCase(list.items[i], s);
        if (equal == 1) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// With n 3, "abcdef" becomes "abc..." or "...def". The dots come on top of n, so "abcd" grows to
// "abc...". A negative n changes nothing.
void ShortenWithEllipsis(std::string* holder, int n, int fromStart) {
    if (n < 0) {
        return;
    }
    const std::size_t keep = static_cast<std::size_t>(n);
    const std::size_t length = CharacterCount(*holder);
    if (length <= keep) {
        return;
    }
    if (fromStart == 1) {
        *holder = Ellipsis + holder->substr(ByteOffsetOfCharacter(*holder, length - keep));
    } else {
        *holder = holder->substr(0, ByteOffsetOfCharacter(*holder, keep)) + Ellipsis;
    }
}

// The list owns its entries, so the old ones are released either way and
// freeFirst changes nothing.
void ResetStringList(StringList* list, int n, int /*freeFirst*/) {
    // A negative n counts as 0 and leaves the list empty.
    list->items.assign(static_cast<std::size_t>(std::max(n, 0)), std::string());
}

// A string of exactly n characters becomes empty, while a shorter one stays whole.
void DropLeadingChars(std::string* holder, int n) {
    if (n <= 0 || CharacterCount(*holder) < static_cast<std::size_t>(n)) {
        return;
    }
    holder->erase(0, ByteOffsetOfCharacter(*holder, static_cast<std::size_t>(n)));
}
