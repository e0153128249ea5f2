// Reading a book file: its components, in order.
#include <string>
#include <vector>

#include "platform/files/file_format.h"
#include "platform/files/file_reading.h"
#include "platform/files/xml_tokenizer.h"

namespace platform::fileformat {
namespace {

using namespace reading;

// The entries of a <book>, whose start was read last, up to its end. The
// content of a component is passed over.
void ReadBookEntries(XmlTokenizer& xml, const std::string& folder, std::vector<BookEntry>& entries) {
    for (Token token = NextToken(xml); token != Token::End; token = NextToken(xml)) {
        if (token == Token::Text) {
            if (!IsBlank(xml.Text())) Fail(xml.Offset(), "text directly inside <book>");
            continue;
        }
        const std::size_t at = xml.Offset();
        if (xml.Name() != "component") Fail(at, "a book holds only <component path=\"...\"> entries");
        const std::string file(xml.Find("path").value_or(""));
        if (file.empty()) Fail(at, "a <component> without a path");
        const std::string absolute = AbsolutePath(file, folder);
        // Such a path could not be written back as a file name.
        if (absolute.back() == '/') Fail(at, "component path " + Quoted(file) + " names a folder, not a file");
        entries.push_back(BookEntry{absolute, std::string(xml.Find("removal-mark").value_or("")), at});
        SkipElement(xml);
    }
}

}  // namespace

bool ReadBook(const std::string& path, std::vector<BookEntry>* entries, std::string* error) {
    std::string content;
    if (!ReadWholeFile(path, &content, error) || !CheckFile(path, content, error)) return false;
    XmlTokenizer xml(content);
    const std::string folder = FolderOf(path);
    return ReadFile(path, xml, "book", [&] { ReadBookEntries(xml, folder, *entries); }, error);
}

}  // namespace platform::fileformat
