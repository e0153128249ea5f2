// The author's own conditions under a source-file filter, against the real
// host library: what they hide stays hidden under "Hidden" when they are
// removed, and the question before the filter names the ones it removes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/filtering/filter_walk.h"
#include "plugin/filtering/source_filter.h"
#include "plugin/schemes/scheme_records.h"
#include "tests/support/condition_fixture.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string Catalog = R"(
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Plain" type="container" text="paragraph"/>
    <element-def tag="Note" type="footnote"/>
    <element-def tag="Table" type="table"/>
    <element-def tag="Body" type="body"/>
    <element-def tag="Row" type="row"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Cell" type="cell"/>
  </catalog>)";

std::string Document(const std::string& formats, const std::string& flows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document version=\"1\">\n"
           "  <settings show-all-conditions=\"no\" window=\"0 0 800 600\"/>" +
           Catalog + "\n  <formats>" + formats + "</formats>" + flows + "</document>\n";
}

// The author hides drafts and shows comments; "Hidden" is an earlier
// filter's. The filter keeps Alpha and rows without a product.
//   1 Chapter
//     2 Para Alpha "Seen " + a Comment run
//     3 Para Alpha "Kept " + a Draft run
//     4 Para Alpha "Both " + a run under Comment and Draft
//     5 Para Alpha "Noted" > 6 Note > 7 Para "In a note " + a Draft run
//     8 Table > 9 Body > 10 Row under Draft > 11 Cell > 12 Plain "draft row"
//                      > 13 Row Alpha > 14 Cell > 15 Plain "row"
//     16 Para Beta "Gone " + a run an earlier filter hid
//   Flow "Aside": 20 Para Alpha "aside " + a Draft run
const std::string Authored = Document(
    R"(<condition name="Draft" shown="no"/><condition name="Comment" shown="yes"/><condition name="Hidden" shown="no"/>)",
    R"(
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Para" id="2"><attribute name="Product"><value>Alpha</value></attribute>Seen <run conditions="Comment">comment</run></element>
      <element tag="Para" id="3"><attribute name="Product"><value>Alpha</value></attribute>Kept <run conditions="Draft">draft</run></element>
      <element tag="Para" id="4"><attribute name="Product"><value>Alpha</value></attribute>Both <run conditions="Comment;Draft">mixed</run></element>
      <element tag="Para" id="5"><attribute name="Product"><value>Alpha</value></attribute>Noted<element tag="Note" id="6"><element tag="Para" id="7">In a note <run conditions="Draft">draft</run></element></element></element>
      <element tag="Table" id="8"><element tag="Body" id="9">
        <element tag="Row" id="10" conditions="Draft"><element tag="Cell" id="11"><element tag="Plain" id="12">draft row</element></element></element>
        <element tag="Row" id="13"><attribute name="Product"><value>Alpha</value></attribute><element tag="Cell" id="14"><element tag="Plain" id="15">row</element></element></element>
      </element></element>
      <element tag="Para" id="16"><attribute name="Product"><value>Beta</value></attribute>Gone <run conditions="Hidden">before</run></element>
    </element>
  </flow>
  <flow name="Aside">
    <element tag="Para" id="20"><attribute name="Product"><value>Alpha</value></attribute>aside <run conditions="Draft">draft</run></element>
  </flow>)");

// Only an earlier filter's "Hidden" and a footnote's Draft, which removing
// the conditions spares: nothing of the author's goes.
//   1 Chapter > 2 Para Beta "Gone " + a run an earlier filter hid
//             > 3 Para Alpha "Noted" > 4 Note > 5 Para "In a note " + a Draft run
const std::string NothingOfTheAuthors = Document(
    R"(<condition name="Draft" shown="no"/><condition name="Hidden" shown="no"/>)",
    R"(
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Para" id="2"><attribute name="Product"><value>Beta</value></attribute>Gone <run conditions="Hidden">before</run></element>
      <element tag="Para" id="3"><attribute name="Product"><value>Alpha</value></attribute>Noted<element tag="Note" id="4"><element tag="Para" id="5">In a note <run conditions="Draft">draft</run></element></element></element>
    </element>
  </flow>)");

// A chapter whose author hides a draft under "Internal".
const std::string Internal = Document(R"(<condition name="Internal" shown="no"/>)", R"(
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Para" id="2"><attribute name="Product"><value>Alpha</value></attribute>Kept <run conditions="Internal">internal</run></element>
    </element>
  </flow>)");

