// Reading the document file format into the model.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "platform/file_format.h"
#include "platform/file_format_names.h"

namespace platform::fileformat {
namespace {

using namespace model;

// A fault of the file's content, at the node where it lies.
struct FormatError : std::runtime_error {
    FormatError(pugi::xml_node node, const std::string& message) : std::runtime_error(message), at(node) {}
    pugi::xml_node at;
};

[[noreturn]] void Fail(pugi::xml_node at, const std::string& message) { throw FormatError(at, message); }

bool IsBlank(const char* text) {
    for (; *text; ++text)
        if (!std::strchr(" \t\r\n", *text)) return false;
    return true;
}

bool IsText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Where a fault lies, as a message names it: text, or a function that makes
// the text, so that nothing is built for every element of a file that holds
// no fault.
template <class Where>
std::string Named(const Where& where) {
    if constexpr (std::is_invocable_v<Where>)
        return where();
    else
        return std::string(where);
}

// Refuses text (other than the whitespace between tags) and any element not
// named in `allowed`, so that nothing in the file is passed over unread.
template <class Where>
void RequireOnly(pugi::xml_node node, std::initializer_list<std::string_view> allowed, const Where& where) {
    for (pugi::xml_node child : node.children()) {
        if (IsText(child)) {
            if (!IsBlank(child.value())) Fail(child, "text directly inside " + Named(where));
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        if (std::find(allowed.begin(), allowed.end(), std::string_view(child.name())) == allowed.end())
            Fail(child, "unexpected <" + std::string(child.name()) + "> in " + Named(where));
    }
}

// All the text of a node that holds nothing else, however it is split (CDATA
// sections, comments between the pieces).
std::string AllText(pugi::xml_node node, const char* where) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (IsText(child))
            text += child.value();
        else if (child.type() == pugi::node_element)
            Fail(child, "unexpected <" + std::string(child.name()) + "> in " + where);
    }
    return text;
}

// Text for a paragraph. The anchor character stands for markers, footnotes
// and cross-references, which the file writes as elements instead.
void AppendParagraphText(pugi::xml_node at, Paragraph& para, std::string_view utf8, std::uint32_t props) {
    if (utf8.find("\xEF\xBF\xBC") != std::string_view::npos)
        Fail(at, "text holds U+FFFC, the character that stands for anchors; write the marker, footnote or "
                 "cross-reference as an element");
    AppendText(para, utf8, props);
}

int ParseId(pugi::xml_node node) {
    const std::string text = node.attribute("id").value();
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range)
        Fail(node, "element id " + Quoted(text) + " is larger than " + std::to_string(std::numeric_limits<int>::max()));
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
        Fail(node, "element id " + Quoted(text) + " is not a whole number");
    if (value <= 0) Fail(node, "element id " + std::to_string(value) + " is not positive");
    return value;
}

// A URL (any `scheme:` form) is kept as written; only file paths are read
// against the file's folder.
std::string SourceFor(const std::string& source, const std::string& folder) {
    if (source.empty() || IsUrl(source)) return source;
    return AbsolutePath(source, folder);
}

class Reader {
  public:
    Reader(Document& doc, std::string folder, bool keepIds, bool fromFile, int nesting = 0)
        : doc_(doc), folder_(std::move(folder)), keepIds_(keepIds), fromFile_(fromFile), nesting_(nesting) {}

    void ReadDocumentNode(pugi::xml_node root) {
        RequireOnly(root, {"settings", "catalog", "formats", "flow"}, "<document>");
        for (pugi::xml_node child : root.children()) {
            std::string_view name = child.name();
            if (name == "settings")
                ReadSettings(child);
            else if (name == "catalog")
                ReadCatalog(child);
            else if (name == "formats")
                ReadFormats(child);
            else if (name == "flow")
                ReadFlow(child);
        }
        if (!doc_.mainFlow) doc_.mainFlow = doc_.flows.empty() ? AddFlow(doc_, "A") : doc_.flows.front();
    }

