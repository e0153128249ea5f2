// The pages of a rendered site and what the links of a document become on
// them: a file of the site is reached by its page, an element by its anchor
// (its unique id), a web address opens in a new tab, and nothing else is a
// live link.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace app {

struct Href {
    std::string url;
    bool external = false;  // a web address, opened in a new tab
};

class SitePages {
  public:
    // The page of the file at `path` (a full path): named after the file's
    // name, with only characters that need no escaping in a URL, and unique
    // in the site ("Chapter1.html", then "Chapter1-2.html"). The same path
    // keeps its page.
    std::string Add(const std::string& path);
    // The file reached through `page` itself ("" for a page that stands
    // alone, whose links to itself stay on it).
    void AddAs(const std::string& path, const std::string& page);
    std::optional<std::string> PageOf(const std::string& path) const;

  private:
    void Take(const std::string& path, const std::string& page);
    std::map<std::string, std::string> pages_;  // full path: page
    std::set<std::string> taken_{"index.html"};  // the pages in lower case, the index too
};

// http:// and https:// addresses only, in any letter case.
bool IsWebAddress(const std::string& text);
// A hypertext marker's command: "openObjectId PATH:5 ID" is PAGE#ID and
// "openlink PATH:..." is PAGE when PATH has a page; a web address is itself.
// Relative paths start at `folder`. Nothing for any other command.
std::optional<Href> HrefOfCommand(const SitePages& site, const std::string& command, const std::string& folder);
// A cross-reference's source: a web address, or the page of its file.
std::optional<Href> HrefOfSource(const SitePages& site, const std::string& source, const std::string& folder);

}  // namespace app
