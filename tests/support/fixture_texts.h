// Texts that the in-process plug-in tests and the end-to-end tests share: the
// banner of the plug-in's messages, and pieces of the stored form of
// documents and books, written as a person would write them by hand.
#pragma once

#include <string>
#include <vector>

namespace fixture {

// The banner every plug-in message starts with, blank line included.
inline const std::string Banner = "-- KELM plugin message --\n\n";

// An attribute value list as an element carries it.
inline std::string Attribute(const std::string& name, const std::vector<std::string>& values) {
    std::string xml = R"(<attribute name=")" + name + R"(">)";
    for (const std::string& value : values) xml += "<value>" + value + "</value>";
    return xml + "</attribute>";
}

inline std::string Element(const std::string& tag, const std::string& content = "") {
    return R"(<element tag=")" + tag + R"(">)" + content + "</element>";
}

// A book file listing those component paths in order.
inline std::string BookText(const std::vector<std::string>& componentPaths) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book version=\"1\">\n";
    for (const std::string& path : componentPaths) xml += "  <component path=\"" + path + "\"/>\n";
    return xml + "</book>\n";
}

}  // namespace fixture
