// Texts that the in-process plug-in tests and the end-to-end tests share: the
// banner of the plug-in's messages, and pieces of the stored form of
// documents and books, written as a person would write them by hand.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The banner every plug-in message starts with, blank line included.
inline const std::string Banner = "-- KELM plugin message --\n\n";

// What the validation report tells when its template fails: it cannot be
// copied into a report, it has no structure, it lacks a line's definition.
inline const std::string ReportNotGenerated =
    Banner +
    "An error occurred while generating the plugin report. Make sure that the template is in your Corvane subfolder "
    "and that it isn't corrupt.";
inline const std::string ReportTemplateBroken =
    Banner +
    "There is an error in the report template. It has either been changed manually, or it is corrupt. The plugin "
    "report cannot be generated. Please replace the template file with a non-corrupt original.";
inline const std::string ReportLineNotWritten =
    Banner +
    "A critical error occurred while printing to the error report. The template may have been altered or it may be "
    "corrupt. Please contact Corvane.";

// An attribute value list as an element carries it.
inline std::string Attribute(const std::string& name, const std::vector<std::string>& values) {
    std::string xml = R"(<attribute name=")" + name + R"(">)";
    for (const std::string& value : values) xml += "<value>" + value + "</value>";
    return xml + "</attribute>";
}

inline std::string Element(const std::string& tag, const std::string& content = "") {
    return R"(<element tag=")" + tag + R"(">)" + content + "</element>";
}

// A chapter of one paragraph: the text, then a cross-reference to each file
// named, in order (unique ids from 3 on).
inline std::string LinkedChapter(const std::string& text, const std::vector<std::string>& xrefTargets) {
    std::string xrefs;
    int id = 3;
    for (const std::string& target : xrefTargets) {
        xrefs += R"(<element tag="Link" id=")" + std::to_string(id++) + R"(" source=")" + target + R"(" text="see"/>)";
    }
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"/>
    <element-def tag="Link" type="xref"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1"><element tag="Para" id="2">)" +
           text + xrefs + R"(</element></element>
  </flow>
</document>
)";
}

// A book file listing those component paths in order.
inline std::string BookText(const std::vector<std::string>& componentPaths) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book version=\"1\">\n";
    for (const std::string& path : componentPaths) xml += "  <component path=\"" + path + "\"/>\n";
    return xml + "</book>\n";
}

}  // namespace testsupport
