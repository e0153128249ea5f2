// Object ids: unique in a session whatever the kind and however many, never
// reused, their kind known also after their object is gone; and the unique
// ids of elements, which a file may give sparsely up to the largest int.
#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/base/object_ids.h"
#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

class ObjectIdsTest : public DocumentTest {};

// Every element of the main flow in document order.
std::vector<ObjectId> ElementsOf(ObjectId doc) {
    std::vector<ObjectId> elements;
    std::vector<ObjectId> pending{testsupport::MainFlowRoot(doc)};
    while (!pending.empty()) {
        const ObjectId element = pending.back();
        pending.pop_back();
        if (element == 0) continue;
        elements.push_back(element);
        pending.push_back(F_ApiGetId(doc, element, ElemNextSibling));
        pending.push_back(F_ApiGetId(doc, element, ElemFirstChild));
    }
    return elements;
}

// The document, its elements and the paragraphs of its main flow.
std::vector<ObjectId> IdsOf(ObjectId doc) {
    std::vector<ObjectId> ids = ElementsOf(doc);
    ids.push_back(doc);
    for (ObjectId para = F_ApiGetId(doc, F_ApiGetId(doc, doc, DocMainFlow), ObjFirstParagraph); para;
         para = F_ApiGetId(doc, para, ParagraphNext))
        ids.push_back(para);
    return ids;
}

TEST_F(ObjectIdsTest, IdsOfOneKindGoBeyondSixteenMillion) {
    // What the top eight bits of an id once left to each kind, used up.
    constexpr ObjectId OldLimit = 1u << 24;
    const ObjectId first = platform::NewObjectId(KindElement);
    ObjectId last = first;
    for (ObjectId made = 0; made < OldLimit; ++made) last = platform::NewObjectId(KindElement);
    ASSERT_EQ(last - first, OldLimit);
    EXPECT_EQ(KindOfId(last), KindElement);
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiGetId(0, last, ElemParent), 0u) << "an id with no object behind it names nothing";

    const ObjectId doc = OpenFixture();
    ASSERT_GT(doc, last);
    EXPECT_EQ(KindOfId(doc), KindDocument);
    const std::vector<ObjectId> elements = ElementsOf(doc);
    ASSERT_EQ(elements.size(), 29u);
    for (ObjectId element : elements) {
        EXPECT_GT(element, last);
        EXPECT_EQ(KindOfId(element), KindElement);
    }
    EXPECT_EQ(Tag(doc, El(doc, 27)), "Para");
    EXPECT_EQ(F_ApiGetId(doc, El(doc, 27), ElemParent), El(doc, 1));
    const ObjectId added = F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "Para"),
                                           ElementLoc{El(doc, 1), 0, 0});
    EXPECT_GT(added, elements.back());
    EXPECT_EQ(F_ApiGetId(doc, added, ElemParent), El(doc, 1));
}

TEST_F(ObjectIdsTest, IdsOfAClosedDocumentNameNothingButKeepTheirKind) {
    const ObjectId doc = OpenFixture();
    const ObjectId element = El(doc, 2);
    const ObjectId para = F_ApiGetId(doc, F_ApiGetId(doc, doc, DocMainFlow), ObjFirstParagraph);
    ASSERT_NE(para, 0u);
    ASSERT_EQ(F_ApiClose(doc, 0), 0);
    struct Stale {
        const char* what;
        ObjectId id;
        int kind;
    };
    for (const Stale& stale : {Stale{"document", doc, KindDocument}, Stale{"element", element, KindElement},
                               Stale{"paragraph", para, KindParagraph}}) {
        EXPECT_EQ(KindOfId(stale.id), stale.kind) << stale.what;
        F_ApiClearErrno();
        EXPECT_EQ(F_ApiGetId(doc, stale.id, ElemParent), 0u) << stale.what;
        EXPECT_NE(F_ApiErrno(), 0) << stale.what;
    }
    EXPECT_EQ(F_ApiGetString(doc, F_ApiGetId(doc, element, ElemDefinition), PropName), "");
    EXPECT_EQ(F_ApiGetText(doc, para), "");
}

// A document finds its objects among the ids issued after its own, where
// those of documents opened later lie too: closing one takes its own
// objects, made before or after the other's, and none of the other's.
TEST_F(ObjectIdsTest, ClosingADocumentTakesItsOwnObjectsAndNoneOfAnotherOpenedBetween) {
    const ObjectId first = OpenFixture();
    std::filesystem::copy_file(Path("sample.fm"), Path("second.fm"));
    const ObjectId second = OpenInFolder("second.fm");
    ASSERT_NE(second, 0u);
    // Made in the first document after the second was opened.
    const ObjectId late =
        F_ApiNewElement(first, F_ApiGetNamedObject(first, KindElementDef, "Para"), ElementLoc{El(first, 1), 0, 0});
    ASSERT_GT(late, second);
    const ObjectId lateInSecond =
        F_ApiNewElement(second, F_ApiGetNamedObject(second, KindElementDef, "Para"), ElementLoc{El(second, 1), 0, 0});
    ASSERT_NE(lateInSecond, 0u);
    const std::vector<ObjectId> ofFirst = IdsOf(first);
    const std::vector<ObjectId> ofSecond = IdsOf(second);
    ASSERT_NE(std::find(ofFirst.begin(), ofFirst.end(), late), ofFirst.end());

    ASSERT_EQ(F_ApiClose(second, 1), 0);  // without saving its change
    for (ObjectId id : ofSecond) EXPECT_EQ(platform::LookupObject(id), nullptr) << "of the second: " << id;
    for (ObjectId id : ofFirst) EXPECT_NE(platform::LookupObject(id), nullptr) << "of the first: " << id;
    EXPECT_EQ(F_ApiGetId(first, late, ElemParent), El(first, 1));

    ASSERT_EQ(F_ApiClose(first, 1), 0);
    for (ObjectId id : ofFirst) EXPECT_EQ(platform::LookupObject(id), nullptr) << "of the first: " << id;
}

