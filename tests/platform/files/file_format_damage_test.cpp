#include "platform/model/document_model.h"
#include "tests/platform/files/file_format_cases.h"
#include "tests/support/document_test.h"
#include "tests/support/named_case.h"

#include <algorithm>

namespace {

using testsupport::DocumentTest;
namespace model = platform::model;
using testsupport::InFlow;
using testsupport::InPara;
using testsupport::Nested;

class FileFormatDamageTest : public DocumentTest {};

struct DamageCase {
    const char* name;
    std::string content;
    const char* messagePart;
};

std::string Truncated() {
    std::string full = testsupport::ReadFile(std::string(KELM_FIXTURES_DIR) + "/sample.fm");
    return full.substr(0, full.size() / 2);
}

TEST_F(FileFormatDamageTest, DamagedFilesGiveAClearErrorAndOpenNothing) {
    const DamageCase cases[] = {
        {"truncated", Truncated(), "damaged file"},
        {"empty", "", "damaged file"},
        {"not xml", "this is not a document", "damaged file"},
        {"wrong root", "<book><component path=\"a.fm\"/></book>", "not <document>"},
        {"unknown tag", "<document><flow name=\"A\"><element tag=\"Nope\"/></flow></document>", "\"Nope\" is not in the catalog"},
        {"duplicate id",
         "<document><catalog><element-def tag=\"R\"/><element-def tag=\"P\" text=\"paragraph\"/></catalog>"
         "<flow name=\"A\"><element tag=\"R\" id=\"1\"><element tag=\"P\" id=\"1\"/></element></flow></document>",
         "used twice"},
        {"bad id", "<document><catalog><element-def tag=\"R\"/></catalog><flow name=\"A\"><element tag=\"R\" id=\"x\"/></flow></document>",
         "not a whole number"},
        {"undeclared attribute",
         "<document><catalog><element-def tag=\"R\"/></catalog><flow name=\"A\"><element tag=\"R\">"
         "<attribute name=\"Q\"><value>1</value></attribute></element></flow></document>",
         "not declared"},
        {"unknown color",
         "<document><catalog><element-def tag=\"P\" text=\"paragraph\"/></catalog><flow name=\"A\"><element tag=\"P\">"
         "<run color=\"Mauve\">x</run></element></flow></document>",
         "\"Mauve\" is not defined"},
        {"misspelt run property",
         "<document><catalog><element-def tag=\"P\" text=\"paragraph\"/></catalog><flow name=\"A\"><element tag=\"P\">"
         "<run changebar=\"yes\">x</run></element></flow></document>",
         "unknown property \"changebar\""},
        {"two roots",
         "<document><catalog><element-def tag=\"R\"/></catalog><flow name=\"A\"><element tag=\"R\"/><element tag=\"R\"/></flow></document>",
         "more than one root"},
        {"inline at block level",
         "<document><catalog><element-def tag=\"R\"/><element-def tag=\"I\" text=\"inline\"/></catalog>"
         "<flow name=\"A\"><element tag=\"R\"><element tag=\"I\"/></element></flow></document>",
         "outside a paragraph"},
        {"date on a block",
         "<document><catalog><element-def tag=\"R\" date=\"long\"/></catalog><flow name=\"A\"/></document>",
         "only paragraph definitions show a date"},
        {"unknown date form",
         "<document><catalog><element-def tag=\"P\" text=\"paragraph\" date=\"medium\"/></catalog><flow name=\"A\"/></document>",
         "unknown date form"},
        {"text in a block",
         "<document><catalog><element-def tag=\"R\"/></catalog><flow name=\"A\"><element tag=\"R\">loose</element></flow></document>",
         "text directly inside"},
    };
    for (const DamageCase& c : cases) {
        std::string path = Path("damaged.fm");
        testsupport::WriteFile(path, c.content);
        std::size_t openBefore = platform::OpenDocuments().size();
        F_ApiClearErrno();
        EXPECT_EQ(F_ApiSimpleOpen(path, 0), 0u) << c.name;
        EXPECT_EQ(F_ApiErrno(), HostErrBadFile) << c.name;
        EXPECT_NE(platform::LastFileError().find(c.messagePart), std::string::npos)
            << c.name << ": " << platform::LastFileError();
        EXPECT_NE(platform::LastFileError().find(path), std::string::npos) << c.name;
        EXPECT_EQ(platform::OpenDocuments().size(), openBefore) << c.name;
    }
}

struct FileFault : testsupport::NamedCase {
    std::string content;
    // The whole message after "PATH:".
    std::string message;
    const char* file = "odd.fm";
};

class FileFaults : public DocumentTest, public ::testing::WithParamInterface<FileFault> {};

// Each fault is refused with the file, the line, the element path and what
// is wrong, and nothing opens: what the writer could not write back as it
// was read is never read.
TEST_P(FileFaults, AreRefusedWithTheLineAndTheElement) {
    const FileFault& c = GetParam();
    std::string path = Path(c.file);
    testsupport::WriteFile(path, c.content);
    std::string error;
    EXPECT_EQ(platform::OpenFile(path, &error), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrBadFile);
    EXPECT_EQ(error, path + ":" + c.message);
    EXPECT_TRUE(platform::OpenDocuments().empty());
    EXPECT_TRUE(platform::OpenBooks().empty());
}

INSTANTIATE_TEST_SUITE_P(
    DamagedAndOddFiles, FileFaults,
    ::testing::Values(
        FileFault{"EmptyConditionNameInARun", InPara("<run conditions=\";\">x</run>"),
                    "6: in Para/run: an empty condition name in conditions=\";\""},
        FileFault{"EmptyConditionNameInARow",
                    InFlow("<element tag=\"Tbl\"><element tag=\"Body\"><element tag=\"Row\" conditions=\"a;;b\">"
                           "<element tag=\"Cell\"/></element></element></element>"),
                    "6: in Tbl/Body/Row: an empty condition name in conditions=\"a;;b\""},
        FileFault{"EmptyMarkerType", InPara("<marker type=\"\"/>"), "6: in Para/marker: a marker with an empty type"},
        FileFault{"EmptyMarkerTypeOfAMarkerElement", InPara("<element tag=\"Mark\" marker-type=\"\"/>"),
                    "6: in Para/Mark: a marker with an empty marker-type"},
        FileFault{"OverlongNul", InPara("before\xC0\x80" "after"), "6: the file is not UTF-8: an overlong form (C0 80)"},
        FileFault{"OverlongCarriageReturn", InPara("a\xC0\x8D"), "6: the file is not UTF-8: an overlong form (C0 8D)"},
        FileFault{"OverlongThreeBytes", InPara("\xE0\x80\xAF"), "6: the file is not UTF-8: an overlong form (E0 80 AF)"},
        FileFault{"Surrogate", InPara("\xED\xA0\x80"), "6: the file is not UTF-8: a UTF-16 surrogate (ED A0 80)"},
        FileFault{"BeyondUnicode", InPara("\xF4\x90\x80\x80"),
                    "6: the file is not UTF-8: a code beyond U+10FFFF (F4 90 80 80)"},
        FileFault{"StrayContinuationByte", InPara("\x80"), "6: the file is not UTF-8: a byte that starts no character (80)"},
        FileFault{"CharacterCutShort", InPara("\xE2\x82x"), "6: the file is not UTF-8: a character cut short (E2 82 78)"},
        FileFault{"Latin1Byte", InPara("caf\xE9!"), "6: the file is not UTF-8: a character cut short (E9 21 3C)"},
        FileFault{"NulByteAtTheStart", std::string(1, '\0') + InPara("x"), "1: the file holds a NUL byte"},
        FileFault{"NulByteInText", InPara(std::string("a\0b", 3)), "6: the file holds a NUL byte"},
        FileFault{"NulByteAsTheLastByte", InPara("x") + std::string(1, '\0'), "9: the file holds a NUL byte"},
        FileFault{"StrayByteAsTheLastByte", InPara("x") + "\xBF", "9: the file is not UTF-8: a byte that starts no character (BF)"},
        FileFault{"NulReference", InPara("one&#0;two"), "6: a character reference to NUL, which no text may hold"},
        FileFault{"NulHexReference", InPara("one&#x00;two"), "6: a character reference to NUL, which no text may hold"},
        FileFault{"SurrogateReference", InPara("&#xD800;"), "6: a character reference to a UTF-16 surrogate"},
        FileFault{"ReferenceBeyondUnicode", InPara("&#1114112;"), "6: a character reference beyond U+10FFFF"},
        // A "<!" inside a value opens no comment or CDATA section, so the
        // references after it are references all the same.
        FileFault{"ReferenceInAValueAfterACdataOpening",
                  InPara("<marker type=\"Hypertext\" text=\"a<![CDATA[&#91745718;b\"/>"),
                  "6: a character reference to what no text may hold (NUL, a UTF-16 surrogate or a value beyond U+10FFFF)"},
        FileFault{"NulReferenceInAValueAfterACommentOpening", InPara("<marker type=\"Hypertext\" text=\"<!--&#0;\"/>"),
                  "6: a character reference to what no text may hold (NUL, a UTF-16 surrogate or a value beyond U+10FFFF)"},
        FileFault{"SurrogateInTextAfterAnOpeningInAValue",
                  InPara("<marker type=\"Hypertext\" text=\"<![CDATA[\"/>&#xDFFF;"),
                  "6: a character reference to what no text may hold (NUL, a UTF-16 surrogate or a value beyond U+10FFFF)"},
        FileFault{"AnchorCharacterInText", InPara("a\xEF\xBF\xBC"),
                    "6: in Para: text holds U+FFFC, the character that stands for anchors; write the marker, "
                    "footnote or cross-reference as an element"},
        FileFault{"CrossReferenceInAnUnknownColor", InPara("<element tag=\"Ref\" source=\"a.fm\" color=\"Mauve\"/>"),
                  "6: in Para/Ref: color \"Mauve\" is not defined"},
        FileFault{"BareMarkerWithAnUnknownUnderlining", InPara("<marker type=\"Hypertext\" underline=\"wavy\"/>"),
                  "6: in Para/marker: unknown underlining \"wavy\""},
        FileFault{"MarkerElementWithAnEmptyConditionName", InPara("x<element tag=\"Mark\" conditions=\"Draft;;\"/>"),
                  "6: in Para/Mark: an empty condition name in conditions=\"Draft;;\""},
        FileFault{"FootnoteWithAnEmptyConditionName",
                  InPara("<element tag=\"Note\" conditions=\";\"><element tag=\"Para\">n</element></element>"),
                  "6: in Para/Note: an empty condition name in conditions=\";\""},
        FileFault{"IdBeyondTheLargestInt", InFlow("<element tag=\"Para\" id=\"2147483648\"/>"),
                    "6: in Para: element id \"2147483648\" is larger than 2147483647"},
        FileFault{"ElementInsideARun", InPara("<run>one<b/>two</run>"), "6: in Para/run/b: unexpected <b> in a <run>"},
        FileFault{"MarkerInsideARun", InPara("<run>one<marker/>two</run>"),
                    "6: in Para/run/marker: unexpected <marker> in a <run>"},
        FileFault{"TextDirectlyInAFootnote", InPara("<element tag=\"Note\">loose</element>"),
                    "6: in Para/Note: text directly inside footnote \"Note\""},
        FileFault{"ContentInAMarkerElement", InPara("<element tag=\"Mark\"><element tag=\"Emph\"/></element>"),
                    "6: in Para/Mark/Emph: unexpected <element> in marker \"Mark\""},
        FileFault{"TextInACrossReference", InPara("<element tag=\"Ref\" source=\"a.fm\">shown</element>"),
                    "6: in Para/Ref: text directly inside cross-reference \"Ref\""},
        FileFault{"ContentInABareMarker", InPara("<marker>text</marker>"), "6: in Para/marker: text directly inside a <marker>"},
        FileFault{"TextDirectlyInAnAttribute", InPara("<attribute name=\"Audience\">Expert</attribute>"),
                    "6: in Para/attribute: text directly inside attribute \"Audience\""},
        FileFault{"ElementInAValue", InPara("<attribute name=\"Audience\"><value>a<b/></value></attribute>"),
                    "6: in Para/attribute/value/b: unexpected <b> in a <value>"},
        FileFault{"DuplicateAttribute",
                    InPara("<attribute name=\"Audience\"><value>a</value></attribute>"
                           "<attribute name=\"Audience\"><value>b</value></attribute>"),
                    "6: in Para/attribute[2]: attribute \"Audience\" is given twice"},
        FileFault{"ParagraphDirectlyInATable", InFlow("<element tag=\"Tbl\"><element tag=\"Para\">x</element></element>"),
                    "6: in Tbl/Para: element \"Para\" cannot stand directly in \"Tbl\""},
        FileFault{"CellDirectlyInARowGroup",
                    InFlow("<element tag=\"Tbl\"><element tag=\"Body\"><element tag=\"Cell\"/></element></element>"),
                    "6: in Tbl/Body/Cell: element \"Cell\" cannot stand directly in \"Body\""},
        FileFault{"RowAsARoot", InFlow("<element tag=\"Row\"/>"), "6: in Row: element \"Row\" cannot be the root of a flow"},
        FileFault{"ParagraphThenElementInAFlow", InFlow("<p>plain</p>\n<element tag=\"Section\"/>"),
                    "7: in Section: flow \"A\" mixes elements and plain paragraphs"},
        FileFault{"TwoRoots", InFlow("<element tag=\"Section\"/>\n<element tag=\"Section\"/>"),
                    "7: in Section[2]: flow \"A\" holds more than one root element"},
        FileFault{"FaultOnALaterLine",
                    InFlow("<element tag=\"Section\">\n<element tag=\"Para\">one</element>\n<element tag=\"Para\">"
                           "<run colour=\"Red\">two</run></element>\n<element tag=\"Para\"/></element>"),
                    "8: in Section/Para[2]/run: a run has an unknown property \"colour\""},
        // The parse writes into the file's bytes (ends of names, references
        // resolved, line ends joined); the line of a fault is still the file's.
        FileFault{"FaultAfterReferencesAndCrLfLines",
                    InFlow("<element tag=\"Section\">\r\n<element tag=\"Para\">a &amp; b &lt;\r\nc&#x41;\r\n</element>\r\n"
                           "<element tag=\"Para\"><run colour=\"Red\">two</run></element></element>"),
                    "10: in Section/Para[2]/run: a run has an unknown property \"colour\""},
        FileFault{"StrayTextAfterCrLfLines", InFlow("<element tag=\"Section\">\r\n \r\n\t\r\n  stray</element>"),
                    "9: in Section: text directly inside block element \"Section\""},
        FileFault{"DamageAfterReferencesAndCrLfLines", InPara("a &amp;\r\nb\r\n<run>x</element>"),
                    "8: in Para/run: damaged file: Start-end tags mismatch"},
        FileFault{"ControlBytesAreEscaped", InFlow("<element tag=\"\x01\x1B[31m\"/>"),
                    "6: in \\x01\\x1B[31m: element tag \"\\x01\\x1B[31m\" is not in the catalog"},
        FileFault{"UnclosedRun", InPara("<run>x</element>"), "6: in Para/run: damaged file: Start-end tags mismatch"},
        FileFault{"Utf16WithByteOrderMark", std::string("\xFF\xFE<\0d\0", 6), "1: the file is in UTF-16; only UTF-8 files are read"},
        FileFault{"Utf16WithoutByteOrderMark", std::string("<\0?\0x\0", 6), "1: the file is in UTF-16; only UTF-8 files are read"},
        FileFault{"DeclaredLatin1",
                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<document/>",
                    "1: the file declares the encoding ISO-8859-1; only UTF-8 files are read"},
        FileFault{"NestedTooDeep", Nested(model::MaxNesting + 1),
                    "6: in Section/Section/Section/Section/.../Section/Section/Section/Section/Section: elements nest "
                    "deeper than 2000 levels"}),
    testsupport::CaseName{});

// A document whose catalog, on line 3, holds `entries`.
std::string WithCatalog(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document version=\"1\">\n<catalog>" + entries +
           "</catalog>\n<flow name=\"A\"/>\n</document>\n";
}

// A catalog with one paragraph format of these attributes.
std::string WithFormat(const std::string& attributes) { return WithCatalog("<paragraph-format " + attributes + "/>"); }

INSTANTIATE_TEST_SUITE_P(
    ParagraphFormats, FileFaults,
    ::testing::Values(
        FileFault{"FormatWithoutAName", WithFormat("size=\"12\""),
                  "3: in catalog/paragraph-format: a <paragraph-format> without a name"},
        FileFault{"FormatWithAnEmptyName", WithFormat("name=\"\" size=\"12\""),
                  "3: in catalog/paragraph-format: a <paragraph-format> without a name"},
        FileFault{"FormatDefinedTwice",
                  WithCatalog("<paragraph-format name=\"H\"/>\n<paragraph-format name=\"H\" size=\"9\"/>"),
                  "4: in catalog/paragraph-format[2]: paragraph format \"H\" is defined twice"},
        FileFault{"MisspeltProperty", WithFormat("name=\"H\" colour=\"Red\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has an unknown property \"colour\""},
        FileFault{"ContentInAFormat", WithCatalog("<paragraph-format name=\"H\">big</paragraph-format>"),
                  "3: in catalog/paragraph-format: text directly inside paragraph format \"H\""},
        FileFault{"SizeOfNoPoints", WithFormat("name=\"H\" size=\"0\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has size \"0\", which is not a length "
                  "from 1 to 400 points (such as 12 or 10.5)"},
        FileFault{"SizeBeyondTheRange", WithFormat("name=\"H\" size=\"400.01\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has size \"400.01\", which is not a "
                  "length from 1 to 400 points (such as 12 or 10.5)"},
        FileFault{"SizeWithAUnit", WithFormat("name=\"H\" size=\"12pt\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has size \"12pt\", which is not a "
                  "length from 1 to 400 points (such as 12 or 10.5)"},
        FileFault{"SizeInThousandths", WithFormat("name=\"H\" size=\"10.125\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has size \"10.125\", which is not a "
                  "length from 1 to 400 points (such as 12 or 10.5)"},
        FileFault{"SizeWithAnExponent", WithFormat("name=\"H\" size=\"1e2\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has size \"1e2\", which is not a "
                  "length from 1 to 400 points (such as 12 or 10.5)"},
        FileFault{"SizeEndingInAPoint", WithFormat("name=\"H\" size=\"12.\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has size \"12.\", which is not a "
                  "length from 1 to 400 points (such as 12 or 10.5)"},
        FileFault{"SizeOfManyDigits", WithFormat("name=\"H\" size=\"99999999999\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has size \"99999999999\", which is not "
                  "a length from 1 to 400 points (such as 12 or 10.5)"},
        FileFault{"NegativeSpaceAbove", WithFormat("name=\"H\" space-above=\"-6\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has space-above \"-6\", which is not a "
                  "length from 0 to 400 points (such as 12 or 10.5)"},
        FileFault{"EmptySpaceBelow", WithFormat("name=\"H\" space-below=\"\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has space-below \"\", which is not a "
                  "length from 0 to 400 points (such as 12 or 10.5)"},
        FileFault{"IndentBeyondTheRange", WithFormat("name=\"H\" indent=\"401\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has indent \"401\", which is not a "
                  "length from 0 to 400 points (such as 12 or 10.5)"},
        FileFault{"UnknownWeight", WithFormat("name=\"H\" weight=\"heavy\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has weight \"heavy\", which is not one "
                  "of normal, bold"},
        FileFault{"WeightInCapitals", WithFormat("name=\"H\" weight=\"Bold\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has weight \"Bold\", which is not one "
                  "of normal, bold"},
        FileFault{"UnknownStyle", WithFormat("name=\"H\" style=\"oblique\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has style \"oblique\", which is not one "
                  "of normal, italic"},
        // A named family would reach the page's style sheet as the file wrote it.
        FileFault{"NamedFamily", WithFormat("name=\"H\" family=\"Arial; color: red\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has family \"Arial; color: red\", which "
                  "is not one of serif, sans-serif, monospace, cursive, fantasy, system-ui"},
        FileFault{"UnknownFlag", WithFormat("name=\"H\" preformatted=\"maybe\""),
                  "3: in catalog/paragraph-format: paragraph format \"H\" has preformatted \"maybe\", which is not "
                  "yes or no"},
        FileFault{"DefinitionNamingAnUnknownFormat",
                  WithCatalog("<paragraph-format name=\"H\"/>\n<element-def tag=\"P\" text=\"paragraph\" "
                              "format=\"Heading\"/>"),
                  "4: in catalog/element-def: element definition \"P\" names the paragraph format \"Heading\", which "
                  "the catalog does not hold"},
        FileFault{"BlockDefinitionNamingAFormat",
                  WithCatalog("<paragraph-format name=\"H\"/><element-def tag=\"S\" format=\"H\"/>"),
                  "3: in catalog/element-def: only paragraph definitions take a format (\"S\")"},
        FileFault{"InlineDefinitionNamingAFormat",
                  WithCatalog("<paragraph-format name=\"H\"/><element-def tag=\"I\" text=\"inline\" format=\"H\"/>"),
                  "3: in catalog/element-def: only paragraph definitions take a format (\"I\")"},
        FileFault{"FormatOutsideTheCatalog",
                  "<document version=\"1\">\n<formats><paragraph-format name=\"H\"/></formats>\n</document>\n",
                  "2: in formats/paragraph-format: unexpected <paragraph-format> in <formats>"}),
    testsupport::CaseName{});

// Every entry of the catalog says which properties it has: a misspelt one
// is refused rather than dropped.
INSTANTIATE_TEST_SUITE_P(
    CatalogEntries, FileFaults,
    ::testing::Values(
        FileFault{"DefinitionWithAMisspeltType", WithCatalog("<element-def tag=\"T\" typ=\"table\"/>"),
                  "3: in catalog/element-def: element definition \"T\" has an unknown property \"typ\""},
        FileFault{"DefinitionWithAnUnknownProperty",
                  WithCatalog("<element-def tag=\"P\" text=\"paragraph\"/>\n<element-def tag=\"Q\" colour=\"Red\"/>"),
                  "4: in catalog/element-def[2]: element definition \"Q\" has an unknown property \"colour\""},
        FileFault{"AttributeDefinitionWithAnUnknownProperty",
                  WithCatalog("<element-def tag=\"P\"><attribute name=\"A\" type=\"string\" default=\"x\"/></element-def>"),
                  "3: in catalog/element-def/attribute: attribute \"A\" of \"P\" has an unknown property \"default\""},
        FileFault{"ChoiceWithAProperty",
                  WithCatalog("<element-def tag=\"P\"><attribute name=\"A\" type=\"choice\"><choice lang=\"en\">x</choice>"
                              "</attribute></element-def>"),
                  "3: in catalog/element-def/attribute/choice: a <choice> has an unknown property \"lang\""},
        FileFault{"DefaultWithAProperty",
                  WithCatalog("<element-def tag=\"P\"><attribute name=\"A\"><default value=\"x\"/></attribute></element-def>"),
                  "3: in catalog/element-def/attribute/default: a <default> has an unknown property \"value\""}),
    testsupport::CaseName{});

std::string Book(const std::string& entries) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book version=\"1\">\n" + entries + "\n</book>\n"; }

INSTANTIATE_TEST_SUITE_P(
    DamagedAndOddBooks, FileFaults,
    ::testing::Values(
        FileFault{"ComponentIsTheBooksFolder", Book("<component path=\".\"/>"),
                  "3: in component: component path \".\" names a folder, not a file", "odd.book"},
        FileFault{"ComponentIsAFolder", Book("<component path=\"a.fm\"/>\n<component path=\"../\"/>"),
                  "4: in component[2]: component path \"../\" names a folder, not a file", "odd.book"},
        FileFault{"ComponentWithoutAPath", Book("<component removal-mark=\"x\"/>"), "3: in component: a <component> without a path", "odd.book"},
        FileFault{"ReferenceInAComponentValueAfterACdataOpening",
                  Book("<component path=\"a.fm\" removal-mark=\"<![CDATA[&#0091745718;\"/>"),
                  "3: a character reference to what no text may hold (NUL, a UTF-16 surrogate or a value beyond U+10FFFF)",
                  "odd.book"},
        FileFault{"TextInABook", Book("Chapter1.fm"), "3: text directly inside <book>", "odd.book"},
        FileFault{"OtherEntry", Book("<chapter path=\"a.fm\"/>"), "3: in chapter: a book holds only <component path=\"...\"> entries", "odd.book"},
        FileFault{"OverlongForm", Book("<component path=\"a\xC0\xAF" "b.fm\"/>"), "3: the file is not UTF-8: an overlong form (C0 AF)", "odd.book"},
        FileFault{"NotABook", "<document/>", "1: not a book file (its root is <document>, not <book>)", "odd.book"},
        FileFault{"Damaged", Book("<component path=\"a.fm\">"), "4: in component: damaged file: Start-end tags mismatch", "odd.book"}),
    testsupport::CaseName{});

// Every cut of a good file either fails with a message or, where the cut
// happens to leave a complete document, opens; nothing else.
TEST_F(FileFormatDamageTest, EveryTruncationFailsCleanly) {
    std::string full = testsupport::ReadFile(std::string(KELM_FIXTURES_DIR) + "/sample.fm");
    std::string path = Path("cut.fm");
    int opened = 0;
    for (std::size_t cut = 0; cut < full.size(); cut += 53) {
        testsupport::WriteFile(path, full.substr(0, cut));
        ObjectId doc = F_ApiSimpleOpen(path, 0);
        if (doc) {
            ++opened;
            F_ApiClose(doc, 1);
        } else {
            EXPECT_NE(platform::LastFileError().find("damaged file"), std::string::npos) << cut;
        }
        EXPECT_TRUE(platform::OpenDocuments().empty()) << cut;
    }
    EXPECT_EQ(opened, 0) << "the root closes only at the very end";
}

TEST_F(FileFormatDamageTest, AMissingFileIsNotFound) {
    std::string error;
    EXPECT_EQ(platform::OpenFile(Path("absent.fm"), &error), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrFileNotFound);
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

TEST_F(FileFormatDamageTest, AFailedSaveLeavesTheOldFileAsItWas) {
    ObjectId doc = OpenFixture();
    std::string original = testsupport::ReadFile(Path("sample.fm"));
    // A file its owner made read-only is refused, whoever saves.
    testsupport::WriteFile(Path("locked.fm"), original);
    std::filesystem::permissions(Path("locked.fm"), std::filesystem::perms::owner_read);
    F_ApiAddText(doc, TextLoc{F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object, 0}, "changed ");
    EXPECT_EQ(F_ApiSimpleSave(doc, Path("locked.fm"), 0), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrSaveFailed);
    EXPECT_EQ(testsupport::ReadFile(Path("locked.fm")), original);
    EXPECT_EQ(F_ApiGetString(doc, doc, PropName), Path("sample.fm"));
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 1);
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiSimpleSave(doc, Path("missing/folder/x.fm"), 0), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrSaveFailed);
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"locked.fm", "sample.fm"}));
}

TEST_F(FileFormatDamageTest, ASaveIntoAReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    ObjectId doc = OpenFixture();
    std::string original = testsupport::ReadFile(Path("sample.fm"));
    F_ApiAddText(doc, TextLoc{F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object, 0}, "changed ");
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    EXPECT_EQ(F_ApiSimpleSave(doc, "", 0), 0u);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(testsupport::ReadFile(Path("sample.fm")), original);
}

}  // namespace