std::string Question(const std::string& names) {
    return Banner + "This \"source file\" filter removes the conditions already set in the files it filters: " + names +
           ".\n\nText that these conditions hide now stays hidden under \"Hidden\", but a restore or a later "
           "\"source file\" filter can show it again.\n\nDo you want to continue?";
}

class SourceFilter : public AnsweredDocumentTest {
protected:
    static void UseFilter(int filterType) {
        FilterState.FilterType = filterType;
        FilterOptions = SchemeOptions{};
        FilterEntries = {{"Product", {{"Alpha", "<no value>"}}}};
    }
    std::vector<std::string> TextConditions(int uniqueId, int offset = 0) const {
        return TextConditionsOf(doc_, E(uniqueId), offset);
    }
    std::vector<std::string> RowConditions(int uniqueId) const { return RowConditionsOf(doc_, E(uniqueId)); }
    const std::vector<std::string> HiddenOnly{"Hidden"};
    const std::vector<std::string> None{};
};

TEST_F(SourceFilter, TextTheAuthorsConditionsHideStaysHiddenUnderHidden) {
    doc_ = OpenText("authored.fm", Authored);
    UseFilter(FilterTypeSourceFile);
    ASSERT_EQ(FilterDocument(doc_), 1);
    EXPECT_EQ(TextConditions(2, 5), None);         // a shown condition hid nothing
    EXPECT_EQ(TextConditions(3), None);
    EXPECT_EQ(TextConditions(3, 5), HiddenOnly);   // the author's draft
    EXPECT_EQ(TextConditions(4, 5), HiddenOnly);   // one hidden condition is enough
    EXPECT_EQ(RowConditions(10), HiddenOnly);
    EXPECT_EQ(RowConditions(13), None);
    EXPECT_EQ(TextConditions(20, 6), HiddenOnly);  // a flow the walk does not process
    EXPECT_EQ(TextConditions(7, 10), std::vector<std::string>{"Draft"});  // footnote text keeps its own
    EXPECT_EQ(TextConditions(16, 5), HiddenOnly);  // filtered out now
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocShowAllConditions), 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

struct QuestionCase : NamedCase {
    const std::string* text;
    int filterType;
    Messages messages;
    std::vector<bool> answers;
    std::vector<std::string> asked;
    int result;
};

const QuestionCase QuestionCases[] = {
    {{"NamesTheAuthorsConditionsInTheOrderOfTheText"}, &Authored, FilterTypeSourceFile, Messages::Shown, {true},
     {Question("\"Comment\", \"Draft\"")}, 1},
    {{"ANoStopsTheFilter"}, &Authored, FilterTypeSourceFile, Messages::Shown, {false},
     {Question("\"Comment\", \"Draft\"")}, 0},
    {{"NothingToRemoveAsksNothing"}, &NothingOfTheAuthors, FilterTypeSourceFile, Messages::Shown, {}, {}, 1},
    {{"HiddenMessagesAskNothing"}, &Authored, FilterTypeSourceFile, Messages::Hidden, {}, {}, 1},
    {{"ADuplicateFileFilterAsksNothing"}, &Authored, FilterTypeDuplicateFile, Messages::Shown, {}, {}, 1},
};

class AuthorConditionsQuestion : public SourceFilter, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(AuthorConditionsQuestion, ComesBeforeASourceFileFilterThatRemovesThem) {
    const QuestionCase& c = GetParam();
    doc_ = OpenText("chapter.fm", *c.text);
    UseFilter(c.filterType);
    for (const bool yes : c.answers) platform::QueueAlertAnswer(yes);
    EXPECT_EQ(MayClearAuthorConditions(doc_, c.messages), c.result);
    EXPECT_EQ(platform::AlertsShown(), c.asked);
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocModified), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AuthorConditionsQuestion, ::testing::ValuesIn(QuestionCases), CaseName());

TEST_F(SourceFilter, ABookIsAskedOnceForTheConditionsOfAllItsChapters) {
    WriteFile(Path("ch1.fm"), Authored);
    WriteFile(Path("ch2.fm"), Internal);
    WriteFile(Path("ch3.fm"), Authored);
    WriteFile(Path("manual.book"), BookText({"ch1.fm", "ch2.fm", "ch3.fm"}));
    const ObjectId book = OpenInFolder("manual.book");
    for (const char* name : {"ch1.fm", "ch2.fm", "ch3.fm"}) OpenInFolder(name);
    UseFilter(FilterTypeSourceFile);
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(MayClearAuthorConditions(book, Messages::Shown), 1);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(Question("\"Comment\", \"Draft\", \"Internal\"")));
}

}  // namespace