TEST_F(ObjectIdsTest, ReopeningGivesNewIdsThatWereNeverIssuedBefore) {
    ObjectId doc = OpenFixture();
    std::vector<ObjectId> before = IdsOf(doc);
    ASSERT_EQ(F_ApiClose(doc, 0), 0);
    doc = OpenInFolder("sample.fm");
    const std::vector<ObjectId> after = IdsOf(doc);
    ASSERT_EQ(after.size(), before.size());
    const ObjectId newestBefore = *std::max_element(before.begin(), before.end());
    for (ObjectId id : after) EXPECT_GT(id, newestBefore);
}

std::size_t PagesHeld() {
    const auto& pages = platform::objectTable.pages;
    return static_cast<std::size_t>(std::count_if(
        pages.begin(), pages.end(), [](platform::model::Object** page) { return page != platform::emptyObjectPage; }));
}

// The ids of each round are new; the pages of the rounds before are given back.
TEST_F(ObjectIdsTest, OpeningAndClosingAgainAndAgainReusesTheObjectsRoom) {
    auto openAndClose = [this] {
        const ObjectId doc = OpenFixture();
        ASSERT_NE(doc, 0u);
        ASSERT_EQ(F_ApiClose(doc, 0), 0);
    };
    openAndClose();
    const std::size_t pages = PagesHeld();
    const std::size_t ids = platform::objectTable.kinds.size();
    while (platform::objectTable.kinds.size() < ids + 3 * platform::ObjectPageSize) openAndClose();
    EXPECT_EQ(PagesHeld(), pages);
    EXPECT_GE(platform::objectTable.pages.size(), 3u) << "the rounds went over several pages";
}

// A file may give its elements any unique ids up to the largest int, far
// apart; each is kept and found, and new elements get ids none of them has.
TEST_F(ObjectIdsTest, SparseUniqueIdsOfAFileAreKeptAndFound) {
    constexpr int Largest = std::numeric_limits<int>::max();
    const std::vector<int> uniqueIds{2000000000, 7, Largest, 1, 1000000};
    std::string paras;
    for (std::size_t i = 1; i < uniqueIds.size(); ++i)
        paras += "<element tag=\"Para\" id=\"" + std::to_string(uniqueIds[i]) + "\">p" + std::to_string(i) + "</element>";
    const ObjectId doc = OpenText("sparse.fm",
                                  "<document version=\"1\"><catalog>"
                                  "<element-def tag=\"Chapter\" type=\"container\" text=\"block\"/>"
                                  "<element-def tag=\"Para\" type=\"container\" text=\"paragraph\"/>"
                                  "</catalog><flow name=\"A\" main=\"yes\"><element tag=\"Chapter\" id=\"2000000000\">" +
                                      paras + "</element></flow></document>");
    ASSERT_NE(doc, 0u);
    const std::vector<ObjectId> elements = ElementsOf(doc);
    ASSERT_EQ(elements.size(), uniqueIds.size());
    for (std::size_t i = 0; i < uniqueIds.size(); ++i) {
        EXPECT_EQ(El(doc, uniqueIds[i]), elements[i]) << uniqueIds[i];
        EXPECT_EQ(F_ApiGetInt(doc, elements[i], PropUniqueId), uniqueIds[i]);
    }
    EXPECT_EQ(El(doc, 2), 0u);
    EXPECT_EQ(El(doc, 1999999999), 0u);

    const ObjectId para = F_ApiGetNamedObject(doc, KindElementDef, "Para");
    std::vector<int> taken = uniqueIds;
    for (int added = 0; added < 3; ++added) {
        const ObjectId made = F_ApiNewElement(doc, para, ElementLoc{elements[0], 0, 0});
        ASSERT_NE(made, 0u);
        const int uniqueId = F_ApiGetInt(doc, made, PropUniqueId);
        EXPECT_GT(uniqueId, 0);
        EXPECT_EQ(std::count(taken.begin(), taken.end(), uniqueId), 0) << uniqueId;
        EXPECT_EQ(El(doc, uniqueId), made);
        taken.push_back(uniqueId);
    }
    F_ApiDelete(doc, El(doc, 7));
    EXPECT_EQ(El(doc, 7), 0u) << "a deleted element is no longer found by its unique id";
    EXPECT_EQ(El(doc, Largest), elements[2]);
}

}  // namespace