    void ReadDefinitionNode(pugi::xml_node node) {
        std::string tag = node.attribute("tag").value();
        if (tag.empty()) Fail(node, "an <element-def> without a tag");
        if (FindDef(doc_, tag)) {
            if (fromFile_) Fail(node, "element definition " + Quoted(tag) + " is defined twice");
            return;
        }
        RequireOnly(node, {"attribute"}, [&] { return "element definition " + Quoted(tag); });
        ElementDef* def = AddDef(doc_, tag);
        if (!def) Fail(node, "out of object ids");
        def->type = ElementTypeCode(node.attribute("type").as_string("container"));
        if (def->type == 0) Fail(node, "element definition " + Quoted(tag) + " has an unknown type");
        def->role = DefaultRole(def->type);
        if (const char* role = node.attribute("text").value(); *role) {
            if (def->type != ElemTypeContainer)
                Fail(node, "only container definitions take a text role (" + Quoted(tag) + ")");
            if (!TextRoleFromName(role, &def->role))
                Fail(node, "element definition " + Quoted(tag) + " has an unknown text role");
        }
        if (const char* date = node.attribute("date").value(); *date) {
            if (def->role != TextRole::Paragraph)
                Fail(node, "only paragraph definitions show a date (" + Quoted(tag) + ")");
            if (!DateFormFromName(date, &def->date))
                Fail(node, "element definition " + Quoted(tag) + " has an unknown date form");
        }
        if (const char* format = node.attribute("format").value(); *format) {
            if (def->role != TextRole::Paragraph)
                Fail(node, "only paragraph definitions take a format (" + Quoted(tag) + ")");
            if (!FindParagraphFormat(doc_, format))
                Fail(node, "element definition " + Quoted(tag) + " names the paragraph format " + Quoted(format) +
                               ", which the catalog does not hold");
            def->format = format;
        }
        for (pugi::xml_node attr : node.children("attribute")) def->attributes.push_back(ReadAttributeDef(attr, tag));
    }

    // Pasted text brings the formats of its definitions along; one the
    // document holds already stays as it is.
    void ReadParagraphFormatNode(pugi::xml_node node) {
        ParagraphFormat format;
        format.name = node.attribute("name").value();
        if (format.name.empty()) Fail(node, "a <paragraph-format> without a name");
        const std::string named = "paragraph format " + Quoted(format.name);
        RequireOnly(node, {}, named);
        for (pugi::xml_attribute attribute : node.attributes()) {
            if (std::string_view(attribute.name()) == "name") continue;
            std::string fault;
            if (!SetFormatProperty(format, attribute.name(), attribute.value(), &fault)) Fail(node, named + " " + fault);
        }
        if (!AddParagraphFormat(doc_, format) && fromFile_) Fail(node, named + " is defined twice");
    }

    Element* ReadBlockElement(pugi::xml_node node, Element* parent, Element* before, Flow* flow) {
        Nest nest(*this, node);
        Element* element = NewElementFor(node);
        const std::string& tag = element->def->tag;
        if (element->Role() == TextRole::Inline) Fail(node, "inline element " + Quoted(tag) + " outside a paragraph");
        if (!parent && !flow) Fail(node, "an element without a place");
        if (!FitsUnder(parent, *element->def))
            Fail(node, parent ? "element " + Quoted(tag) + " cannot stand directly in " + Quoted(parent->def->tag)
                              : "element " + Quoted(tag) + " cannot be the root of a flow");
        if (parent)
            LinkBlock(doc_, parent, before, element);
        else
            LinkRoot(doc_, flow, element);
        ReadTypeDetails(node, element);
        if (element->Role() == TextRole::Paragraph) {
            if (!element->paragraph) Fail(node, "out of object ids");
            ReadInlineContent(node, element, *element->paragraph);
            return element;
        }
        RequireOnly(node, {"attribute", "element"}, [&] { return "block element " + Quoted(tag); });
        for (pugi::xml_node child : node.children("element")) ReadBlockElement(child, element, nullptr, nullptr);
        return element;
    }

