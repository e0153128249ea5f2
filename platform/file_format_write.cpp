// Writing the model in the document file format, and atomic file writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <unordered_set>

#include "platform/file_format.h"
#include "platform/file_format_names.h"

namespace platform::fileformat {
namespace {

using namespace model;

// Tries the three kinds in turn and takes the first that knows the id. An id that belongs to none
// of them gives an empty string, so a caller that writes the result unconditionally produces an
// empty attribute.
std::string NameOfObject(const Document& doc, ObjectId id) {
    if (auto* color = doc.Find<Color>(id)) return color->name;
    if (auto* condition = doc.Find<ConditionFormat>(id)) return condition->name;
    if (auto* type = doc.Find<MarkerType>(id)) return type->name;
    return "";
}

// Keeps the order of the ids. An id that resolves to nothing still contributes an empty name to
// the list handed to JoinConditionNames.
std::string ConditionNames(const Document& doc, const std::vector<ObjectId>& ids) {
    std::vector<std::string> names;
    for (ObjectId id : ids) names.push_back(NameOfObject(doc, id));
    return JoinConditionNames(names);
}

// The absence of the attribute stands for "no": zero writes nothing at all, and any other value
// writes "yes".
void SetFlag(pugi::xml_node node, const char* name, int value) {
    if (value) node.append_attribute(name) = "yes";
}

// Only properties that are set become attributes, so a missing attribute means the property is at
// its zero or empty value.
void WriteRunProps(pugi::xml_node run, const Document& doc, const TextProps& props) {
    if (props.color) run.append_attribute("color") = NameOfObject(doc, props.color).c_str();
    if (props.underlining) run.append_attribute("underline") = UnderlineName(props.underlining);
    SetFlag(run, "strikethrough", props.strikethrough);
    SetFlag(run, "overline", props.overline);
    SetFlag(run, "change-bar", props.changeBar);
    if (!props.conditions.empty()) run.append_attribute("conditions") = ConditionNames(doc, props.conditions).c_str();
}

void WriteMarker(pugi::xml_node parent, const Document& doc, const Marker& marker) {
    pugi::xml_node node = parent.append_child("marker");
    node.append_attribute("type") = NameOfObject(doc, marker.type).c_str();
    node.append_attribute("text") = marker.text.c_str();
}

// Text of [from, to) without elements: runs of equal properties, bare markers.
void WriteText(pugi::xml_node parent, const Document& doc, const Paragraph& para, int from, int to) {
    // A piece is either an anchor or a stretch of text. The returns inside the lambda end only the
    // current piece, not the walk.
    ForEachTextPiece(para, from, to, [&](const TextPiece& piece) {
        if (piece.anchor) {
            // A marker that belongs to an element is written by WriteInlineElement, so it is
            // skipped here; otherwise it would appear twice in the file. Anchors of other objects
            // write nothing.
            if (auto* marker = doc.Find<Marker>(piece.anchor); marker && !marker->element)
                WriteMarker(parent, doc, *marker);
            return;
        }
        if (piece.text.empty()) return;
        // The copy guarantees the terminating zero that c_str() hands to pugixml.
        const std::string text(piece.text);
        // Property index 0 is written as bare text without consulting propTable. Any other index
        // gets a run node carrying the properties.
        if (piece.props == 0) {
            parent.append_child(pugi::node_pcdata).set_value(text.c_str());
            return;
        }
        pugi::xml_node run = parent.append_child("run");
        WriteRunProps(run, doc, doc.propTable[piece.props]);
        run.append_child(pugi::node_pcdata).set_value(text.c_str());
    });
}

// Declared ahead because WriteInlineContent and WriteInlineElement call each other for nested
// elements.
void WriteInlineElement(pugi::xml_node parent, const Document& doc, const Element& element, const std::string& folder);

// The content of a paragraph or inline element between `from` and `to`.
void WriteInlineContent(pugi::xml_node node, const Document& doc, const Paragraph& para, int from, int to,
                        const Element* child, const std::string& folder) {
    // `pos` is the offset up to which everything has been written. With from 0, to 10 and one
    // child at 3..6, the loop writes text 0..3, then the child, which writes its own 3..6, then
    // text 6..10.
    int pos = from;
    while (child || pos < to) {
        if (child && child->start <= pos) {
            WriteInlineElement(node, doc, *child, folder);
            // Taking the maximum keeps `pos` from moving backwards when a child ends before it,
            // which would write the same text twice.
            pos = std::max(pos, child->end);
            child = child->next;
            continue;
        }
        int stop = child ? std::min(child->start, to) : to;
        // Reached when the range is used up but the next child starts beyond `to`. Without the
        // break `pos` would stop advancing and the loop would not end. A child starting exactly at
        // `to` is still written, by the branch above.
        if (stop <= pos) break;
        WriteText(node, doc, para, pos, stop);
        pos = stop;
    }
}

pugi::xml_node StartElement(pugi::xml_node parent, const Element& element) {
    pugi::xml_node node = parent.append_child("element");
    node.append_attribute("tag") = element.def->tag.c_str();
    node.append_attribute("id") = element.uniqueId;
    return node;
}

// Values are child nodes rather than one XML attribute, since an entry can hold several. An entry
// without values still leaves its named node.
void WriteAttributes(pugi::xml_node node, const Element& element) {
    for (const AttributeEntry& entry : element.attributes) {
        pugi::xml_node attr = node.append_child("attribute");
        attr.append_attribute("name") = entry.name.c_str();
        for (const std::string& value : entry.values.items) attr.append_child("value").text() = value.c_str();
    }
}

// Writes the type-specific XML attributes first, then the element's own attributes, then its
// content. Markers and cross-references carry their text in XML attributes and get no content
// nodes.
void WriteInlineElement(pugi::xml_node parent, const Document& doc, const Element& element, const std::string& folder) {
    pugi::xml_node node = StartElement(parent, element);
    switch (element.Type()) {
        case ElemTypeMarker: {
            // The cast relies on the definition's type agreeing with the kind of object attached
            // to the element; the same holds for the other casts on element.object.
            auto* marker = static_cast<const Marker*>(element.object);
            node.append_attribute("marker-type") = NameOfObject(doc, marker->type).c_str();
            node.append_attribute("marker-text") = marker->text.c_str();
            break;
        }
        case ElemTypeCrossRef: {
            auto* xref = static_cast<const CrossRef*>(element.object);
            node.append_attribute("source") = PathForFile(xref->sourceFile, folder).c_str();
            if (!xref->display.empty()) node.append_attribute("text") = xref->display.c_str();
            break;
        }
        default:
            break;
    }
    WriteAttributes(node, element);
    // A footnote's children are written as elements in their own right through WriteElement,
    // instead of being placed by offsets within the surrounding paragraph.
    if (element.Type() == ElemTypeFootnote) {
        for (const Element* child = element.firstChild; child; child = child->next)
            WriteElement(node, doc, *child, folder);
    } else if (element.Type() != ElemTypeMarker && element.Type() != ElemTypeCrossRef && element.paragraph) {
        WriteInlineContent(node, doc, *element.paragraph, element.start, element.end, element.firstChild, folder);
    }
}

void WriteCatalog(pugi::xml_node root, const Document& doc) {
    pugi::xml_node catalog = root.append_child("catalog");
    for (const ElementDef* def : doc.defs) WriteDefinition(catalog, *def);
}

void WriteFormats(pugi::xml_node root, const Document& doc) {
    pugi::xml_node formats = root.append_child("formats");
    for (const Color* color : doc.colors) formats.append_child("color").append_attribute("name") = color->name.c_str();
    for (const ConditionFormat* condition : doc.conditions) {
        pugi::xml_node node = formats.append_child("condition");
        node.append_attribute("name") = condition->name.c_str();
        node.append_attribute("shown") = condition->shown ? "yes" : "no";
    }
    for (const MarkerType* type : doc.markerTypes)
        formats.append_child("marker-type").append_attribute("name") = type->name.c_str();
}

void WriteFlow(pugi::xml_node root, const Document& doc, const Flow& flow, const std::string& folder) {
    pugi::xml_node node = root.append_child("flow");
    node.append_attribute("name") = flow.name.c_str();
    // The main flow is recognised by address, so `flow` must be the document's own object and not
    // a copy.
    if (&flow == doc.mainFlow) node.append_attribute("main") = "yes";
    // A structured flow is written from its root element alone; its text is reached through the
    // paragraphs the elements point to. Only a flow without a root is written as a list of p
    // nodes.
    if (flow.root) {
        WriteElement(node, doc, *flow.root, folder);
        return;
    }
    for (const Paragraph* para = flow.first; para; para = para->next)
        WriteInlineContent(node.append_child("p"), doc, *para, 0, para->Length(), nullptr, folder);
}

// One line feed followed by two spaces per level: depth 2 gives a line feed and four spaces.
std::string LineBreakIndented(int depth) {
    std::string text(static_cast<std::size_t>(depth) * 2 + 1, ' ');
    text[0] = '\n';
    return text;
}

// Whitespace between block-level nodes only, so that the text of paragraphs
// is written exactly as it is.
void Indent(pugi::xml_node node, int depth, const std::unordered_set<std::string>& textTags) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata) return;
    // A text element may hold no direct text, for example a paragraph whose whole content is one
    // inline element. The check above would miss it, and added whitespace would become part of its
    // text. Returning here also leaves everything nested inside untouched.
    if (std::string(node.name()) == "element" && textTags.count(node.attribute("tag").value())) return;
    if (std::string(node.name()) == "p" || !node.first_child()) return;
    std::string inner = LineBreakIndented(depth + 1);
    // The whitespace goes in before `child`, so next_sibling() moves on to the next original node
    // and never meets an inserted one.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        node.insert_child_before(pugi::node_pcdata, child).set_value(inner.c_str());
        Indent(child, depth + 1, textTags);
    }
    // Puts the closing tag on its own line at the depth of the opening one.
    node.append_child(pugi::node_pcdata).set_value(LineBreakIndented(depth).c_str());
}

