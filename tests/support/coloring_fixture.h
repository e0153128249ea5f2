// Shared pieces of the coloring tests: a scheme set up in memory, documents
// written into a scratch folder, and reading back what coloring left on the text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/settings/settings_elements.h"
#include "tests/support/plugin_test.h"

namespace testsupport {

// A rule whose conditions each name one attribute and its values.
inline ColoringRule Rule(const std::string& color, int style, int override,
                         const std::vector<std::pair<std::string, std::vector<std::string>>>& conditions,
                         int matchAll = 0) {
    ColoringRule rule;
    rule.ColorName = color;
    rule.Style = style;
    rule.Override = override;
    rule.MatchAll = matchAll;
    for (const auto& [name, values] : conditions) rule.Entries.push_back({name, {values}});
    return rule;
}

inline void UseScheme(const std::vector<ColoringRule>& rules, SchemeOptions options = {}) {
    ActiveColoringSchemeName = "Test scheme";
    ColoringOptions = options;
    ColoringRules = rules;
}

// A root without attributes over `count` paragraphs that all match a rule
// on Product=Alpha: unique ids 2 to count + 1, enough of them for the walk to
// reach its Esc checks.
inline std::string LongChapter(int count) {
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Product" type="strings"/></element-def>
  </catalog>
  <flow name="A" main="yes"><element tag="Chapter" id="1">)";
    for (int i = 1; i <= count; ++i)
        text += "<element tag=\"Para\" id=\"" + std::to_string(i + 1) +
                "\"><attribute name=\"Product\"><value>Alpha</value></attribute>Paragraph</element>";
    return text + "</element></flow>\n</document>\n";
}

// The text properties coloring sets, read at one character.
struct Look {
    std::string color;  // "" for text without a color of its own
    int underline = 0;
    int overline = 0;
    int strikethrough = 0;
    int changeBar = 0;
    bool operator==(const Look&) const = default;
};

inline void PrintTo(const Look& look, std::ostream* os) {
    *os << "{\"" << look.color << "\", underline " << look.underline << ", overline " << look.overline
        << ", strikethrough " << look.strikethrough << ", change bar " << look.changeBar << "}";
}

inline Look LookAt(ObjectId doc, const TextLoc& at) {
    const ObjectId color = F_ApiGetTextPropVal(doc, at, TextColor).idValue;
    return {color == 0 ? "" : F_ApiGetString(doc, color, PropName),
            F_ApiGetTextPropVal(doc, at, TextUnderlining).intValue, F_ApiGetTextPropVal(doc, at, TextOverline).intValue,
            F_ApiGetTextPropVal(doc, at, TextStrikethrough).intValue,
            F_ApiGetTextPropVal(doc, at, TextChangeBar).intValue};
}

inline Look Colored(const std::string& color, int underline = 0) { return {color, underline, 0, 0, 0}; }
inline const Look Plain{};

// A scratch folder; every test starts from a fresh session with no scheme,
// and must have used every answer it queued and left no interaction unanswered.
class ColoringTest : public testsupport::PluginTest {
protected:
    void TearDown() override {
        EXPECT_TRUE(platform::TakeInteractionErrors().empty());
        EXPECT_TRUE(platform::PendingAnswers().empty());
        PluginTest::TearDown();
    }

    // The character `offset` characters into the element's text.
    TextLoc At(ObjectId doc, int uniqueId, int offset = 0) const {
        TextLoc begin = F_ApiGetTextRange(doc, El(doc, uniqueId), ElemTextRange).begin;
        begin.offset += offset;
        return begin;
    }
    // The last character of the element's text.
    TextLoc LastOf(ObjectId doc, int uniqueId) const {
        TextLoc end = F_ApiGetTextRange(doc, El(doc, uniqueId), ElemTextRange).end;
        end.offset -= 1;
        return end;
    }
    Look LookOf(ObjectId doc, int uniqueId, int offset = 0) const { return LookAt(doc, At(doc, uniqueId, offset)); }
};

}  // namespace testsupport