  private:
    // One level of element nesting for the time of a call.
    class Nest {
      public:
        Nest(Reader& reader, pugi::xml_node node) : reader_(reader) {
            if (++reader_.nesting_ > MaxNesting)
                Fail(node, "elements nest deeper than " + std::to_string(MaxNesting) + " levels");
        }
        ~Nest() { --reader_.nesting_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

      private:
        Reader& reader_;
    };

    void ReadSettings(pugi::xml_node node) {
        RequireOnly(node, {}, "<settings>");
        doc_.showAllConditions = node.attribute("show-all-conditions").as_bool() ? 1 : 0;
        if (const char* window = node.attribute("window").value(); *window) {
            std::istringstream in(window);
            for (int& value : doc_.window)
                if (!(in >> value)) Fail(node, "the window setting needs four numbers");
        }
    }

    void ReadCatalog(pugi::xml_node node) {
        RequireOnly(node, {"paragraph-format", "element-def"}, "<catalog>");
        // Formats first, so that a definition may name one written after it.
        for (pugi::xml_node format : node.children("paragraph-format")) ReadParagraphFormatNode(format);
        for (pugi::xml_node def : node.children("element-def")) ReadDefinitionNode(def);
    }

    AttributeDef ReadAttributeDef(pugi::xml_node node, const std::string& tag) {
        AttributeDef def;
        def.name = node.attribute("name").value();
        if (def.name.empty()) Fail(node, "an attribute of " + Quoted(tag) + " has no name");
        RequireOnly(node, {"choice", "default"}, [&] { return "attribute " + Quoted(def.name) + " of " + Quoted(tag); });
        def.type = AttributeTypeCode(node.attribute("type").as_string("string"));
        if (def.type == 0) Fail(node, "attribute " + Quoted(def.name) + " of " + Quoted(tag) + " has an unknown type");
        def.required = node.attribute("required").as_bool() ? 1 : 0;
        def.readOnly = node.attribute("read-only").as_bool() ? 1 : 0;
        def.rangeMin = node.attribute("min").value();
        def.rangeMax = node.attribute("max").value();
        for (pugi::xml_node choice : node.children("choice")) def.choices.items.push_back(AllText(choice, "<choice>"));
        for (pugi::xml_node value : node.children("default")) def.defaults.items.push_back(AllText(value, "<default>"));
        return def;
    }

    void ReadFormats(pugi::xml_node node) {
        RequireOnly(node, {"color", "condition", "marker-type"}, "<formats>");
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string kind = child.name();
            std::string name = child.attribute("name").value();
            if (name.empty()) Fail(child, "a <" + kind + "> without a name");
            RequireOnly(child, {}, [&] { return "<" + kind + ">"; });
            if (kind == "color") {
                AddColor(doc_, name);
            } else if (kind == "condition") {
                if (ConditionFormat* condition = AddCondition(doc_, name))
                    condition->shown = child.attribute("shown").as_bool(true) ? 1 : 0;
            } else {
                AddMarkerType(doc_, name);
            }
        }
    }

    void ReadFlow(pugi::xml_node node) {
        Flow* flow = AddFlow(doc_, node.attribute("name").value());
        if (!flow) Fail(node, "out of object ids");
        if (node.attribute("main").as_bool()) {
            if (doc_.mainFlow) Fail(node, "two flows are marked main");
            doc_.mainFlow = flow;
        }
        RequireOnly(node, {"element", "p"}, "a flow");
        for (pugi::xml_node child : node.children()) {
            std::string_view name = child.name();
            if (name == "element") {
                if (flow->first && !flow->root)
                    Fail(child, "flow " + Quoted(flow->name) + " mixes elements and plain paragraphs");
                if (flow->root) Fail(child, "flow " + Quoted(flow->name) + " holds more than one root element");
                ReadBlockElement(child, nullptr, nullptr, flow);
            } else if (name == "p") {
                if (flow->root) Fail(child, "flow " + Quoted(flow->name) + " mixes elements and plain paragraphs");
                Paragraph* para = NewParagraph(doc_);
                if (!para) Fail(child, "out of object ids");
                para->container = flow;
                para->flow = flow;
                InsertParagraph(flow->first, flow->last, flow->last, para);
                ReadInlineContent(child, nullptr, *para);
            }
        }
    }

