// The small lists of the document's records: items kept in order through
// growth, insertion, erasure and truncation, for plain records (bytes) and
// for records that own memory (strings, which the sanitizer builds check
// are each freed once).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/model/document_model.h"
#include "tests/support/named_case.h"

namespace {

using platform::model::CompactString;
using platform::model::CompactVector;
using platform::model::SmallList;
using testsupport::CaseName;
using testsupport::NamedCase;

template <class T>
std::vector<T> Items(const CompactVector<T>& list) {
    return std::vector<T>(list.begin(), list.end());
}

TEST(CompactVectorTest, AnEmptyListHoldsNothing) {
    CompactVector<int> list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
    list.truncate(3);
    list.erase(list.begin(), list.end());
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST(CompactVectorTest, OwningItemsKeepTheirOrderThroughGrowthAndErasure) {
    CompactVector<std::string> list;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        // Longer than a string keeps inline, so that each owns memory.
        std::string item = "an item longer than the inline buffer " + std::to_string(i);
        expected.push_back(item);
        list.push_back(std::move(item));
    }
    EXPECT_EQ(Items(list), expected);
    list.erase(list.begin() + 5, list.begin() + 15);
    expected.erase(expected.begin() + 5, expected.begin() + 15);
    EXPECT_EQ(Items(list), expected);
    list.truncate(12);
    expected.resize(12);
    EXPECT_EQ(Items(list), expected);
    EXPECT_EQ(list.back(), expected.back());
}

TEST(CompactVectorTest, AssigningAVectorReplacesTheItems) {
    CompactVector<std::string> list;
    list.push_back("old item that owns its memory, since it is long");
    list = std::vector<std::string>{"first new item, long enough to own memory", "second"};
    EXPECT_EQ(Items(list), (std::vector<std::string>{"first new item, long enough to own memory", "second"}));
    list = std::vector<std::string>{};
    EXPECT_TRUE(list.empty());
}

// An item of the list itself, inserted while the list grows to take it.
TEST(CompactVectorTest, AnItemOfTheListCanBeInsertedIntoIt) {
    CompactVector<int> list;
    list.push_back(7);
    for (int i = 0; i < 20; ++i) list.insert(list.begin(), list.back());
    EXPECT_EQ(Items(list), std::vector<int>(21, 7));
}

TEST(CompactVectorTest, AMovedListTakesTheItemsAndLeavesNone) {
    CompactVector<std::string> from;
    from.push_back("an item long enough to own its memory, moved along");
    CompactVector<std::string> to(std::move(from));
    EXPECT_TRUE(from.empty());
    EXPECT_EQ(Items(to), (std::vector<std::string>{"an item long enough to own its memory, moved along"}));
    CompactVector<std::string> other;
    other.push_back("replaced, and freed once");
    other = std::move(to);
    EXPECT_TRUE(to.empty());
    EXPECT_EQ(other.size(), 1u);
}

struct Insertion : NamedCase {
    std::size_t at;
    const char* bytes;
    const char* expected;
};

class CompactVectorInsertTest : public ::testing::TestWithParam<Insertion> {};

// Inserted into "abcdef": at the front, inside, at the end, nothing at all,
// and more than the list holds, which makes it grow.
TEST_P(CompactVectorInsertTest, BytesGoWhereTheyAreInserted) {
    const Insertion& insertion = GetParam();
    CompactVector<char> list;
    const std::string start = "abcdef", bytes = insertion.bytes;
    list.insert(list.end(), start.data(), start.size());
    list.insert(list.begin() + insertion.at, bytes.data(), bytes.size());
    EXPECT_EQ(std::string(list.begin(), list.end()), insertion.expected);
}

INSTANTIATE_TEST_SUITE_P(Places, CompactVectorInsertTest,
                         ::testing::Values(Insertion{{"AtTheFront"}, 0, "XY", "XYabcdef"},
                                           Insertion{{"Inside"}, 3, "XY", "abcXYdef"},
                                           Insertion{{"AtTheEnd"}, 6, "XY", "abcdefXY"},
                                           Insertion{{"Nothing"}, 2, "", "abcdef"},
                                           Insertion{{"MoreThanItHolds"}, 1, "0123456789", "a0123456789bcdef"}),
                         CaseName());

// Anchors as a paragraph keeps them: each inserted where its offset sorts,
// the first in the list's own bytes and the rest in a block apart; then cut
// back, emptied and moved.
struct Place {
    int offset;
    std::uint32_t object;
    bool operator==(const Place&) const = default;
};

std::vector<Place> Items(const SmallList<Place>& list) { return std::vector<Place>(list.begin(), list.end()); }

struct SmallListCase : NamedCase {
    std::vector<int> offsets;  // inserted one after another, each where it sorts
    std::size_t kept;          // then cut back to this many
};

class SmallListTest : public ::testing::TestWithParam<SmallListCase> {};

TEST_P(SmallListTest, KeepsItsItemsInOrderThroughInsertionCutsAndMoves) {
    const SmallListCase& c = GetParam();
    SmallList<Place> list;
    std::vector<Place> expected;
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
        const Place place{c.offsets[i], static_cast<std::uint32_t>(100 + i)};
        auto sortsAfter = [&place](const Place& held) { return held.offset <= place.offset; };
        list.insert(std::partition_point(list.begin(), list.end(), sortsAfter), place);
        expected.insert(std::partition_point(expected.begin(), expected.end(), sortsAfter), place);
        ASSERT_EQ(Items(list), expected) << "after inserting offset " << place.offset;
    }
    list.truncate(c.kept);
    expected.resize(std::min(c.kept, expected.size()));
    EXPECT_EQ(Items(list), expected);
    EXPECT_EQ(list.empty(), expected.empty());
    list.push_back(Place{1000, 7});
    expected.push_back(Place{1000, 7});
    SmallList<Place> moved(std::move(list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Items(moved), expected);
    SmallList<Place> other;
    other.push_back(Place{1, 1});
    other.push_back(Place{2, 2});  // a block apart, freed once when replaced
    other = std::move(moved);
    EXPECT_EQ(Items(other), expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, SmallListTest,
                         ::testing::Values(SmallListCase{{"Nothing"}, {}, 0},
                                           SmallListCase{{"OneItemInItsOwnBytes"}, {5}, 1},
                                           SmallListCase{{"ASecondBeforeTheFirst"}, {5, 2}, 2},
                                           SmallListCase{{"ASecondAfterTheFirst"}, {2, 5}, 2},
                                           SmallListCase{{"ManyInAnyOrderCutToOne"}, {9, 1, 5, 3, 7, 2, 8, 4, 6, 0}, 1},
                                           SmallListCase{{"ManyCutToNone"}, {3, 1, 2, 5, 4}, 0},
                                           SmallListCase{{"EqualOffsetsKeepTheirOrder"}, {4, 4, 4}, 3}),
                         CaseName());

TEST(CompactStringTest, ReadsAsTheTextLastGiven) {
    CompactString text;
    EXPECT_TRUE(text.empty());
    text = "openObjectId /some/folder/a document.fm:5 24";
    EXPECT_EQ(std::string(text), "openObjectId /some/folder/a document.fm:5 24");
    text = "short";
    EXPECT_EQ(text.Text(), "short");
    text = "";
    EXPECT_TRUE(text.empty());
}

// Given a view of its own text (a part of it), it takes that part.
TEST(CompactStringTest, TakesAPartOfItsOwnText) {
    CompactString text;
    text = "openlink /a folder/a document.fm:firstpage";
    text = std::string_view(text.Text()).substr(9, 20);
    EXPECT_EQ(text.Text(), "/a folder/a document");
}

// Texts that begin alike share their beginning, up to and with the last
// space; each still reads as it was given, whatever its spaces.
TEST(CompactStringTest, TextsThatBeginAlikeEachReadAsGiven) {
    const std::vector<std::string> given = {
        "openObjectId /a folder/doc.fm:5 17", "openObjectId /a folder/doc.fm:5 18", "openObjectId /a folder/doc.fm:5 ",
        " ", "  ", "no-space-at-all", " leading", "openObjectId /a folder/doc.fm:5 17 more", std::string("nul\0 byte", 9),
        // the rest in the record's own eight bytes, and one byte more, apart
        "openObjectId /a folder/doc.fm:5 12345678", "openObjectId /a folder/doc.fm:5 123456789"};
    std::vector<CompactString> texts(given.size());
    for (std::size_t i = 0; i < given.size(); ++i) texts[i] = given[i];
    for (std::size_t i = 0; i < given.size(); ++i) EXPECT_EQ(texts[i].Text(), given[i]) << "text " << i;
}

// Beginnings are kept for the session up to a limit; texts with more
// beginnings than that keep their whole bytes and still read as given.
TEST(CompactStringTest, TextsBeyondTheKeptBeginningsReadAsGiven) {
    std::vector<CompactString> texts(10000);
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = "beginning" + std::to_string(i) + " end";
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(texts[i].Text(), "beginning" + std::to_string(i) + " end") << "text " << i;
}

}  // namespace
