// Small documents for the tests of the file format: a catalog of every kind
// of element, and the flow's content as the test gives it.
#pragma once

#include <string>

namespace testsupport {

// A document whose flow holds `flow`, starting on line 6, with a catalog of
// every kind of element.
inline std::string InFlow(const std::string& flow) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<document version=\"1\">\n"
           "<catalog><element-def tag=\"Section\"/><element-def tag=\"Para\" text=\"paragraph\">"
           "<attribute name=\"Audience\" type=\"strings\"/></element-def><element-def tag=\"Emph\" text=\"inline\"/>"
           "<element-def tag=\"Note\" type=\"footnote\"/><element-def tag=\"Mark\" type=\"marker\"/>"
           "<element-def tag=\"Ref\" type=\"xref\"/><element-def tag=\"Tbl\" type=\"table\"/>"
           "<element-def tag=\"Body\" type=\"body\"/><element-def tag=\"Row\" type=\"row\"/>"
           "<element-def tag=\"Cell\" type=\"cell\"/></catalog>\n"
           "<formats><condition name=\"Draft\"/></formats>\n"
           "<flow name=\"A\">\n" +
           flow + "\n</flow>\n</document>\n";
}

inline std::string InPara(const std::string& content) { return InFlow("<element tag=\"Para\">" + content + "</element>"); }

enum class Nesting { Blocks, Inlines };

// Elements `levels` deep: sections in one another, or a paragraph holding
// inline elements in one another around a letter.
inline std::string Nested(int levels, Nesting kind = Nesting::Blocks) {
    std::string open = kind == Nesting::Blocks ? "" : "<element tag=\"Para\">";
    std::string close = kind == Nesting::Blocks ? "" : "</element>";
    const char* inner = kind == Nesting::Blocks ? "<element tag=\"Section\">" : "<element tag=\"Emph\">";
    for (int level = static_cast<int>(open.size() > 0); level < levels; ++level) open += inner, close += "</element>";
    return InFlow(open + (kind == Nesting::Blocks ? "" : "x") + close);
}

}  // namespace testsupport