    Element* NewElementFor(pugi::xml_node node) {
        const char* tag = node.attribute("tag").value();
        ElementDef* def = FindDef(doc_, tag);
        if (!def) Fail(node, "element tag " + Quoted(tag) + " is not in the catalog");
        int uniqueId = 0;
        if (node.attribute("id")) {
            uniqueId = ParseId(node);
            if (doc_.byUniqueId.Holds(uniqueId)) {
                if (fromFile_) Fail(node, "element id " + std::to_string(uniqueId) + " is used twice");
                uniqueId = 0;
            }
            if (!keepIds_) uniqueId = 0;
        }
        Element* element = CreateElement(doc_, def, uniqueId);
        if (!element) Fail(node, "out of object ids");
        created_.push_back(element);
        ReadAttributes(node, element);
        return element;
    }

    void ReadAttributes(pugi::xml_node node, Element* element) {
        for (pugi::xml_node attr : node.children("attribute")) {
            const std::string_view name = attr.attribute("name").value();
            const auto& defs = element->def->attributes;
            if (std::none_of(defs.begin(), defs.end(), [&](const AttributeDef& def) { return def.name == name; }))
                Fail(attr, "attribute " + Quoted(name) + " is not declared for " + Quoted(element->def->tag));
            if (std::any_of(element->attributes.begin(), element->attributes.end(),
                            [&](const AttributeEntry& entry) { return entry.name == name; }))
                Fail(attr, "attribute " + Quoted(name) + " is given twice");
            RequireOnly(attr, {"value"}, [&] { return "attribute " + Quoted(name); });
            AttributeEntry entry{std::string(name), {}};
            for (pugi::xml_node value : attr.children("value"))
                entry.values.items.push_back(AllText(value, "a <value>"));
            if (!entry.values.items.empty()) element->attributes.push_back(std::move(entry));
        }
    }

    void ReadTypeDetails(pugi::xml_node node, Element* element) {
        if (element->Type() == ElemTypeTable) {
            auto* table = static_cast<Table*>(element->object);
            const char* position = node.attribute("title-position").as_string("");
            if (*position) {
                table->titlePosition = TitlePositionCode(position);
                if (table->titlePosition < 0) Fail(node, "unknown title position " + Quoted(position));
            } else {
                pugi::xml_node first = node.child("element");
                ElementDef* def = first ? FindDef(doc_, first.attribute("tag").value()) : nullptr;
                table->titlePosition = def && def->type == ElemTypeTableTitle ? TitleAbove : TitleNone;
            }
        }
        if (element->Type() == ElemTypeTableRow)
            static_cast<TableRow*>(element->object)->conditions = ConditionIds(node);
    }

    // The conditions a run or row names. An empty name could not be written
    // back (the file would no longer open), so it is refused.
    std::vector<ObjectId> ConditionIds(pugi::xml_node node) {
        const std::string names = node.attribute("conditions").value();
        std::vector<ObjectId> ids;
        for (const std::string& name : SplitConditionNames(names)) {
            if (name.empty()) Fail(node, "an empty condition name in conditions=" + Quoted(names));
            ConditionFormat* condition = FindCondition(doc_, name);
            if (!condition) condition = AddCondition(doc_, name);
            if (condition) ids.push_back(condition->id);
        }
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    }

