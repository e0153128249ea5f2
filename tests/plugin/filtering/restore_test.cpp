// Restoring documents and books after a source-file filter, against the real
// host library: the conditions removed, the file as it was before the
// filter, closed chapters left closed, the messages and the questions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/filtering/filter_walk.h"
#include "plugin/filtering/restore.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/scheme_records.h"
#include "tests/support/condition_fixture.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Chapter(const std::string& formats, const std::string& settings = "") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">)" +
           settings + R"(
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Note" type="footnote"/>
    <element-def tag="Table" type="table"/>
    <element-def tag="Body" type="body"/>
    <element-def tag="Row" type="row"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Cell" type="cell"/>
  </catalog>
  <formats>)" +
           formats + R"(</formats>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Para" id="2"><attribute name="Product"><value>Alpha</value></attribute>Plain <run conditions="COND">marked</run></element>
      <element tag="Para" id="3"><attribute name="Product"><value>Beta</value></attribute>Noted<element tag="Note" id="4"><element tag="Para" id="5"><run conditions="Hidden">In a note</run></element></element></element>
      <element tag="Table" id="6"><element tag="Body" id="7">
        <element tag="Row" id="8" conditions="COND"><attribute name="Product"><value>Alpha</value></attribute><element tag="Cell" id="9"><element tag="Para" id="10">kept row</element></element></element>
        <element tag="Row" id="11"><attribute name="Product"><value>Beta</value></attribute><element tag="Cell" id="12"><element tag="Para" id="13">row that goes</element></element></element>
      </element></element>
      <element tag="Para" id="14"><attribute name="Product"><value>Beta</value></attribute>Gone</element>
    </element>
  </flow>
  <flow name="Aside"><element tag="Para" id="20"><run conditions="COND">aside</run></element></flow>
</document>
)";
}

std::string WithCondition(std::string text, const std::string& condition) {
    for (std::size_t at = text.find("COND"); at != std::string::npos; at = text.find("COND", at))
        text.replace(at, 4, condition);
    return text;
}

// Conditions an author set up, and the "Hidden" text of a note from an
// earlier filter; never filtered here, so all conditional text is hidden.
const std::string Drafted = WithCondition(
    Chapter(R"(<condition name="Draft" shown="no"/><condition name="Hidden" shown="no"/>)",
            R"(<settings show-all-conditions="no" window="0 0 800 600"/>)"),
    "Draft");

