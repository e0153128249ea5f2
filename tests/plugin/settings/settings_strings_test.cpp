// The string and string-list helpers that the whole plug-in shares.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/settings/settings_strings.h"
#include "tests/support/named_case.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct CompareCase : testsupport::NamedCase {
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
                         ::testing::Values(CompareCase{"SameText", "Main", "Main", 1, 1}, CompareCase{"OtherCase", "Main", "mAIN", 0, 1},
                                           CompareCase{"NoneInCapitals", "<None>", "<none>", 0, 1}, CompareCase{"BothEmpty", "", "", 1, 1},
                                           CompareCase{"OneLonger", "a", "ab", 0, 0}, CompareCase{"OneEmpty", "", "x", 0, 0},
                                           CompareCase{"InnerSpace", "true", "tru e", 0, 0}),
                         testsupport::CaseName());

struct EmptyOrErrorCase : testsupport::NamedCase {
    const char* text;
    int expected;
};

class EmptyOrError : public ::testing::TestWithParam<EmptyOrErrorCase> {};

TEST_P(EmptyOrError, RecognisesOnlyEmptyAndTheExactSentinel) {
    EXPECT_EQ(IsEmptyOrError(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, EmptyOrError,
                         ::testing::Values(EmptyOrErrorCase{"Empty", "", 1}, EmptyOrErrorCase{"Sentinel", "ThisIsAnERROR", 1},
                                           EmptyOrErrorCase{"SentinelInOtherCase", "thisisanerror", 0}, EmptyOrErrorCase{"SentinelWithASpace", "ThisIsAnERROR ", 0},
                                           EmptyOrErrorCase{"Space", " ", 0}, EmptyOrErrorCase{"Value", "value", 0}),
                         testsupport::CaseName());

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

struct RemoveCase : testsupport::NamedCase {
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
                         ::testing::Values(RemoveCase{"EveryCopy", {"x", "a", "x", "b", "x"}, "x", {"a", "b"}},
                                           RemoveCase{"CaseSensitive", {"X", "a", "x"}, "x", {"X", "a"}},
                                           RemoveCase{"Absent", {"a", "b"}, "c", {"a", "b"}},
                                           RemoveCase{"AllEntries", {"x", "x"}, "x", {}}, RemoveCase{"EmptyList", {}, "x", {}}),
                         testsupport::CaseName());

struct FindCase : testsupport::NamedCase {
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
                         ::testing::Values(FindCase{"ExactLowerCase", "beta", 1, 2}, FindCase{"IgnoringCaseFindsTheFirst", "beta", 0, 1}, FindCase{"ExactMissesOtherCase", "alpha", 1, -1},
                                           FindCase{"IgnoringCaseFindsOtherCase", "alpha", 0, 0}, FindCase{"ExactCapitals", "BETA", 1, 1}, FindCase{"EmptyEntry", "", 1, 3},
                                           FindCase{"Absent", "gamma", 0, -1}),
                         testsupport::CaseName());

TEST(StringList, FindInAnEmptyListIsAbsent) { EXPECT_EQ(FindStringInList(StringList{}, "", 0), -1); }

struct ShortenCase : testsupport::NamedCase {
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
    ::testing::Values(ShortenCase{"PathKeepingItsEnd", "/srv/team/kelm/ab.fm", 10, 1, "...kelm/ab.fm"},
                      ShortenCase{"PathKeepingItsStart", "/srv/team/kelm/ab.fm", 10, 0, "/srv/team/..."},
                      ShortenCase{"ExactlyNFromTheEnd", "0123456789", 10, 1, "0123456789"}, ShortenCase{"ExactlyNFromTheStart", "0123456789", 10, 0, "0123456789"},
                      ShortenCase{"Shorter", "abc", 10, 0, "abc"}, ShortenCase{"EmptyToZero", "", 0, 1, ""}, ShortenCase{"ToZero", "abc", 0, 0, "..."},
                      ShortenCase{"TwoByteCharactersAtTheStart", "ääääääbbbb", 5, 0, "äääää..."}, ShortenCase{"TwoByteCharactersAtTheEnd", "bbbbbbäääää", 5, 1, "...äääää"}),
                         testsupport::CaseName());

struct DropCase : testsupport::NamedCase {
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
                         ::testing::Values(DropCase{"Prefix", "---rest", 3, "rest"}, DropCase{"Everything", "ab", 2, ""},
                                           DropCase{"TooFew", "a", 2, "a"}, DropCase{"None", "abc", 0, "abc"},
                                           DropCase{"TwoByteCharacter", "äbc", 1, "bc"}, DropCase{"Negative", "abc", -1, "abc"}),
                         testsupport::CaseName());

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
