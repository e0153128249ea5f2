#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

class DocumentFindTest : public DocumentTest {
  protected:
    PropValList FindHidden() {
        PropVal tags;
        tags.code = FindConditionTags;
        tags.type = PropTypeStrings;
        tags.stringsValue.items = {"Hidden"};
        return PropValList{{tags}};
    }
    void SetConditions(ObjectId doc, const TextRange& range, std::vector<int> ids) {
        PropVal v;
        v.code = TextInConditions;
        v.type = PropTypeInts;
        v.intsValue.values = std::move(ids);
        F_ApiSetTextPropVal(doc, range, v);
    }
};

// The restore loop: clear what was found and search again from there.
TEST_F(DocumentFindTest, FindsEachConditionedRunThenReportsNotFound) {
    ObjectId doc = OpenFixture();
    int hidden = static_cast<int>(F_ApiGetNamedObject(doc, KindConditionFormat, "Hidden"));
    ObjectId note = F_ApiGetTextRange(doc, El(doc, 6), ElemTextRange).begin.object;
    SetConditions(doc, TextRange{{note, 2}, {note, 5}}, {hidden});
    TextRange start = F_ApiGetTextRange(doc, El(doc, 1), ElemTextRange);
    std::vector<std::string> found;
    F_ApiClearErrno();
    TextRange hit = F_ApiFind(doc, start.begin, FindHidden());
    while (F_ApiErrno() == 0) {
        ASSERT_LT(found.size(), 5u);
        found.push_back(F_ApiGetText(doc, hit.begin.object).substr(static_cast<std::size_t>(hit.begin.offset),
                                                                     static_cast<std::size_t>(hit.end.offset - hit.begin.offset)));
        SetConditions(doc, hit, {});
        hit = F_ApiFind(doc, hit.begin, FindHidden());
    }
    EXPECT_EQ(F_ApiErrno(), HostErrNotFound);
    EXPECT_EQ(found, (std::vector<std::string>{"secret", "foo"}));
}

TEST_F(DocumentFindTest, UnknownConditionNamesFindNothing) {
    ObjectId doc = OpenFixture();
    PropValList params = FindHidden();
    params.entries[0].stringsValue.items = {"NoSuchCondition"};
    F_ApiFind(doc, F_ApiGetTextRange(doc, El(doc, 1), ElemTextRange).begin, params);
    EXPECT_EQ(F_ApiErrno(), HostErrNotFound);
}

TEST_F(DocumentFindTest, ConditionFormatsAndShowAll) {
    ObjectId doc = OpenFixture();
    ObjectId hidden = F_ApiGetNamedObject(doc, KindConditionFormat, "Hidden");
    EXPECT_EQ(F_ApiGetInt(doc, hidden, CondShown), 0);
    F_ApiSetInt(doc, hidden, CondShown, 1);
    EXPECT_EQ(F_ApiGetInt(doc, hidden, CondShown), 1);
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocShowAllConditions), 0);
    F_ApiSetInt(doc, doc, DocShowAllConditions, 1);
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocShowAllConditions), 1);
    ObjectId made = F_ApiNewNamedObject(doc, KindConditionFormat, "Review");
    EXPECT_EQ(F_ApiGetNamedObject(doc, KindConditionFormat, "Review"), made);
    EXPECT_EQ(F_ApiGetString(doc, made, PropName), "Review");
}

}  // namespace