// The chapter without a condition on its text or rows.
std::string Unconditioned(const std::string& text) {
    const std::string runsGone = std::regex_replace(text, std::regex(R"(<run conditions="[^"]*">([^<]*)</run>)"), "$1");
    return std::regex_replace(runsGone, std::regex(R"( conditions="[^"]*")"), "");
}

// A chapter that went through a filter and a restore before: it has the
// "Hidden" condition, hidden, shows all conditional text and has no
// conditional text left.
const std::string Restored = Unconditioned(
    Chapter(R"(<condition name="Hidden" shown="no"/>)", R"(<settings show-all-conditions="yes" window="0 0 800 600"/>)"));

const std::string DocumentQuestion =
    Banner +
    "This command will restore a document that had content hidden by a \"source file\" filter. It will remove most "
    "or all native conditional text from the document. Are you sure you want to continue?";
const std::string BookQuestion =
    Banner +
    "This command will restore an entire book whose files had content hidden by a \"source file\" filter. It will "
    "remove most or all native conditional text from the documents. It will not open any documents that are "
    "currently closed.\n\n Are you sure you want to continue?";

class Restore : public AnsweredDocumentTest {
protected:
    std::vector<std::string> TextConditions(ObjectId doc, int uniqueId, int offset = 0) const {
        return TextConditionsOf(doc, El(doc, uniqueId), offset);
    }
    std::vector<std::string> RowConditions(ObjectId doc, int uniqueId) const {
        return RowConditionsOf(doc, El(doc, uniqueId));
    }
    // Whether any text or row of the chapter still carries a condition.
    bool Unconditional(ObjectId doc) const {
        for (int uniqueId : {2, 5, 10, 13, 14, 20})
            for (int offset : {0, 6})
                if (!TextConditions(doc, uniqueId, offset).empty()) return false;
        return RowConditions(doc, 8).empty() && RowConditions(doc, 11).empty();
    }
    static void UseSourceFilter() {
        FilterState.FilterType = FilterTypeSourceFile;
        FilterOptions = SchemeOptions{};
        FilterEntries = {{"Product", {{"Alpha"}}}};
    }
    const std::vector<std::string> None{};
};

TEST_F(Restore, ANeverFilteredDocumentLosesItsConditionsAndShowsAllConditionalText) {
    doc_ = OpenText("drafted.fm", Drafted);
    ASSERT_EQ(TextConditions(doc_, 2, 6), std::vector<std::string>{"Draft"});
    EXPECT_EQ(RestoreDocument(doc_, RestoreQuestion::Skipped), 1);
    EXPECT_EQ(TextConditions(doc_, 2, 6), None);
    EXPECT_EQ(TextConditions(doc_, 20), None);  // every flow, whatever the scheme says
    EXPECT_EQ(RowConditions(doc_, 8), None);
    EXPECT_EQ(TextConditions(doc_, 5), None);   // "Hidden" text found outside the flow's own text
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocShowAllConditions), 1);
    EXPECT_NE(F_ApiGetNamedObject(doc_, KindConditionFormat, "Hidden"), 0u);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

TEST_F(Restore, AfterAFilterAndARestoreTheSavedFileIsTheOneSavedBefore) {
    doc_ = OpenText("chapter.fm", Restored);
    ASSERT_NE(F_ApiSimpleSave(doc_, Path("before.fm"), 0), 0u);
    UseSourceFilter();
    ASSERT_EQ(FilterDocument(doc_), 1);
    ASSERT_EQ(TextConditions(doc_, 14), std::vector<std::string>{"Hidden"});
    ASSERT_EQ(RowConditions(doc_, 11), std::vector<std::string>{"Hidden"});
    EXPECT_EQ(RestoreDocument(doc_, RestoreQuestion::Skipped), 1);
    EXPECT_TRUE(Unconditional(doc_));
    ASSERT_NE(F_ApiSimpleSave(doc_, Path("after.fm"), 0), 0u);
    const std::string before = ReadFile(Path("before.fm"));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(ReadFile(Path("after.fm")), before);
}

TEST_F(Restore, ABookRestoresItsOpenChaptersAndOpensNoneOfTheClosed) {
    WriteFile(Path("ch1.fm"), Drafted);
    WriteFile(Path("ch2.fm"), Drafted);
    WriteFile(Path("manual.book"), BookText({"ch1.fm", "ch2.fm"}));
    const ObjectId book = OpenInFolder("manual.book");
    const ObjectId ch1 = OpenInFolder("ch1.fm");
    F_ApiSetId(0, 0, SessActiveBook, book);
    EXPECT_EQ(RestoreBook(0, RestoreQuestion::Skipped), 1);
    EXPECT_TRUE(Unconditional(ch1));
    EXPECT_THAT(OpenDocuments(), ElementsAre(ch1));
    EXPECT_EQ(ReadFile(Path("ch2.fm")), Drafted);
    EXPECT_EQ(F_ApiGetId(0, 0, SessActiveBook), book);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

struct MissingCase : NamedCase {
    int (*restore)(ObjectId file, RestoreQuestion question);
    const char* message;
};

class NothingActive : public Restore, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(NothingActive, IsToldAndNothingIsAsked) {
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(GetParam().restore(0, RestoreQuestion::AskedFirst), 0);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(Banner + GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Files, NothingActive,
                         ::testing::Values(MissingCase{{"Document"}, RestoreDocument, "No active document. Cannot continue."},
                                           MissingCase{{"Book"}, RestoreBook, "No active book. Cannot continue."}),
                         CaseName());

struct QuestionCase : NamedCase {
    bool book;
    bool yes;
};

class Question : public Restore, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(Question, DecidesWhetherTheActiveFileIsRestored) {
    const QuestionCase& c = GetParam();
    WriteFile(Path("ch1.fm"), Drafted);
    WriteFile(Path("manual.book"), BookText({"ch1.fm"}));
    if (c.book) F_ApiSetId(0, 0, SessActiveBook, OpenInFolder("manual.book"));
    doc_ = OpenInFolder("ch1.fm");
    platform::QueueAlertAnswer(c.yes);
    const int result = c.book ? RestoreBook(0, RestoreQuestion::AskedFirst) : RestoreDocument(0, RestoreQuestion::AskedFirst);
    EXPECT_EQ(result, c.yes ? 1 : 0);
    EXPECT_EQ(Unconditional(doc_), c.yes);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(c.book ? BookQuestion : DocumentQuestion));
}

INSTANTIATE_TEST_SUITE_P(Answers, Question,
                         ::testing::Values(QuestionCase{{"DocumentYes"}, false, true},
                                           QuestionCase{{"DocumentNo"}, false, false},
                                           QuestionCase{{"BookYes"}, true, true},
                                           QuestionCase{{"BookNo"}, true, false}),
                         CaseName());

}  // namespace
