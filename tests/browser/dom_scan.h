// Reads the DOM that the browser built, as it serializes it (--dump-dom),
// for what a link check needs: every link and every place a link can land.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace browsercheck {

struct DomLink {
    std::string href;    // the href attribute as the page has it, entities decoded
    std::string target;  // the target attribute, empty when it has none
    bool operator==(const DomLink&) const = default;
};

// A link that starts inside another one.
struct NestedLink {
    std::string outer;  // the href of the link it is in
    std::string inner;
    bool operator==(const NestedLink&) const = default;
};

struct PageDom {
    std::vector<DomLink> links;          // every <a href>, in page order
    std::map<std::string, int> anchors;  // every element id and <a name>, with how often it occurs
    // Links inside links: a browser never builds them, it splits the outer
    // link, so only a page's own HTML shows them.
    std::vector<NestedLink> nested;
};

// Scans serialized HTML; the text of script, style, textarea and title
// elements is skipped, as it holds no elements.
PageDom ScanDom(std::string_view html);

// Replaces character references (&amp;, &#38;, &#x26;, …) by their characters.
std::string DecodeEntities(std::string_view text);

}  // namespace browsercheck