    // A misspelt property would otherwise vanish without a word.
    void RequireKnownRunAttributes(pugi::xml_node run) {
        static const char* const Known[] = {"color", "underline", "strikethrough", "overline", "change-bar",
                                            "conditions"};
        for (pugi::xml_attribute attribute : run.attributes()) {
            const std::string_view name = attribute.name();
            if (std::find(std::begin(Known), std::end(Known), name) == std::end(Known))
                Fail(run, "a run has an unknown property " + Quoted(name));
        }
    }

    std::uint32_t ReadRunProps(pugi::xml_node run) {
        RequireKnownRunAttributes(run);
        TextProps props;
        if (const char* color = run.attribute("color").value(); *color) {
            Color* found = FindColor(doc_, color);
            // Pasted text brings its colors along; a file must define its own.
            if (!found && !fromFile_) found = AddColor(doc_, color);
            if (!found) Fail(run, "color " + Quoted(color) + " is not defined");
            props.color = found->id;
        }
        if (const char* underline = run.attribute("underline").value(); *underline) {
            props.underlining = UnderlineCode(underline);
            if (props.underlining < 0) Fail(run, "unknown underlining " + Quoted(underline));
        }
        props.strikethrough = run.attribute("strikethrough").as_bool() ? 1 : 0;
        props.overline = run.attribute("overline").as_bool() ? 1 : 0;
        props.changeBar = run.attribute("change-bar").as_bool() ? 1 : 0;
        props.conditions = ConditionIds(run);
        return doc_.Intern(props);
    }

    void ReadInlineContent(pugi::xml_node node, Element* holder, Paragraph& para) {
        for (pugi::xml_node child : node.children()) {
            if (IsText(child)) {
                AppendParagraphText(child, para, child.value(), 0);
                continue;
            }
            if (child.type() != pugi::node_element) continue;
            std::string_view name = child.name();
            if (name == "run") {
                std::uint32_t props = ReadRunProps(child);
                AppendParagraphText(child, para, AllText(child, "a <run>"), props);
            } else if (name == "marker") {
                RequireOnly(child, {}, "a <marker>");
                Marker* marker = doc_.Make<Marker>();
                if (!marker) Fail(child, "out of object ids");
                ReadMarkerDetails(child, marker, "type", "text");
                marker->paragraph = &para;
                AppendAnchor(para, marker->id, 0);
            } else if (name == "element" && holder) {
                ReadInlineElement(child, holder, para);
            } else if (name == "attribute" && holder) {
                continue;
            } else {
                Fail(child, "unexpected <" + std::string(name) + "> in a paragraph");
            }
        }
    }

    // A marker type the file does not list is created; an empty one could
    // not be written back.
    void ReadMarkerDetails(pugi::xml_node node, Marker* marker, const char* typeName, const char* textName) {
        std::string type = node.attribute(typeName).as_string("Hypertext");
        if (type.empty()) Fail(node, std::string("a marker with an empty ") + typeName);
        MarkerType* found = FindMarkerType(doc_, type);
        if (!found) found = AddMarkerType(doc_, type);
        marker->type = found ? found->id : 0;
        marker->text = node.attribute(textName).value();
    }

