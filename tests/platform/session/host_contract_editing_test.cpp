// What the settings editors need of the host: elements copied, cut and
// pasted through the element selection, moved past a neighbour, made and
// deleted at element locations, with the host error number telling failure.
#include <functional>

#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

const char* const SettingsDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Settings" type="container"/>
    <element-def tag="Scheme" type="container">
      <attribute name="Name" type="string"/>
    </element-def>
    <element-def tag="Rule" type="container">
      <attribute name="Name" type="string"/>
    </element-def>
    <element-def tag="Table" type="table"/>
    <element-def tag="Body" type="body"/>
    <element-def tag="Row" type="row"/>
    <element-def tag="Cell" type="cell"/>
    <element-def tag="Para" type="container" text="paragraph"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Settings" id="1">
      <element tag="Scheme" id="2"><attribute name="Name"><value>A</value></attribute><element tag="Rule" id="5"/></element>
      <element tag="Scheme" id="3"><attribute name="Name"><value>B</value></attribute></element>
      <element tag="Scheme" id="4"><attribute name="Name"><value>C</value></attribute></element>
      <element tag="Table" id="6"><element tag="Body" id="7"><element tag="Row" id="8"><element tag="Cell" id="9"><element tag="Para" id="10">x</element></element><element tag="Cell" id="11"><element tag="Para" id="12">y</element></element></element></element></element>
    </element>
  </flow>
</document>
)";

class EditingContractTest : public DocumentTest {
  protected:
    ObjectId OpenSettings() { return OpenText("Settings.fm", SettingsDocument); }
    void SelectElement(ObjectId doc, ObjectId element) {
        ObjectId parent = F_ApiGetId(doc, element, ElemParent);
        F_ApiSetElementRange(doc, doc, DocElementSelection,
                             ElementRange{{parent, element, 0}, {parent, F_ApiGetId(doc, element, ElemNextSibling), 0}});
    }
    void SelectInsertionPoint(ObjectId doc, ObjectId parent, ObjectId before) {
        ElementLoc at{parent, before, 0};
        F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{at, at});
    }
    // The neighbour goes to the other side; the element itself stays put.
    int MoveElement(ObjectId doc, ObjectId element, bool up) {
        ObjectId parent = F_ApiGetId(doc, element, ElemParent);
        ObjectId neighbour = F_ApiGetId(doc, element, up ? ElemPrevSibling : ElemNextSibling);
        if (!parent || !neighbour) return 222;
        switch (F_ApiGetInt(doc, element, ElemType)) {
            case ElemTypeTableTitle:
            case ElemTypeTableHeading:
            case ElemTypeTableBody:
            case ElemTypeTableFooting:
            case ElemTypeTableCell:
                return 222;
            default:
                break;
        }
        F_ApiClearErrno();
        SelectElement(doc, neighbour);
        F_ApiCut(doc, 0);
        SelectInsertionPoint(doc, parent, up ? F_ApiGetId(doc, element, ElemNextSibling) : element);
        F_ApiPaste(doc, 0);
        return F_ApiErrno() != 0 ? 222 : 0;
    }
    std::vector<std::string> Names(ObjectId doc, ObjectId parent) {
        std::vector<std::string> names;
        for (ObjectId c = F_ApiGetId(doc, parent, ElemFirstChild); c; c = F_ApiGetId(doc, c, ElemNextSibling)) {
            AttributeList attributes = F_ApiGetAttributes(doc, c);
            names.push_back(attributes.entries.empty() || attributes.entries[0].values.items.empty()
                                ? Tag(doc, c)
                                : attributes.entries[0].values.items[0]);
        }
        return names;
    }
};

TEST_F(EditingContractTest, MovingPastANeighbourKeepsTheElementItself) {
    struct Case {
        int uniqueId;
        bool up;
        std::vector<std::string> order;
    };
    const Case cases[] = {{3, true, {"B", "A", "C", "Table"}},
                          {3, false, {"A", "C", "B", "Table"}},
                          {4, true, {"A", "C", "B", "Table"}},
                          {2, false, {"B", "A", "C", "Table"}}};
    for (const Case& c : cases) {
        ObjectId doc = OpenSettings();
        ObjectId root = El(doc, 1);
        ObjectId moved = El(doc, c.uniqueId);
        EXPECT_EQ(MoveElement(doc, moved, c.up), 0) << c.uniqueId;
        EXPECT_EQ(Names(doc, root), c.order) << c.uniqueId << (c.up ? " up" : " down");
        EXPECT_EQ(El(doc, c.uniqueId), moved);
        // The neighbour that was cut and pasted keeps its unique id and its children.
        EXPECT_NE(El(doc, 5), 0u);
        EXPECT_EQ(F_ApiGetId(doc, El(doc, 5), ElemParent), El(doc, 2));
        platform::CloseAllFiles();
    }
}