// Tags whose elements hold text directly, for Indent, which sees only the XML and not the
// definitions. Footnotes are left out because their content is written as child elements.
std::unordered_set<std::string> TextTags(const Document& doc) {
    std::unordered_set<std::string> tags;
    for (const ElementDef* def : doc.defs)
        if (def->role == TextRole::Paragraph || (def->role == TextRole::Inline && def->type != ElemTypeFootnote))
            tags.insert(def->tag);
    return tags;
}

void BuildDocumentXml(pugi::xml_document& xml, const Document& doc, const std::string& folder) {
    pugi::xml_node root = xml.append_child("document");
    root.append_attribute("version") = 1;
    pugi::xml_node settings = root.append_child("settings");
    settings.append_attribute("show-all-conditions") = doc.showAllConditions ? "yes" : "no";
    std::ostringstream window;
    window << doc.window[0] << ' ' << doc.window[1] << ' ' << doc.window[2] << ' ' << doc.window[3];
    settings.append_attribute("window") = window.str().c_str();
    WriteCatalog(root, doc);
    WriteFormats(root, doc);
    for (const Flow* flow : doc.flows) WriteFlow(root, doc, *flow, folder);
    // Has to come last: Indent decides by looking at the finished nodes, and whitespace added
    // earlier would look like text to it.
    Indent(root, 0, TextTags(doc));
}

