#include "platform/files/xml_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/named_case.h"

namespace {

using platform::fileformat::XmlTokenizer;
using Token = XmlTokenizer::Token;

// The tokens of `text`, one a line: "S name@offset a=value…", "T@offset text",
// "D name a=value…", "E", and "Finished" or "Damaged: what".
std::string Tokens(std::string text) {
    XmlTokenizer xml(text);
    std::string out;
    for (;;) {
        const Token token = xml.Next();
        switch (token) {
            case Token::Start:
            case Token::Declaration:
                out += token == Token::Start ? "S " : "D ";
                out += std::string(xml.Name()) + "@" + std::to_string(xml.Offset());
                for (const auto& attribute : xml.Attributes())
                    out += " " + std::string(attribute.name) + "=" + std::string(attribute.value);
                out += "\n";
                break;
            case Token::End:
                out += "E\n";
                break;
            case Token::Text:
                out += "T@" + std::to_string(xml.Offset()) + " " + std::string(xml.Text()) + "\n";
                break;
            case Token::Finished:
                return out + "Finished";
            case Token::Damaged:
                return out + "Damaged: " + xml.Fault();
        }
    }
}

struct TokenCase : testsupport::NamedCase {
    std::string text;
    std::string tokens;
};

class XmlTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(XmlTokens, AreThoseOfTheText) { EXPECT_EQ(Tokens(GetParam().text), GetParam().tokens); }

INSTANTIATE_TEST_SUITE_P(
    ReadAsWritten, XmlTokens,
    ::testing::Values(
        TokenCase{"ElementsAtTheirNames", "<a><b/>x</a>", "S a@1\nS b@4\nE\nT@7 x\nE\nFinished"},
        TokenCase{"References", "<a b=\"&lt;&#65;&#x42;\">&amp;&apos;&quot;&gt;&#xe9;</a>",
                  "S a@1 b=<AB\nT@23 &'\">\xC3\xA9\nE\nFinished"},
        TokenCase{"WhatIsNoReferenceStaysAsWritten", "<a>&nbsp; &#x; &#12a; &am &</a>",
                  "S a@1\nT@3 &nbsp; &#x; &#12a; &am &\nE\nFinished"},
        TokenCase{"LineEndsAndWhitespaceInValues", "<a b=\"1\r\n2\t3\n4\r5&#10;\">x\r\ny\rz</a>",
                  "S a@1 b=1 2 3 4 5\n\nT@23 x\ny\nz\nE\nFinished"},
        TokenCase{"SingleQuotesAndSpacesAroundTheEqualsSign", "<a b = 'say \"hi\"' c='&apos;'/>",
                  "S a@1 b=say \"hi\" c='\nE\nFinished"},
        TokenCase{"EveryAttributeInOrderTwiceNamedToo", "<a b=\"1\" b=\"2\"/>", "S a@1 b=1 b=2\nE\nFinished"},
        TokenCase{"CdataAndCommentsSplitText", "<a>x<![CDATA[<y>&amp;\r\n]]>z<!-- <c> -->w</a>",
                  "S a@1\nT@3 x\nT@13 <y>&amp;\n\nT@26 z\nT@39 w\nE\nFinished"},
        TokenCase{"WhitespaceBetweenTagsIsText", "<a> <b/>\n</a>", "S a@1\nT@3  \nS b@5\nE\nT@8 \n\nE\nFinished"},
        TokenCase{"WhatStandsOutsideTheElements",
                  "junk<?xml version=\"1.0\" encoding='UTF-8'?>\n<!DOCTYPE d [<!ELEMENT d ANY><!-- > -->]>"
                  "<?pi x > y?><d/>text<e/><![CDATA[z]]>",
                  "D xml@6 version=1.0 encoding=UTF-8\nE\nS d@97\nE\nS e@105\nE\nFinished"},
        // Its attributes end at the first "?>"; one that ends in '>' before
        // it leaves the declaration open, and it takes more attributes after
        // each processing instruction inside it.
        TokenCase{"ADeclarationLeftOpenTakesContent", "<?xml a=\"1\">x<?p?><?q?> b=\"2\"/><d/>",
                  "D xml@2 a=1\nT@12 x\nD xml@2 b=2\nE\nS d@32\nE\nFinished"}),
    testsupport::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    Damaged, XmlTokens,
    ::testing::Values(
        TokenCase{"Empty", "", "Damaged: No document element found"},
        TokenCase{"TextAlone", "just text", "Damaged: No document element found"},
        TokenCase{"Unclosed", "<a><b>", "S a@1\nS b@4\nDamaged: Start-end tags mismatch"},
        TokenCase{"OtherEnd", "<a></b>", "S a@1\nDamaged: Start-end tags mismatch"},
        TokenCase{"EndWithoutStart", "<a/></a>", "S a@1\nE\nDamaged: Start-end tags mismatch"},
        TokenCase{"AttributesNotSetApart", "<a b=\"1\"c=\"2\"/>", "Damaged: Error parsing element attribute"},
        TokenCase{"UnquotedValue", "<a b=1/>", "Damaged: Error parsing element attribute"},
        TokenCase{"UnclosedValue", "<a b=\"1/>", "Damaged: Error parsing element attribute"},
        TokenCase{"SlashInsideATag", "<a / >", "Damaged: Error parsing start element tag"},
        TokenCase{"JunkInAnEndTag", "<a></a b>", "S a@1\nDamaged: Error parsing end element tag"},
        TokenCase{"ATagThatIsNone", "<a>< b</a>", "S a@1\nDamaged: Could not determine tag type"},
        TokenCase{"AStrayOpeningAtTheEnd", "<a/><", "S a@1\nE\nDamaged: Could not determine tag type"},
        TokenCase{"ADeclarationInsideAnElement", "<a><?xml?></a>",
                  "S a@1\nDamaged: Error parsing document declaration/processing instruction"},
        TokenCase{"AnUnclosedInstruction", "<a/><?pi", "S a@1\nE\nDamaged: Error parsing document declaration/processing instruction"},
        TokenCase{"AHalfComment", "<a><!- x --></a>", "S a@1\nDamaged: Error parsing comment"},
        TokenCase{"AnUnclosedComment", "<a><!-- x </a>", "S a@1\nDamaged: Error parsing comment"},
        TokenCase{"AnUnclosedCdata", "<a><![CDATA[x</a>", "S a@1\nDamaged: Error parsing CDATA section"},
        TokenCase{"ADocumentTypeInsideAnElement", "<a><!DOCTYPE a></a>",
                  "S a@1\nDamaged: Error parsing document type declaration"},
        TokenCase{"AnUnclosedDocumentType", "<!DOCTYPE a [<!ELEMENT a ANY>", "Damaged: Error parsing document type declaration"}),
    testsupport::CaseName{});

TEST(XmlTokenizer, FindsTheFirstAttributeOfAName) {
    std::string text = "<a b=\"1\" c=\"\" b=\"2\"/>";
    XmlTokenizer xml(text);
    ASSERT_EQ(xml.Next(), Token::Start);
    EXPECT_EQ(xml.Find("b"), "1");
    EXPECT_EQ(xml.Find("c"), "");
    EXPECT_EQ(xml.Find("d"), std::nullopt);
    EXPECT_EQ(xml.Depth(), 1u);
    EXPECT_EQ(xml.Next(), Token::End);
    EXPECT_EQ(xml.Depth(), 0u);
    EXPECT_EQ(xml.Next(), Token::Finished);
}

}  // namespace
