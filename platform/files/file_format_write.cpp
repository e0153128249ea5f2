// Writing the model in the document file format, and atomic file writes.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

#include "platform/files/file_format.h"
#include "platform/files/file_format_names.h"
#include "platform/files/xml_output.h"

namespace platform::fileformat {
namespace {

using namespace model;

// Tries the three kinds in turn, and an id that matches none of them gives the shared empty
// string. Being static, that string outlives the call, so the returned reference stays valid;
// otherwise it refers to the name inside the document's object and lasts as long as that does.
const std::string& NameOfObject(const Document& doc, ObjectId id) {
    static const std::string none;
    if (auto* color = doc.Find<Color>(id)) return color->name;
    if (auto* condition = doc.Find<ConditionFormat>(id)) return condition->name;
    if (auto* type = doc.Find<MarkerType>(id)) return type->name;
    return none;
}

// Keeps the order of `ids` and skips nothing: an id without an object adds an empty name to the
// list.
std::string ConditionNames(const Document& doc, const std::vector<ObjectId>& ids) {
    std::vector<std::string> names;
    for (ObjectId id : ids) names.push_back(NameOfObject(doc, id));
    return JoinConditionNames(names);
}

// Zero writes no attribute at all, so a missing flag stands for "no"; every other value gives
// "yes".
void SetFlag(XmlOutput& out, const char* name, int value) {
    if (value) out.Attribute(name, "yes");
}

// An element whose content holds no text gets its children on lines of their
// own; text, and all inside an element that holds it, is written as it is.
Layout LayoutOf(const ElementDef& def) {
    // A footnote is inline by role, yet WriteInlineElement fills it with child elements instead of
    // a stretch of the paragraph's text, so line breaks between them do no harm.
    const bool holdsText =
        def.role == TextRole::Paragraph || (def.role == TextRole::Inline && def.type != ElemTypeFootnote);
    return holdsText ? Layout::AsIs : Layout::Lines;
}

// A text-only element such as <value>: written even when the text is empty.
void WriteTextElement(XmlOutput& out, const char* name, std::string_view text) {
    // AsIs keeps line breaks and indentation out of the element, where they would become part of
    // the value.
    out.Start(name, Layout::AsIs);
    out.Text(text);
    out.End();
}

// Adds attributes to the element started last, so it has to run before any text or child of that
// element is written. Properties that are unset write nothing.
void WriteRunProps(XmlOutput& out, const Document& doc, const TextProps& props) {
    if (props.color) out.Attribute("color", NameOfObject(doc, props.color));
    if (props.underlining) out.Attribute("underline", UnderlineName(props.underlining));
    SetFlag(out, "strikethrough", props.strikethrough);
    SetFlag(out, "overline", props.overline);
    SetFlag(out, "change-bar", props.changeBar);
    if (!props.conditions.empty()) out.Attribute("conditions", ConditionNames(doc, props.conditions));
}

// A bare marker, with the character properties of its anchor.
void WriteMarker(XmlOutput& out, const Document& doc, const Marker& marker, std::uint32_t props) {
    out.Start("marker", Layout::AsIs);
    out.Attribute("type", NameOfObject(doc, marker.type));
    out.Attribute("text", marker.text.Text());
    WriteRunProps(out, doc, doc.propTable[props]);
    out.End();
}

// Text of [from, to) without elements: runs of equal properties, bare markers.
void WriteText(XmlOutput& out, const Document& doc, const Paragraph& para, int from, int to) {
    ForEachTextPiece(para, from, to, [&](const TextPiece& piece) {
        if (piece.anchor) {
            // A marker that has an element is written by WriteInlineElement when the walk in
            // WriteInlineContent reaches it; writing it here too would put it in the file twice.
            // Other anchors leave nothing in the text.
            if (auto* marker = doc.Find<Marker>(piece.anchor); marker && !marker->element)
                WriteMarker(out, doc, *marker, piece.props);
            return;
        }
        // Without this, an empty piece with properties would leave an empty <run> in the file.
        if (piece.text.empty()) return;
        // Index 0 of the property table stands for plain text, which goes out without a <run>
        // around it.
        if (piece.props == 0) {
            out.Text(piece.text);
            return;
        }
        out.Start("run", Layout::AsIs);
        WriteRunProps(out, doc, doc.propTable[piece.props]);
        out.Text(piece.text);
        out.End();
    });
}

// Footnote, marker and cross-reference elements stand at one anchor character.
bool StandsAtAnchor(const Element& element) {
    return element.Type() == ElemTypeFootnote || element.Type() == ElemTypeMarker || element.Type() == ElemTypeCrossRef;
}

// Declared ahead because the writers call each other: inline content holds inline elements, and a
// footnote among them leads back to WriteElementTo.
void WriteElementTo(XmlOutput& out, const Document& doc, const Element& element, const std::string& folder);
void WriteInlineElement(XmlOutput& out, const Document& doc, const Element& element, const std::string& folder);

// The content of a paragraph or inline element between `from` and `to`.
void WriteInlineContent(XmlOutput& out, const Document& doc, const Paragraph& para, int from, int to,
                        const Element* child, const std::string& folder) {
    // Walks text and child elements side by side, with `pos` as the first character not yet
    // written. Children must come in order of their start. With the range 0 to 10 and one child at
    // 4 to 7, it writes text 0 to 4, the child, then text 7 to 10.
    int pos = from;
    // A remaining child keeps the loop going even when the text is used up, so that an empty
    // element standing exactly at `to` is still written.
    while (child || pos < to) {
        if (child && child->Start() <= pos) {
            WriteInlineElement(out, doc, *child, folder);
            // Never moves back: if `pos` is 7 and the child ends at 5, going to 5 would write two
            // characters again.
            pos = std::max(pos, child->End());
            child = child->next;
            continue;
        }
        int stop = child ? std::min(child->Start(), to) : to;
        // Reached when the next child starts beyond `to`: with `to` and `pos` at 10 and a child at
        // 12, `stop` is 10. Nothing would advance any more, so the loop has to end here.
        if (stop <= pos) break;
        WriteText(out, doc, para, pos, stop);
        pos = stop;
    }
}

// Leaves the element open, so callers can add further attributes; each of them must close it with
// End.
void StartElement(XmlOutput& out, const Element& element) {
    out.Start("element", LayoutOf(*element.def));
    out.Attribute("tag", element.def->tag);
    char digits[16];
    // to_chars adds no terminating zero, so the length of the text comes from `written.ptr`.
    const auto written = std::to_chars(digits, digits + sizeof digits, element.uniqueId);
    out.Attribute("id", std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

// These become child elements, since one attribute can hold several values. Call it after the last
// out.Attribute for the element and before its content. An entry without values still keeps its
// name in the file.
void WriteAttributes(XmlOutput& out, const Element& element) {
    for (const AttributeEntry& entry : element.attributes) {
        out.Start("attribute", Layout::Lines);
        out.Attribute("name", entry.name);
        for (const std::string& value : entry.values.items) WriteTextElement(out, "value", value);
        out.End();
    }
}

// The order is fixed by XML: first everything that belongs in the start tag, then the <attribute>
// children, then the content.
void WriteInlineElement(XmlOutput& out, const Document& doc, const Element& element, const std::string& folder) {
    StartElement(out, element);
    switch (element.Type()) {
        case ElemTypeMarker: {
            // The cast is unchecked: Type() alone says what OwnObject() points to, and the object
            // must exist.
            auto* marker = static_cast<const Marker*>(element.OwnObject());
            out.Attribute("marker-type", NameOfObject(doc, marker->type));
            out.Attribute("marker-text", marker->text.Text());
            break;
        }
        case ElemTypeCrossRef: {
            auto* xref = static_cast<const CrossRef*>(element.OwnObject());
            // A source in the document's own folder is written as a bare file name, so the two
            // files can be moved together. With an empty folder the path stays whole.
            out.Attribute("source", PathForFile(xref->sourceFile, folder));
            if (!xref->display.empty()) out.Attribute("text", xref->display);
            break;
        }
        default:
            break;
    }
    // Its anchor character has properties of its own, such as a condition.
    if (StandsAtAnchor(element) && element.paragraph)
        WriteRunProps(out, doc, doc.propTable[RunAt(*element.paragraph, element.Start()).props]);
    WriteAttributes(out, element);
    // A footnote's content lies apart from the paragraph it is anchored in, so its children are
    // written as full elements. Markers and cross-references have no content beyond their
    // attributes.
    if (element.Type() == ElemTypeFootnote) {
        for (const Element* child = element.firstChild; child; child = child->next)
            WriteElementTo(out, doc, *child, folder);
    } else if (element.Type() != ElemTypeMarker && element.Type() != ElemTypeCrossRef && element.paragraph) {
        // Same paragraph, narrower range: nested inline elements recurse through here, each
        // covering its own stretch of the text.
        WriteInlineContent(out, doc, *element.paragraph, element.Start(), element.End(), element.firstChild, folder);
    }
    out.End();
}

// The role decides the content: inline elements are handed on, paragraph elements write their text
// with the elements in it, and all others write their children one after another.
void WriteElementTo(XmlOutput& out, const Document& doc, const Element& element, const std::string& folder) {
    if (element.Role() == TextRole::Inline) {
        WriteInlineElement(out, doc, element, folder);
        return;
    }
    StartElement(out, element);
    if (element.Type() == ElemTypeTable)
        out.Attribute("title-position", TitlePositionName(static_cast<const Table*>(element.OwnObject())->titlePosition));
    if (element.Type() == ElemTypeTableRow) {
        // Row conditions belong in the start tag, so they must be written before WriteAttributes
        // adds the first child.
        const auto& conditions = static_cast<const TableRow*>(element.OwnObject())->conditions;
        if (!conditions.empty()) out.Attribute("conditions", ConditionNames(doc, conditions));
    }
    WriteAttributes(out, element);
    if (element.Role() == TextRole::Paragraph) {
        // An element of paragraph role without a paragraph still gets its tag, id and attributes,
        // just no text.
        if (element.paragraph)
            WriteInlineContent(out, doc, *element.paragraph, 0, element.paragraph->Length(), element.firstChild,
                               folder);
    } else {
        for (const Element* child = element.firstChild; child; child = child->next)
            WriteElementTo(out, doc, *child, folder);
    }
    out.End();
}

// Leaves out what is unset, such as an empty format, a date form of None or an empty range limit.
// Choices and defaults are lists, so they become child elements after the attributes.
void WriteDefinitionTo(XmlOutput& out, const ElementDef& def) {
    out.Start("element-def", Layout::Lines);
    out.Attribute("tag", def.tag);
    out.Attribute("type", ElementTypeName(def.type));
    if (def.type == ElemTypeContainer) out.Attribute("text", TextRoleName(def.role));
    if (def.date != DateForm::None) out.Attribute("date", DateFormName(def.date));
    if (!def.format.empty()) out.Attribute("format", def.format);
    for (const AttributeDef& attr : def.attributes) {
        out.Start("attribute", Layout::Lines);
        out.Attribute("name", attr.name);
        out.Attribute("type", AttributeTypeName(attr.type));
        SetFlag(out, "required", attr.required);
        SetFlag(out, "read-only", attr.readOnly);
        if (!attr.rangeMin.empty()) out.Attribute("min", attr.rangeMin);
        if (!attr.rangeMax.empty()) out.Attribute("max", attr.rangeMax);
        for (const std::string& choice : attr.choices.items) WriteTextElement(out, "choice", choice);
        for (const std::string& value : attr.defaults.items) WriteTextElement(out, "default", value);
        out.End();
    }
    out.End();
}

void WriteParagraphFormatTo(XmlOutput& out, const ParagraphFormat& format) {
    out.Start("paragraph-format", Layout::Lines);
    out.Attribute("name", format.name);
    // FormatProperties alone decides which properties are stored and how they read as text; one
    // added there reaches the file without a change here.
    for (const auto& [name, text] : FormatProperties(format)) out.Attribute(name, text);
    out.End();
}

void WriteCatalog(XmlOutput& out, const Document& doc) {
    out.Start("catalog", Layout::Lines);
    for (const ParagraphFormat& format : doc.paragraphFormats) WriteParagraphFormatTo(out, format);
    for (const ElementDef* def : doc.defs) WriteDefinitionTo(out, *def);
    out.End();
}

void WriteNamed(XmlOutput& out, const char* kind, const std::string& name) {
    out.Start(kind, Layout::Lines);
    out.Attribute("name", name);
    out.End();
}

// Text and table rows refer to these objects by the names written here, not by their ids, as
// NameOfObject shows.
void WriteFormats(XmlOutput& out, const Document& doc) {
    out.Start("formats", Layout::Lines);
    for (const Color* color : doc.colors) WriteNamed(out, "color", color->name);
    for (const ConditionFormat* condition : doc.conditions) {
        out.Start("condition", Layout::Lines);
        out.Attribute("name", condition->name);
        // Written in both states, unlike the flags of SetFlag, which are left out when off.
        out.Attribute("shown", condition->shown ? "yes" : "no");
        out.End();
    }
    for (const MarkerType* type : doc.markerTypes) WriteNamed(out, "marker-type", type->name);
    out.End();
}

void WriteFlow(XmlOutput& out, const Document& doc, const Flow& flow, const std::string& folder) {
    out.Start("flow", Layout::Lines);
    out.Attribute("name", flow.name);
    // Compares addresses, so `flow` must be the document's own object; a copy would never count as
    // the main flow.
    if (&flow == doc.mainFlow) out.Attribute("main", "yes");
    if (flow.root) {
        WriteElementTo(out, doc, *flow.root, folder);
    } else {
        // A flow without a root element is a plain chain of paragraphs. Passing no child means
        // that just text, runs and bare markers are written, and an empty paragraph still gives
        // its <p>.
        for (const Paragraph* para = flow.first; para; para = para->next) {
            out.Start("p", Layout::AsIs);
            WriteInlineContent(out, doc, *para, 0, para->Length(), nullptr, folder);
            out.End();
        }
    }
    out.End();
}

void WriteSettings(XmlOutput& out, const Document& doc) {
    out.Start("settings", Layout::Lines);
    out.Attribute("show-all-conditions", doc.showAllConditions ? "yes" : "no");
    // Four numbers in array order, separated by single spaces: 10, 20, 800 and 600 become "10 20
    // 800 600".
    const std::string window = std::to_string(doc.window[0]) + ' ' + std::to_string(doc.window[1]) + ' ' +
                               std::to_string(doc.window[2]) + ' ' + std::to_string(doc.window[3]);
    out.Attribute("window", window);
    out.End();
}

// Catalog and formats come before the flows, so definitions and names stand in the file ahead of
// the content that uses them.
void WriteDocumentTo(XmlOutput& out, const Document& doc, const std::string& folder) {
    out.Start("document", Layout::Lines);
    out.Attribute("version", "1");
    WriteSettings(out, doc);
    WriteCatalog(out, doc);
    WriteFormats(out, doc);
    for (const Flow* flow : doc.flows) WriteFlow(out, doc, *flow, folder);
    out.End();
}

// Only WriteDocument puts this out; the fragments made with XmlText begin directly with their
// element.
constexpr char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// What `write` writes, as text.
template <class Write>
std::string XmlText(const Write& write) {
    std::string xml;
    XmlFileOutput out(&xml);
    write(out);
    // Finish has to come before `xml` is returned, as the output is complete only then.
    out.Finish();
    return xml;
}

}  // namespace

std::string DefinitionXml(const ElementDef& def) {
    return XmlText([&](XmlOutput& out) { WriteDefinitionTo(out, def); });
}

std::string ParagraphFormatXml(const ParagraphFormat& format) {
    return XmlText([&](XmlOutput& out) { WriteParagraphFormatTo(out, format); });
}

std::string ElementXml(const Document& doc, const Element& element) {
    // The empty folder makes PathForFile leave the sources of cross-references as they are, since
    // a fragment has no file of its own to be relative to.
    return XmlText([&](XmlOutput& out) { WriteElementTo(out, doc, element, ""); });
}

std::string WriteFileAtomically(const std::string& path, const std::string& content) {
    // The writing function returns a message, and an empty one means success; WriteDocument relies
    // on the same rule.
    return WriteFileAtomically(path, [&content](int fd) { return WriteAll(fd, content.data(), content.size()); });
}

// Sets `*error` on failure only, so `error` must then point to a string. If `path` is relative,
// its folder is too, and absolute cross-reference sources keep their whole path.
bool WriteDocument(const Document& doc, const std::string& path, std::string* error) {
    const std::string folder = FolderOf(path);
    std::string failure = WriteFileAtomically(path, [&](int fd) {
        XmlFileOutput out(fd);
        out.Raw(Declaration);
        WriteDocumentTo(out, doc, folder);
        out.Raw("\n");
        // The outcome of the writing is handed to WriteFileAtomically as the function's result, so
        // it must be the last step.
        return out.Finish();
    });
    if (failure.empty()) return true;
    *error = failure;
    return false;
}

std::string AbsolutePath(const std::string& path, const std::string& base) {
    namespace fs = std::filesystem;
    fs::path p(path);
    if (p.is_relative()) {
        std::error_code ignored;
        // If the current folder can't be found, current_path gives an empty path and `p` stays
        // relative instead of an exception being thrown. A relative `base` gives a relative result
        // as well.
        p = (base.empty() ? fs::current_path(ignored) : fs::path(base)) / p;
    }
    // Works on the text alone: links are not followed and the file need not exist. With base
    // "/a/c", "../b.xml" becomes "/a/c/../b.xml" and then "/a/b.xml".
    return p.lexically_normal().string();
}

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent, so "." stands for its folder and the result is never empty.
    return folder.empty() ? "." : folder;
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The comparison is case-sensitive, so "a.BOOK" is no book file. Neither is a file named just
// ".book", as a leading dot starts no extension.
bool IsBookFile(const std::string& path) { return std::filesystem::path(path).extension() == ".book"; }

// Shortens an absolute path only when its parent is `folder`: with "/docs", "/docs/a.xml" becomes
// "a.xml", while "/other/a.xml" and relative paths come back unchanged. The comparison is lexical,
// without a look at the disk.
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