    void ReadInlineElement(pugi::xml_node node, Element* holder, Paragraph& para) {
        Nest nest(*this, node);
        Element* element = NewElementFor(node);
        const std::string& tag = element->def->tag;
        if (element->Role() != TextRole::Inline) Fail(node, "element " + Quoted(tag) + " cannot stand inside a paragraph");
        LinkInline(holder, nullptr, element);
        element->start = para.Length();
        switch (element->Type()) {
            case ElemTypeFootnote: {
                RequireOnly(node, {"attribute", "element"}, [&] { return "footnote " + Quoted(tag); });
                auto* note = static_cast<Footnote*>(element->object);
                note->anchorParagraph = &para;
                AppendAnchor(para, note->id, 0);
                element->end = para.Length();
                for (pugi::xml_node child : node.children("element")) ReadBlockElement(child, element, nullptr, nullptr);
                return;
            }
            case ElemTypeMarker: {
                RequireOnly(node, {"attribute"}, [&] { return "marker " + Quoted(tag); });
                auto* marker = static_cast<Marker*>(element->object);
                ReadMarkerDetails(node, marker, "marker-type", "marker-text");
                marker->paragraph = &para;
                AppendAnchor(para, marker->id, 0);
                break;
            }
            case ElemTypeCrossRef: {
                RequireOnly(node, {"attribute"}, [&] { return "cross-reference " + Quoted(tag); });
                auto* xref = static_cast<CrossRef*>(element->object);
                std::string source = node.attribute("source").value();
                xref->sourceFile = fromFile_ ? SourceFor(source, folder_) : source;
                xref->display = node.attribute("text").value();
                xref->paragraph = &para;
                AppendAnchor(para, xref->id, 0);
                break;
            }
            default:
                ReadInlineContent(node, element, para);
                break;
        }
        element->end = para.Length();
    }

    Document& doc_;
    std::string folder_;
    bool keepIds_;
    bool fromFile_;
    int nesting_;

  public:
    std::vector<Element*> created_;
};

// Growing the id tables step by step costs more than the reading itself.
void ReserveFor(Document& doc, const std::string& content) {
    std::size_t elements = 0;
    for (std::size_t at = content.find("<element "); at != std::string::npos; at = content.find("<element ", at + 9))
        ++elements;
    doc.byUniqueId.Reserve(elements);
    // An element and its paragraph or table part, and few others.
    doc.members.reserve(doc.members.size() + elements * 2);
    ReserveObjectIds(elements * 2);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* content, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot open the file (" + std::strerror(errno) + ")";
        return false;
    }
    // Read straight into the string, which grows only for what a file that
    // is still being written brings beyond the size seen at first.
    content->clear();
    std::error_code sizeUnknown;
    if (const auto size = std::filesystem::file_size(path, sizeUnknown); !sizeUnknown)
        content->reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) content->append(chunk, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        *error = path + ": cannot read the file";
        return false;
    }
    return true;
}

bool ReadDocument(Document& doc, const std::string& path, std::string* error) {
    std::string content;
    if (!ReadWholeFile(path, &content, error)) return false;
    pugi::xml_document xml;
    if (!ParseFile(path, content, xml, error)) return false;
    pugi::xml_node root = xml.document_element();
    if (std::string(root.name()) != "document") {
        *error = FaultAt(path, root,
                         "not a document file (its root is <" + std::string(root.name()) + ">, not <document>)");
        return false;
    }
    ReserveFor(doc, content);
    Reader reader(doc, FolderOf(path), true, true);
    try {
        reader.ReadDocumentNode(root);
    } catch (const FormatError& fault) {
        *error = FaultAt(path, fault.at, fault.what());
        return false;
    }
    doc.modified = 0;
    return true;
}

bool ReadDefinition(Document& doc, pugi::xml_node node, std::string* error) {
    Reader reader(doc, "", false, false);
    try {
        reader.ReadDefinitionNode(node);
    } catch (const FormatError& fault) {
        *error = fault.what();
        return false;
    }
    return true;
}

bool ReadParagraphFormat(Document& doc, pugi::xml_node node, std::string* error) {
    Reader reader(doc, "", false, false);
    try {
        reader.ReadParagraphFormatNode(node);
    } catch (const FormatError& fault) {
        *error = fault.what();
        return false;
    }
    return true;
}

Element* ReadElementInto(Document& doc, pugi::xml_node node, Element* parent, Element* before, bool keepIds,
                         std::string* error) {
    Reader reader(doc, "", keepIds, false, NestingOf(parent));
    try {
        return reader.ReadBlockElement(node, parent, before, nullptr);
    } catch (const FormatError& fault) {
        *error = fault.what();
        if (!reader.created_.empty()) DestroyElement(doc, reader.created_.front());
        return nullptr;
    }
}

}  // namespace platform::fileformat