TEST_F(EditingContractTest, NothingMovesAtTheEndsOrForTableParts) {
    ObjectId doc = OpenSettings();
    ObjectId root = El(doc, 1);
    std::vector<std::string> before = Names(doc, root);
    EXPECT_EQ(MoveElement(doc, El(doc, 2), true), 222);
    EXPECT_EQ(MoveElement(doc, El(doc, 6), false), 222);
    EXPECT_EQ(MoveElement(doc, El(doc, 1), true), 222);
    EXPECT_EQ(MoveElement(doc, El(doc, 9), false), 222);
    EXPECT_EQ(Names(doc, root), before);
    // A row is an ordinary element to move, but here it has no neighbour.
    EXPECT_EQ(MoveElement(doc, El(doc, 8), false), 222);
}

TEST_F(EditingContractTest, CopyOfASchemeGoesToTheEndOfItsParent) {
    ObjectId doc = OpenSettings();
    ObjectId root = El(doc, 1);
    SelectElement(doc, El(doc, 2));
    ASSERT_EQ(F_ApiCopy(doc, 0), 0);
    ObjectId table = El(doc, 6);
    ASSERT_EQ(F_ApiDelete(doc, table), 0);
    SelectInsertionPoint(doc, root, 0);
    ASSERT_EQ(F_ApiPaste(doc, 0), 0);
    EXPECT_EQ(Names(doc, root), (std::vector<std::string>{"A", "B", "C", "A"}));
    ObjectId copy = F_ApiGetElementRange(doc, doc, DocElementSelection).begin.child;
    ASSERT_NE(copy, 0u);
    EXPECT_NE(copy, El(doc, 2));
    EXPECT_EQ(Tag(doc, F_ApiGetId(doc, copy, ElemFirstChild)), "Rule");
    // Renaming the copy leaves the original's name.
    AttributeList attributes = F_ApiGetAttributes(doc, copy);
    attributes.entries[0].values.items = {"A copy"};
    F_ApiSetAttributes(doc, copy, attributes);
    EXPECT_EQ(Names(doc, root), (std::vector<std::string>{"A", "B", "C", "A copy"}));
}

TEST_F(EditingContractTest, NewAndDeletedElementsAtElementLocations) {
    ObjectId doc = OpenSettings();
    ObjectId scheme = El(doc, 3);
    ObjectId rule = F_ApiGetNamedObject(doc, KindElementDef, "Rule");
    ObjectId first = F_ApiNewElement(doc, rule, ElementLoc{scheme, 0, ObjEndOffset});
    ObjectId second = F_ApiNewElement(doc, rule, ElementLoc{scheme, 0, 0});
    ObjectId front = F_ApiNewElement(doc, rule, ElementLoc{scheme, first, 0});
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    ASSERT_NE(front, 0u);
    EXPECT_EQ(F_ApiGetId(doc, scheme, ElemFirstChild), front);
    EXPECT_EQ(F_ApiGetId(doc, front, ElemNextSibling), first);
    EXPECT_EQ(F_ApiGetId(doc, first, ElemNextSibling), second);
    EXPECT_EQ(F_ApiDelete(doc, first), 0);
    EXPECT_EQ(F_ApiGetId(doc, front, ElemNextSibling), second);
    EXPECT_EQ(F_ApiGetId(doc, second, ElemPrevSibling), front);
    F_ApiClearErrno();
    EXPECT_NE(F_ApiDelete(doc, first), 0);
    EXPECT_EQ(F_ApiErrno(), HostErrBadObject);
}

TEST_F(EditingContractTest, FailuresShowInTheHostErrorNumber) {
    ObjectId doc = OpenSettings();
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    ObjectId root = El(doc, 1);
    const Case cases[] = {
        {"cut with an insertion point selected",
         [&] {
             SelectInsertionPoint(doc, root, 0);
             F_ApiCut(doc, 0);
         }},
        {"paste into a paragraph",
         [&] {
             SelectElement(doc, El(doc, 2));
             F_ApiCopy(doc, 0);
             ElementLoc at{El(doc, 10), 0, 0};
             F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{at, at});
             F_ApiPaste(doc, 0);
         }},
        {"new element of no definition", [&] { F_ApiNewElement(doc, 0, ElementLoc{root, 0, 0}); }},
    };
    for (const Case& c : cases) {
        F_ApiClearErrno();
        c.act();
        EXPECT_NE(F_ApiErrno(), 0) << c.what;
    }
    EXPECT_EQ(Names(doc, root), (std::vector<std::string>{"A", "B", "C", "Table"}));
}

}  // namespace