constexpr char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// write() may accept fewer bytes than offered: if 60 of 100 are taken, the next call offers 40
// from offset 60. An interrupted call is repeated, and a result of zero counts as failure, so the
// loop cannot spin. Size 0 succeeds without a call.
bool WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t written = ::write(fd, data + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Streams pugixml's output to a file through a buffer, so that a large
// document is never held as one string.
class FileWriter : public pugi::xml_writer {
  public:
    // The descriptor is borrowed and is not closed here. The buffer never holds more than Capacity
    // bytes, so this one reservation is enough.
    explicit FileWriter(int fd) : fd_(fd) { buffer_.reserve(Capacity); }
    // A raw carriage return would be read back as a line feed, so the one
    // pugixml leaves raw (in text; attribute values it escapes itself) is
    // written as a character reference.
    void write(const void* data, size_t size) override {
        std::string_view rest(static_cast<const char*>(data), size);
        // "a\rb" comes out as "a&#13;b". The carriage return is a single byte that cannot occur
        // inside a multibyte UTF-8 character, so it does not matter where pugixml splits its
        // chunks.
        for (std::size_t cr = rest.find('\r'); cr != std::string_view::npos; cr = rest.find('\r')) {
            Write(rest.substr(0, cr));
            Write("&#13;");
            rest.remove_prefix(cr + 1);
        }
        Write(rest);
    }
    // Must be called after the last write: there is no flush on destruction, so buffered bytes
    // would be lost. The result covers all earlier writes too.
    bool Finish() {
        Flush();
        return ok_;
    }

  private:
    static constexpr std::size_t Capacity = 1 << 16;
    void Write(std::string_view bytes) {
        // Flushing before appending keeps the bytes in order. A piece larger than Capacity always
        // triggers this flush, so it can then go straight to the descriptor.
        if (buffer_.size() + bytes.size() > Capacity) Flush();
        if (bytes.size() > Capacity)
            ok_ = ok_ && WriteAll(fd_, bytes.data(), bytes.size());
        else
            buffer_.append(bytes);
    }
    void Flush() {
        // Once a write has failed, ok_ stays false and nothing more is sent to the descriptor. The
        // buffer is still cleared, so it does not grow while pugixml carries on.
        ok_ = ok_ && WriteAll(fd_, buffer_.data(), buffer_.size());
        buffer_.clear();
    }
    int fd_;
    std::string buffer_;
    bool ok_ = true;
};

}  // namespace

