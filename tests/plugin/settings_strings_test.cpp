// The string and string-list helpers that the whole plug-in shares.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_strings.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct CompareCase {
    const char* a;
    const char* b;
    int equal;
    int equalNoCase;
};

class Comparisons : public ::testing::TestWithParam<CompareCase> {};

TEST_P(Comparisons, ExactOrIgnoringCase) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(StrEqual(c.a, c.b), c.equal);
    EXPECT_EQ(StrDiffers(c.a, c.b), 1 - c.equal);
    EXPECT_EQ(StrEqualNoCase(c.a, c.b), c.equalNoCase);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Comparisons,
                         ::testing::Values(CompareCase{"Main", "Main", 1, 1}, CompareCase{"Main", "mAIN", 0, 1},
                                           CompareCase{"<None>", "<none>", 0, 1}, CompareCase{"", "", 1, 1},
                                           CompareCase{"a", "ab", 0, 0}, CompareCase{"", "x", 0, 0},
                                           CompareCase{"true", "tru e", 0, 0}));

struct EmptyOrErrorCase {
    const char* text;
    int expected;
};

class EmptyOrError : public ::testing::TestWithParam<EmptyOrErrorCase> {};

TEST_P(EmptyOrError, RecognisesOnlyEmptyAndTheExactSentinel) {
    EXPECT_EQ(IsEmptyOrError(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, EmptyOrError,
                         ::testing::Values(EmptyOrErrorCase{"", 1}, EmptyOrErrorCase{"ThisIsAnERROR", 1},
                                           EmptyOrErrorCase{"thisisanerror", 0}, EmptyOrErrorCase{"ThisIsAnERROR ", 0},
                                           EmptyOrErrorCase{" ", 0}, EmptyOrErrorCase{"value", 0}));

TEST(StringList, PrependAndAppendCopyTheString) {
    StringList list;
    std::string text = "b";
    AppendString(&list, text);
    PrependString(&list, "a");
    AppendString(&list, "c");
    text = "changed";
    EXPECT_THAT(list.items, ElementsAre("a", "b", "c"));

    StringList empty;
    PrependString(&empty, "only");
    EXPECT_THAT(empty.items, ElementsAre("only"));
}

struct RemoveCase {
    std::vector<std::string> list;
    const char* removed;
    std::vector<std::string> expected;
};

class Remove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(Remove, DropsEveryEqualEntryKeepingTheOrder) {
    StringList list{GetParam().list};
    RemoveString(&list, GetParam().removed);
    EXPECT_EQ(list.items, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, Remove,
                         ::testing::Values(RemoveCase{{"x", "a", "x", "b", "x"}, "x", {"a", "b"}},
                                           RemoveCase{{"X", "a", "x"}, "x", {"X", "a"}},
                                           RemoveCase{{"a", "b"}, "c", {"a", "b"}},
                                           RemoveCase{{"x", "x"}, "x", {}}, RemoveCase{{}, "x", {}}));

struct FindCase {
    const char* text;
    int caseSensitive;
    int expected;
};

class FindInList : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindInList, GivesTheFirstEqualEntry) {
    const StringList list{{"Alpha", "BETA", "beta", ""}};
    EXPECT_EQ(FindStringInList(list, GetParam().text, GetParam().caseSensitive), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, FindInList,
                         ::testing::Values(FindCase{"beta", 1, 2}, FindCase{"beta", 0, 1}, FindCase{"alpha", 1, -1},
                                           FindCase{"alpha", 0, 0}, FindCase{"BETA", 1, 1}, FindCase{"", 1, 3},
                                           FindCase{"gamma", 0, -1}));

TEST(StringList, FindInAnEmptyListIsAbsent) { EXPECT_EQ(FindStringInList(StringList{}, "", 0), -1); }

struct ShortenCase {
    const char* text;
    int n;
    int fromStart;
    const char* expected;
};

class Shorten : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(Shorten, KeepsNCharactersBesideTheDots) {
    std::string text = GetParam().text;
    ShortenWithEllipsis(&text, GetParam().n, GetParam().fromStart);
    EXPECT_EQ(text, GetParam().expected);
}

// The path is 20 characters long, so either way 13 remain; "ä" is one
// character of two bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, Shorten,
    ::testing::Values(ShortenCase{"/srv/team/kelm/ab.fm", 10, 1, "...kelm/ab.fm"},
                      ShortenCase{"/srv/team/kelm/ab.fm", 10, 0, "/srv/team/..."},
                      ShortenCase{"0123456789", 10, 1, "0123456789"}, ShortenCase{"0123456789", 10, 0, "0123456789"},
                      ShortenCase{"abc", 10, 0, "abc"}, ShortenCase{"", 0, 1, ""}, ShortenCase{"abc", 0, 0, "..."},
                      ShortenCase{"ääääääbbbb", 5, 0, "äääää..."}, ShortenCase{"bbbbbbäääää", 5, 1, "...äääää"}));

struct DropCase {
    const char* text;
    int n;
    const char* expected;
};

class DropLeading : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropLeading, RemovesTheFirstNCharactersWhenThereAreThatMany) {
    std::string text = GetParam().text;
    DropLeadingChars(&text, GetParam().n);
    EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, DropLeading,
                         ::testing::Values(DropCase{"---rest", 3, "rest"}, DropCase{"ab", 2, ""},
                                           DropCase{"a", 2, "a"}, DropCase{"abc", 0, "abc"},
                                           DropCase{"äbc", 1, "bc"}, DropCase{"abc", -1, "abc"}));

TEST(StringList, ResetGivesNEmptyEntriesWhateverTheFlag) {
    for (int freeFirst : {0, 1}) {
        StringList list{{"old", "older"}};
        ResetStringList(&list, 3, freeFirst);
        EXPECT_THAT(list.items, ElementsAre("", "", "")) << freeFirst;
        ResetStringList(&list, 0, freeFirst);
        EXPECT_THAT(list.items, IsEmpty()) << freeFirst;
    }
}

TEST(StringList, FreeingEmptiesStringAndList) {
    std::string text = "text";
    FreeString(&text);
    EXPECT_EQ(text, "");
    StringList list{{"a", "b"}};
    FreeStringList(&list);
    EXPECT_THAT(list.items, IsEmpty());
}

}  // namespace
