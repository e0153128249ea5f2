// The writer's escaping. It looks for bytes to escape many at a time, in
// blocks and in the few bytes after the last whole block, so each kind of
// byte is put at every place of text shorter and longer than a block, and
// must be found there, in text and in an attribute alike; the bytes only
// text keeps raw (tab, line feed) stay raw there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/files/xml_output.h"

namespace {

using platform::fileformat::Layout;
using platform::fileformat::XmlFileOutput;

// An element <p> with `text` as its attribute `a` and as its content, as
// the writer writes it (through a pipe, so that no file is left behind).
std::string Written(std::string_view text) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    XmlFileOutput out(ends[1]);
    out.Start("p", Layout::AsIs);
    out.Attribute("a", text);
    out.Text(text);
    out.End();
    const bool finished = out.Finish();
    close(ends[1]);
    std::string written;
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        written.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    return finished ? written : "write failed";
}

struct Escape {
    char byte;
    const char* inText;
    const char* inAttribute;
};

TEST(XmlOutputTest, AByteToEscapeIsFoundAtEveryPlaceOfTheText) {
    const Escape escapes[] = {{'&', "&amp;", "&amp;"}, {'<', "&lt;", "&lt;"},     {'>', "&gt;", ">"},
                              {'"', "\"", "&quot;"},  {'\r', "&#13;", "&#13;"}, {'\t', "\t", "&#09;"},
                              {'\n', "\n", "&#10;"},  {'\x01', "&#01;", "&#01;"}};
    for (const Escape& escape : escapes) {
        for (std::size_t place = 0; place < 40; ++place) {
            for (std::size_t afterSize : {0, 5, 19}) {
                const std::string before(place, 'x'), after(afterSize, 'y');
                EXPECT_EQ(Written(before + escape.byte + after),
                          "<p a=\"" + before + escape.inAttribute + after + "\">" + before + escape.inText + after +
                              "</p>")
                    << "byte " << int(escape.byte) << " after " << place << " and before " << afterSize << " others";
            }
        }
    }
}

// Plain text of every length up to a few blocks is written as it is, and
// a NUL (which no text of the model holds) ends it.
TEST(XmlOutputTest, PlainTextOfAnyLengthIsWrittenAsItIsUpToANul) {
    for (std::size_t size = 0; size < 50; ++size) {
        const std::string plain(size, 'x');
        EXPECT_EQ(Written(plain), "<p a=\"" + plain + "\">" + plain + "</p>") << size << " bytes";
        EXPECT_EQ(Written(plain + std::string(1, '\0') + "gone"), "<p a=\"" + plain + "\">" + plain + "</p>")
            << size << " bytes before a NUL";
    }
}

}  // namespace
