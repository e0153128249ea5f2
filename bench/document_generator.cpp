#include "bench/document_generator.h"

#include <fstream>
#include <functional>

namespace bench {
namespace {

const char* const Catalog = R"(  <catalog>
    <element-def tag="Chapter" type="container" text="block">
      <attribute name="Product" type="strings"><default>All</default></attribute>
      <attribute name="Audience" type="strings"/>
    </element-def>
    <element-def tag="Section" type="container" text="block">
      <attribute name="Product" type="strings"/>
      <attribute name="Platform" type="strings"/>
    </element-def>
    <element-def tag="Para" type="container" text="paragraph">
      <attribute name="Product" type="strings"/>
      <attribute name="Audience" type="strings"/>
    </element-def>
    <element-def tag="Note" type="footnote"/>
    <element-def tag="Table" type="table"/>
    <element-def tag="Body" type="body"/>
    <element-def tag="Row" type="row">
      <attribute name="Platform" type="strings"/>
    </element-def>
    <element-def tag="Cell" type="cell"/>
  </catalog>
  <formats>
    <color name="Red"/><color name="Green"/><color name="Blue"/><color name="Teal"/>
    <color name="Navy"/><color name="Olive"/><color name="Purple"/><color name="Maroon"/>
  </formats>
)";

const char* const Products[] = {"Alpha", "Beta", "Gamma", "Alpha Beta"};
const char* const Audiences[] = {"Novice", "Expert", "Admin"};
const char* const Platforms[] = {"Linux", "Windows", "Mac"};

enum class Footnotes { EveryFiftieth, None };

// Emits elements with consecutive unique ids and counts them.
class Writer {
public:
    explicit Writer(std::ostream& out) : out_(out) {}

    int Count() const { return next_ - 1; }

    // Every fiftieth paragraph holds a footnote unless `notes` says none.
    void Para(int depthAttrs, Footnotes notes = Footnotes::EveryFiftieth) {
        const int id = next_++;
        out_ << "<element tag=\"Para\" id=\"" << id << "\">";
        if (depthAttrs % 3 == 0) Attribute("Product", Products[id % 4]);
        if (depthAttrs % 5 == 0) Attribute("Audience", Audiences[id % 3]);
        out_ << "Paragraph " << id << " of generated text.";
        if (notes == Footnotes::EveryFiftieth && id % 50 == 0) Footnote();
        out_ << "</element>\n";
    }

    void Table(int rows) {
        const int tableId = next_++;
        const int bodyId = next_++;
        out_ << "<element tag=\"Table\" id=\"" << tableId << "\"><element tag=\"Body\" id=\"" << bodyId << "\">\n";
        for (int r = 0; r < rows; ++r) {
            const int rowId = next_++;
            out_ << "<element tag=\"Row\" id=\"" << rowId << "\">";
            Attribute("Platform", Platforms[rowId % 3]);
            for (int c = 0; c < 2; ++c) {
                out_ << "<element tag=\"Cell\" id=\"" << next_++ << "\">";
                Para(c);
                out_ << "</element>";
            }
            out_ << "</element>\n";
        }
        out_ << "</element></element>\n";
    }

    // An element left open for its children; with a null value, without the attribute.
    void Open(const char* tag, const char* attribute, const char* value) {
        out_ << "<element tag=\"" << tag << "\" id=\"" << next_++ << "\">";
        if (value) Attribute(attribute, value);
        out_ << "\n";
    }

    void Close() { out_ << "</element>\n"; }

private:
    void Attribute(const char* name, const char* value) {
        out_ << "<attribute name=\"" << name << "\"><value>" << value << "</value></attribute>";
    }

    void Footnote() {
        const int noteId = next_++;
        const int paraId = next_++;
        out_ << "<element tag=\"Note\" id=\"" << noteId << "\"><element tag=\"Para\" id=\"" << paraId
             << "\">A generated footnote.</element></element>";
    }

    std::ostream& out_;
    int next_ = 1;
};

// A section holds 40 paragraphs and a table of 5 rows: about 66 elements.
void WriteSection(Writer& writer, int index) {
    writer.Open("Section", "Platform", Platforms[index % 3]);
    for (int p = 0; p < 40; ++p) writer.Para(p);
    writer.Table(5);
    writer.Close();
}

enum class ChainText { AtTheBottom, AtEveryLevel };

// A chapter, nested sections and a paragraph at the bottom, `depth` levels
// in all; with AtEveryLevel each section holds a paragraph of its own before
// the next section. No paragraph has a footnote, which would nest deeper.
void WriteChain(Writer& writer, int depth, ChainText text) {
    const int sections = depth - 2;
    writer.Open("Chapter", "Audience", "Novice Expert");
    for (int level = 0; level < sections; ++level) {
        writer.Open("Section", "Platform", level == 0 ? "Linux" : nullptr);
        if (text == ChainText::AtEveryLevel) writer.Para(1, Footnotes::None);
    }
    writer.Para(1, Footnotes::None);
    for (int level = 0; level < sections; ++level) writer.Close();
    writer.Close();
}

// The document around the main flow's content that `writeContent` emits.
bool WriteDocumentFile(const std::string& path, const std::function<void(Writer&)>& writeContent) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document version=\"1\">\n" << Catalog;
    out << "  <flow name=\"A\" main=\"yes\">\n";
    Writer writer(out);
    writeContent(writer);
    out << "  </flow>\n</document>\n";
    return static_cast<bool>(out.flush());
}

}  // namespace

bool WriteGeneratedDocument(const std::string& path, int elements) {
    return WriteDocumentFile(path, [elements](Writer& writer) {
        writer.Open("Chapter", "Audience", "Novice Expert");
        for (int section = 0; writer.Count() < elements; ++section) WriteSection(writer, section);
        writer.Close();
    });
}

bool WriteDeepDocument(const std::string& path, int depth) {
    return WriteDocumentFile(path, [depth](Writer& writer) { WriteChain(writer, depth, ChainText::AtTheBottom); });
}

bool WriteDeepParagraphsDocument(const std::string& path, int depth) {
    return WriteDocumentFile(path, [depth](Writer& writer) { WriteChain(writer, depth, ChainText::AtEveryLevel); });
}

std::string WriteGeneratedBook(const std::string& folder, int chapters, int chapterElements) {
    const std::string book = folder + "/Book.book";
    std::ofstream out(book, std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book version=\"1\">\n";
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        const std::string name = "Chapter" + std::to_string(chapter) + ".fm";
        if (!WriteGeneratedDocument(folder + "/" + name, chapterElements)) return "";
        out << "  <component path=\"" << name << "\"/>\n";
    }
    out << "</book>\n";
    return out.flush() ? book : "";
}

}  // namespace bench