void WriteDefinition(pugi::xml_node catalog, const ElementDef& def) {
    pugi::xml_node node = catalog.append_child("element-def");
    node.append_attribute("tag") = def.tag.c_str();
    node.append_attribute("type") = ElementTypeName(def.type);
    // The text role is written for containers only; for other types the file says nothing about
    // it.
    if (def.type == ElemTypeContainer) node.append_attribute("text") = TextRoleName(def.role);
    if (def.date != DateForm::None) node.append_attribute("date") = DateFormName(def.date);
    for (const AttributeDef& attr : def.attributes) {
        pugi::xml_node a = node.append_child("attribute");
        a.append_attribute("name") = attr.name.c_str();
        a.append_attribute("type") = AttributeTypeName(attr.type);
        SetFlag(a, "required", attr.required);
        SetFlag(a, "read-only", attr.readOnly);
        // An empty bound means no limit was given, and it is left out of the file.
        if (!attr.rangeMin.empty()) a.append_attribute("min") = attr.rangeMin.c_str();
        if (!attr.rangeMax.empty()) a.append_attribute("max") = attr.rangeMax.c_str();
        for (const std::string& choice : attr.choices.items) a.append_child("choice").text() = choice.c_str();
        for (const std::string& value : attr.defaults.items) a.append_child("default").text() = value.c_str();
    }
}

// Dispatches on the role: inline elements go to WriteInlineElement, paragraphs write text mixed
// with children by offset, and the rest recurse over their children in order.
void WriteElement(pugi::xml_node parent, const Document& doc, const Element& element, const std::string& folder) {
    if (element.Role() == TextRole::Inline) {
        WriteInlineElement(parent, doc, element, folder);
        return;
    }
    pugi::xml_node node = StartElement(parent, element);
    if (element.Type() == ElemTypeTable)
        node.append_attribute("title-position") =
            TitlePositionName(static_cast<const Table*>(element.object)->titlePosition);
    if (element.Type() == ElemTypeTableRow) {
        const auto& conditions = static_cast<const TableRow*>(element.object)->conditions;
        if (!conditions.empty()) node.append_attribute("conditions") = ConditionNames(doc, conditions).c_str();
    }
    WriteAttributes(node, element);
    if (element.Role() == TextRole::Paragraph) {
        if (element.paragraph)
            WriteInlineContent(node, doc, *element.paragraph, 0, element.paragraph->Length(), element.firstChild,
                               folder);
        // A paragraph element stops here even when it has no paragraph object; then only its
        // attributes are written.
        return;
    }
    for (const Element* child = element.firstChild; child; child = child->next) WriteElement(node, doc, *child, folder);
}

std::string WriteFileAtomically(const std::string& path, const std::string& content) {
    // The lambda is not convertible to a string, so this picks the overload taking a callback and
    // does not call itself.
    return WriteFileAtomically(path, [&content](int fd) { return WriteAll(fd, content.data(), content.size()); });
}

// The whole XML tree is built before the file is touched. `error` is assigned only on failure, so
// it must point to a string then and keeps its old value on success.
bool WriteDocument(const Document& doc, const std::string& path, std::string* error) {
    pugi::xml_document xml;
    BuildDocumentXml(xml, doc, FolderOf(path));
    std::string failure = WriteFileAtomically(path, [&xml](int fd) {
        FileWriter writer(fd);
        // The size minus one leaves out the terminating zero of the array.
        writer.write(Declaration, sizeof Declaration - 1);
        // Raw format, because Indent has already placed the whitespace and further formatting by
        // pugixml could change paragraph text. The declaration is suppressed as it was written
        // just above.
        xml.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        writer.write("\n", 1);
        return writer.Finish();
    });
    if (failure.empty()) return true;
    *error = failure;
    return false;
}

// Purely lexical: with base "/a/b", "../c" becomes "/a/c". Symbolic links are not followed and the
// file need not exist.
std::string AbsolutePath(const std::string& path, const std::string& base) {
    namespace fs = std::filesystem;
    fs::path p(path);
    if (p.is_relative()) {
        std::error_code ignored;
        // If the current directory cannot be determined, this overload returns an empty path
        // instead of throwing, and the result stays relative.
        p = (base.empty() ? fs::current_path(ignored) : fs::path(base)) / p;
    }
    return p.lexically_normal().string();
}

// A bare file name has no parent path and gives ".", so the result is never empty.
std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Shortens an absolute path to its file name when it lies directly in `folder`: "/a/b/c" with
// folder "/a/b" gives "c", while "/a/d/c" is returned whole. Relative paths are returned
// unchanged, and so are absolute ones when the folder is relative, such as ".".
std::string PathForFile(const std::string& path, const std::string& folder) {
    namespace fs = std::filesystem;
    if (path.empty() || folder.empty()) return path;
    fs::path p(path);
    // A path that names a folder ("dir/") has no file name to write alone.
    if (p.is_absolute() && p.has_filename() &&
        p.parent_path().lexically_normal() == fs::path(folder).lexically_normal())
        return p.filename().string();
    return path;
}

}  // namespace platform::fileformat
