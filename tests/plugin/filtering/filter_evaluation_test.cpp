// The filter's keep-or-remove decision against the real host library: the
// rules of one entry in their order, entries combining, and the main flow's root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api.h"
#include "plugin/filtering/filter_evaluation.h"
#include "plugin/schemes/attribute_matching.h"
#include "plugin/schemes/scheme_records.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using namespace testsupport;

// Unique ids, under a Chapter (1) without attributes:
//   2 Para Product=Alpha            3 Para Product empty
//   4 Para Product="Alpha Beta"     5 Para Product=beta
//   6 Para Product=Beta             7 Plain (declares no attributes)
//   8 Item Product empty, its definition's default Gamma
//   9 Para Product="<no value>" as a plain text
//  10 Para Product=Alpha Audience=Novice   11 Para Product=Alpha Audience=Expert
const char* const Chapter = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph">
      <attribute name="Product" type="strings"/><attribute name="Audience" type="strings"/>
    </element-def>
    <element-def tag="Item" type="container" text="paragraph">
      <attribute name="Product" type="strings"><default>Gamma</default></attribute>
    </element-def>
    <element-def tag="Plain" type="container" text="paragraph"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Para" id="2"><attribute name="Product"><value>Alpha</value></attribute>a</element>
      <element tag="Para" id="3">b</element>
      <element tag="Para" id="4"><attribute name="Product"><value>Alpha Beta</value></attribute>c</element>
      <element tag="Para" id="5"><attribute name="Product"><value>beta</value></attribute>d</element>
      <element tag="Para" id="6"><attribute name="Product"><value>Beta</value></attribute>e</element>
      <element tag="Plain" id="7">f</element>
      <element tag="Item" id="8">g</element>
      <element tag="Para" id="9"><attribute name="Product"><value>&lt;no value&gt;</value></attribute>h</element>
      <element tag="Para" id="10"><attribute name="Product"><value>Alpha</value></attribute><attribute name="Audience"><value>Novice</value></attribute>i</element>
      <element tag="Para" id="11"><attribute name="Product"><value>Alpha</value></attribute><attribute name="Audience"><value>Expert</value></attribute>j</element>
    </element>
  </flow>
</document>
)";

// The scheme options a case turns on.
enum CaseOptions : int { NoOptions = 0, SplitAtSpaces = 1, IgnoreCase = 2, WithDefaults = 4 };

SchemeOptions OptionsOf(int options) {
    SchemeOptions o;
    o.SpaceDelimitedVals = (options & SplitAtSpaces) != 0 ? 1 : 0;
    o.IgnoreCaseSensitivity = (options & IgnoreCase) != 0 ? 1 : 0;
    o.IncludeEDDDefaults = (options & WithDefaults) != 0 ? 1 : 0;
    return o;
}

class FilterDecision : public PluginDocumentTest {
protected:
    void SetUp() override {
        PluginDocumentTest::SetUp();
        doc_ = OpenText("chapter.fm", Chapter);
    }
    // Entries each name one attribute and the values the edition keeps.
    static void UseEntries(const std::vector<SchemeEntry>& entries, int options = NoOptions) {
        FilterOptions = OptionsOf(options);
        FilterEntries = entries;
    }
    AttributeList AttributesOf(int uniqueId) const {
        return ReadElementAttributes(doc_, E(uniqueId), FilterOptions.IncludeEDDDefaults,
                                     FilterOptions.SpaceDelimitedVals);
    }
};

struct EntryCase : NamedCase {
    int uniqueId;
    SchemeEntry entry;
    int options;
    int filteredOut;
};

class OneEntry : public FilterDecision, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(OneEntry, DecidesByTheFirstRuleThatApplies) {
    const EntryCase& c = GetParam();
    UseEntries({c.entry}, c.options);
    EXPECT_EQ(EvaluateFilterEntry(0, AttributesOf(c.uniqueId)), c.filteredOut);
    EXPECT_EQ(IsElementFilteredOut(doc_, E(c.uniqueId)), c.filteredOut);
}

SchemeEntry Product(const std::vector<std::string>& values) { return {"Product", {values}}; }

INSTANTIATE_TEST_SUITE_P(
    Rules, OneEntry,
    ::testing::Values(
        // 1: the entry does not concern an element without the attribute.
        EntryCase{{"AnElementWithoutTheAttributeIsKept"}, 7, Product({}), NoOptions, 0},
        EntryCase{{"AttributeNamesCompareExactly"}, 2, {"product", {{"Beta"}}}, IgnoreCase, 0},
        // 2: an empty list keeps nothing that has the attribute.
        EntryCase{{"AnEmptyListRemovesAValue"}, 2, Product({}), NoOptions, 1},
        EntryCase{{"AnEmptyListRemovesAnEmptyAttribute"}, 3, Product({}), NoOptions, 1},
        // 3 and 4: an empty attribute stays only with the no-value marker, in any letter case.
        EntryCase{{"AnEmptyAttributeIsKeptByTheNoValueMarker"}, 3, Product({"<no value>"}), NoOptions, 0},
        EntryCase{{"TheNoValueMarkerIsFoundInAnyCase"}, 3, Product({"<NO Value>", "Beta"}), NoOptions, 0},
        EntryCase{{"AnEmptyAttributeIsRemovedWithoutTheNoValueMarker"}, 3, Product({"Alpha", "<any value>"}),
                  NoOptions, 1},
        // 5: only the no-value marker listed removes every value.
        EntryCase{{"OnlyTheNoValueMarkerRemovesAValue"}, 2, Product({"<no value>"}), NoOptions, 1},
        EntryCase{{"OnlyTheNoValueMarkerInOtherCaseRemovesAValue"}, 2, Product({"<No Value>"}), NoOptions, 1},
        // 6: the any-value marker keeps every value.
        EntryCase{{"TheAnyValueMarkerKeepsAValue"}, 2, Product({"Beta", "<Any Value>"}), NoOptions, 0},
        // 7 and 8: a listed value keeps the element, case-sensitively unless the scheme ignores case.
        EntryCase{{"AListedValueKeeps"}, 2, Product({"Gamma", "Alpha"}), NoOptions, 0},
        EntryCase{{"AnUnlistedValueRemoves"}, 2, Product({"Beta"}), NoOptions, 1},
        EntryCase{{"ASameCaseValueBesideTheNoValueMarkerKeeps"}, 6, Product({"<no value>", "Beta"}), NoOptions, 0},
        EntryCase{{"AValueInOtherCaseRemovesWhenCaseCounts"}, 5, Product({"<no value>", "Beta"}), NoOptions, 1},
        EntryCase{{"AValueInOtherCaseKeepsWhenCaseIsIgnored"}, 5, Product({"<no value>", "Beta"}), IgnoreCase, 0},
        EntryCase{{"TheMarkerTextComparesAsAValue"}, 9, Product({"Delta", "<no value>"}), NoOptions, 0},
        // Values as the scheme reads them: split at spaces, with definition defaults.
        EntryCase{{"AWordOfASplitValueMatches"}, 4, Product({"Beta"}), SplitAtSpaces, 0},
        EntryCase{{"AnUnsplitValueMatchesOnlyAsAWhole"}, 4, Product({"Beta"}), NoOptions, 1},
        EntryCase{{"TheWholeUnsplitValueMatches"}, 4, Product({"Alpha Beta"}), NoOptions, 0},
        EntryCase{{"TheDefinitionDefaultIsJudgedWhenIncluded"}, 8, Product({"Gamma"}), WithDefaults, 0},
        EntryCase{{"TheDefinitionDefaultCanBeRemoved"}, 8, Product({"Alpha"}), WithDefaults, 1},
        EntryCase{{"WithoutDefaultsTheAttributeIsEmpty"}, 8, Product({"Gamma"}), NoOptions, 1}),
    CaseName());

TEST_F(FilterDecision, AnElementGoesAsSoonAsOneEntryRemovesIt) {
    UseEntries({Product({"Alpha"}), {"Audience", {{"Expert"}}}});
    EXPECT_EQ(IsElementFilteredOut(doc_, E(10)), 1);  // kept by the first entry, removed by the second
    EXPECT_EQ(IsElementFilteredOut(doc_, E(11)), 0);  // kept by both
    EXPECT_EQ(IsElementFilteredOut(doc_, E(6)), 1);   // removed by the first
    EXPECT_EQ(IsElementFilteredOut(doc_, E(7)), 0);   // concerned by neither
}

TEST_F(FilterDecision, ASchemeWithoutEntriesKeepsEverything) {
    UseEntries({});
    for (int uniqueId = 1; uniqueId <= 11; ++uniqueId) EXPECT_EQ(IsElementFilteredOut(doc_, E(uniqueId)), 0) << uniqueId;
}

TEST_F(FilterDecision, NoDocumentOrNoElementIsKept) {
    UseEntries({Product({})});
    EXPECT_EQ(IsElementFilteredOut(0, E(2)), 0);
    EXPECT_EQ(IsElementFilteredOut(doc_, 0), 0);
    EXPECT_EQ(IsMainFlowFilteredOut(0), 0);
}

TEST_F(FilterDecision, TheMainFlowIsFilteredOutByItsRootAlone) {
    const ObjectId sections = OpenText("sections.fm", R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Product" type="strings"/></element-def>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1"><attribute name="Product"><value>Beta</value></attribute>
      <element tag="Para" id="2"><attribute name="Product"><value>Alpha</value></attribute>kept</element>
    </element>
  </flow>
</document>
)");
    UseEntries({Product({"Beta"})});
    EXPECT_EQ(IsMainFlowFilteredOut(sections), 0);
    UseEntries({Product({"Alpha"})});
    EXPECT_EQ(IsMainFlowFilteredOut(sections), 1);
    EXPECT_EQ(IsMainFlowFilteredOut(doc_), 0);  // a root without attributes stays
    const ObjectId loose = OpenText("loose.fm", R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1"><flow name="A" main="yes"><p>No structure.</p></flow></document>
)");
    EXPECT_EQ(IsMainFlowFilteredOut(loose), 0);
}

}  // namespace
