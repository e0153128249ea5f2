// Reading the document file format into the model.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/file_format.h"
#include "platform/file_format_names.h"

namespace platform::fileformat {
namespace {

using namespace model;

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message) { throw FormatError(message); }

bool IsBlank(const char* text) {
    for (; *text; ++text)
        if (!std::strchr(" \t\r\n", *text)) return false;
    return true;
}

int ParseInt(const char* text, const std::string& what) {
    int value = 0;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end || text == end) Fail(what + " \"" + text + "\" is not a whole number");
    return value;
}

class Reader {
  public:
    Reader(Document& doc, std::string folder, bool keepIds, bool fromFile)
        : doc_(doc), folder_(std::move(folder)), keepIds_(keepIds), fromFile_(fromFile) {}

    void ReadDocumentNode(pugi::xml_node root) {
        for (pugi::xml_node child : root.children()) {
            if (child.type() == pugi::node_pcdata && IsBlank(child.value())) continue;
            std::string name = child.name();
            if (name == "settings")
                ReadSettings(child);
            else if (name == "catalog")
                ReadCatalog(child);
            else if (name == "formats")
                ReadFormats(child);
            else if (name == "flow")
                ReadFlow(child);
            else
                Fail("unexpected <" + name + "> in <document>");
        }
        if (!doc_.mainFlow) doc_.mainFlow = doc_.flows.empty() ? AddFlow(doc_, "A") : doc_.flows.front();
    }

    void ReadDefinitionNode(pugi::xml_node node) {
        std::string tag = node.attribute("tag").value();
        if (tag.empty()) Fail("an <element-def> without a tag");
        if (FindDef(doc_, tag)) {
            if (fromFile_) Fail("element definition \"" + tag + "\" is defined twice");
            return;
        }
        ElementDef* def = AddDef(doc_, tag);
        if (!def) Fail("out of object ids");
        def->type = ElementTypeCode(node.attribute("type").as_string("container"));
        if (def->type == 0) Fail("element definition \"" + tag + "\" has an unknown type");
        def->role = DefaultRole(def->type);
        if (const char* role = node.attribute("text").value(); *role) {
            if (def->type != ElemTypeContainer) Fail("only container definitions take a text role (\"" + tag + "\")");
            if (!TextRoleFromName(role, &def->role)) Fail("element definition \"" + tag + "\" has an unknown text role");
        }
        if (const char* date = node.attribute("date").value(); *date) {
            if (def->role != TextRole::Paragraph) Fail("only paragraph definitions show a date (\"" + tag + "\")");
            if (!DateFormFromName(date, &def->date)) Fail("element definition \"" + tag + "\" has an unknown date form");
        }
        for (pugi::xml_node attr : node.children("attribute")) def->attributes.push_back(ReadAttributeDef(attr, tag));
    }

    Element* ReadBlockElement(pugi::xml_node node, Element* parent, Element* before, Flow* flow) {
        Element* element = NewElementFor(node);
        if (element->Role() == TextRole::Inline) Fail("inline element \"" + element->def->tag + "\" outside a paragraph");
        if (!parent && !flow) Fail("an element without a place");
        if (parent)
            LinkBlock(doc_, parent, before, element);
        else
            LinkRoot(doc_, flow, element);
        ReadTypeDetails(node, element);
        if (element->Role() == TextRole::Paragraph) {
            if (!element->paragraph) Fail("out of object ids");
            ReadInlineContent(node, element, *element->paragraph);
            return element;
        }
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata) {
                if (!IsBlank(child.value())) Fail("text directly inside block element \"" + element->def->tag + "\"");
                continue;
            }
            if (std::string(child.name()) == "attribute") continue;
            if (std::string(child.name()) != "element")
                Fail("unexpected <" + std::string(child.name()) + "> in element \"" + element->def->tag + "\"");
            ReadBlockElement(child, element, nullptr, nullptr);
        }
        return element;
    }

  private:
    void ReadSettings(pugi::xml_node node) {
        doc_.showAllConditions = node.attribute("show-all-conditions").as_bool() ? 1 : 0;
        if (const char* window = node.attribute("window").value(); *window) {
            std::istringstream in(window);
            for (int& value : doc_.window)
                if (!(in >> value)) Fail("the window setting needs four numbers");
        }
    }

    void ReadCatalog(pugi::xml_node node) {
        for (pugi::xml_node def : node.children("element-def")) ReadDefinitionNode(def);
    }

    AttributeDef ReadAttributeDef(pugi::xml_node node, const std::string& tag) {
        AttributeDef def;
        def.name = node.attribute("name").value();
        if (def.name.empty()) Fail("an attribute of \"" + tag + "\" has no name");
        def.type = AttributeTypeCode(node.attribute("type").as_string("string"));
        if (def.type == 0) Fail("attribute \"" + def.name + "\" of \"" + tag + "\" has an unknown type");
        def.required = node.attribute("required").as_bool() ? 1 : 0;
        def.readOnly = node.attribute("read-only").as_bool() ? 1 : 0;
        def.rangeMin = node.attribute("min").value();
        def.rangeMax = node.attribute("max").value();
        for (pugi::xml_node choice : node.children("choice")) def.choices.items.push_back(choice.text().get());
        for (pugi::xml_node value : node.children("default")) def.defaults.items.push_back(value.text().get());
        return def;
    }

    void ReadFormats(pugi::xml_node node) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string kind = child.name();
            std::string name = child.attribute("name").value();
            if (name.empty()) Fail("a <" + kind + "> without a name");
            if (kind == "color") {
                AddColor(doc_, name);
            } else if (kind == "condition") {
                if (ConditionFormat* condition = AddCondition(doc_, name))
                    condition->shown = child.attribute("shown").as_bool(true) ? 1 : 0;
            } else if (kind == "marker-type") {
                AddMarkerType(doc_, name);
            } else {
                Fail("unexpected <" + kind + "> in <formats>");
            }
        }
    }

    void ReadFlow(pugi::xml_node node) {
        Flow* flow = AddFlow(doc_, node.attribute("name").value());
        if (!flow) Fail("out of object ids");
        if (node.attribute("main").as_bool()) {
            if (doc_.mainFlow) Fail("two flows are marked main");
            doc_.mainFlow = flow;
        }
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata) {
                if (!IsBlank(child.value())) Fail("text directly inside a flow");
                continue;
            }
            std::string name = child.name();
            if (name == "element") {
                if (flow->root || flow->first) Fail("flow \"" + flow->name + "\" holds more than one root element");
                ReadBlockElement(child, nullptr, nullptr, flow);
            } else if (name == "p") {
                if (flow->root) Fail("flow \"" + flow->name + "\" mixes elements and plain paragraphs");
                Paragraph* para = NewParagraph(doc_);
                if (!para) Fail("out of object ids");
                para->container = flow;
                para->flow = flow;
                InsertParagraph(flow->first, flow->last, flow->last, para);
                ReadInlineContent(child, nullptr, *para);
            } else {
                Fail("unexpected <" + name + "> in a flow");
            }
        }
    }

    Element* NewElementFor(pugi::xml_node node) {
        std::string tag = node.attribute("tag").value();
        ElementDef* def = FindDef(doc_, tag);
        if (!def) Fail("element tag \"" + tag + "\" is not in the catalog");
        int uniqueId = 0;
        if (pugi::xml_attribute id = node.attribute("id")) {
            uniqueId = ParseInt(id.value(), "element id");
            if (uniqueId <= 0) Fail("element id " + std::to_string(uniqueId) + " is not positive");
            if (doc_.byUniqueId.count(uniqueId)) {
                if (fromFile_) Fail("element id " + std::to_string(uniqueId) + " is used twice");
                uniqueId = 0;
            }
            if (!keepIds_) uniqueId = 0;
        }
        Element* element = CreateElement(doc_, def, uniqueId);
        if (!element) Fail("out of object ids");
        created_.push_back(element);
        ReadAttributes(node, element);
        return element;
    }

    void ReadAttributes(pugi::xml_node node, Element* element) {
        for (pugi::xml_node attr : node.children("attribute")) {
            std::string name = attr.attribute("name").value();
            const auto& defs = element->def->attributes;
            if (std::none_of(defs.begin(), defs.end(), [&](const AttributeDef& def) { return def.name == name; }))
                Fail("attribute \"" + name + "\" is not declared for \"" + element->def->tag + "\"");
            AttributeEntry entry{name, {}};
            for (pugi::xml_node value : attr.children("value")) entry.values.items.push_back(value.text().get());
            if (!entry.values.items.empty()) element->attributes.push_back(std::move(entry));
        }
    }

    void ReadTypeDetails(pugi::xml_node node, Element* element) {
        if (element->Type() == ElemTypeTable) {
            auto* table = static_cast<Table*>(element->object);
            const char* position = node.attribute("title-position").as_string("");
            if (*position) {
                table->titlePosition = TitlePositionCode(position);
                if (table->titlePosition < 0) Fail("unknown title position \"" + std::string(position) + "\"");
            } else {
                pugi::xml_node first = node.child("element");
                ElementDef* def = first ? FindDef(doc_, first.attribute("tag").value()) : nullptr;
                table->titlePosition = def && def->type == ElemTypeTableTitle ? TitleAbove : TitleNone;
            }
        }
        if (element->Type() == ElemTypeTableRow)
            static_cast<TableRow*>(element->object)->conditions = ConditionIds(node.attribute("conditions").value());
    }

    std::vector<ObjectId> ConditionIds(const std::string& names) {
        std::vector<ObjectId> ids;
        for (const std::string& name : SplitConditionNames(names)) {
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
                Fail("a run has an unknown property \"" + std::string(name) + "\"");
        }
    }

    std::uint32_t ReadRunProps(pugi::xml_node run) {
        RequireKnownRunAttributes(run);
        TextProps props;
        if (const char* color = run.attribute("color").value(); *color) {
            Color* found = FindColor(doc_, color);
            // Pasted text brings its colors along; a file must define its own.
            if (!found && !fromFile_) found = AddColor(doc_, color);
            if (!found) Fail("color \"" + std::string(color) + "\" is not defined");
            props.color = found->id;
        }
        if (const char* underline = run.attribute("underline").value(); *underline) {
            props.underlining = UnderlineCode(underline);
            if (props.underlining < 0) Fail("unknown underlining \"" + std::string(underline) + "\"");
        }
        props.strikethrough = run.attribute("strikethrough").as_bool() ? 1 : 0;
        props.overline = run.attribute("overline").as_bool() ? 1 : 0;
        props.changeBar = run.attribute("change-bar").as_bool() ? 1 : 0;
        props.conditions = ConditionIds(run.attribute("conditions").value());
        return doc_.Intern(props);
    }

    void Append(Paragraph& para, const std::u32string& text, std::uint32_t props) {
        para.text += text;
        para.props.insert(para.props.end(), text.size(), props);
    }

    void AppendAnchor(Paragraph& para, ObjectId object, std::uint32_t props) {
        para.anchors.push_back(Anchor{para.Length(), object});
        Append(para, std::u32string(1, AnchorChar), props);
    }

    void ReadInlineContent(pugi::xml_node node, Element* holder, Paragraph& para) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                Append(para, FromUtf8(child.value()), 0);
                continue;
            }
            if (child.type() != pugi::node_element) continue;
            std::string name = child.name();
            if (name == "run") {
                std::uint32_t props = ReadRunProps(child);
                Append(para, FromUtf8(child.text().get()), props);
            } else if (name == "marker") {
                Marker* marker = doc_.Make<Marker>();
                if (!marker) Fail("out of object ids");
                ReadMarkerDetails(child, marker, "type", "text");
                marker->paragraph = &para;
                AppendAnchor(para, marker->id, 0);
            } else if (name == "element" && holder) {
                ReadInlineElement(child, holder, para);
            } else if (name == "attribute" && holder) {
                continue;
            } else {
                Fail("unexpected <" + name + "> in a paragraph");
            }
        }
    }

    void ReadMarkerDetails(pugi::xml_node node, Marker* marker, const char* typeName, const char* textName) {
        std::string type = node.attribute(typeName).as_string("Hypertext");
        MarkerType* found = FindMarkerType(doc_, type);
        if (!found) found = AddMarkerType(doc_, type);
        marker->type = found ? found->id : 0;
        marker->text = node.attribute(textName).value();
    }

    void ReadInlineElement(pugi::xml_node node, Element* holder, Paragraph& para) {
        Element* element = NewElementFor(node);
        if (element->Role() != TextRole::Inline)
            Fail("element \"" + element->def->tag + "\" cannot stand inside a paragraph");
        LinkInline(holder, nullptr, element);
        element->start = para.Length();
        switch (element->Type()) {
            case ElemTypeFootnote: {
                auto* note = static_cast<Footnote*>(element->object);
                note->anchorParagraph = &para;
                AppendAnchor(para, note->id, 0);
                element->end = para.Length();
                for (pugi::xml_node child : node.children("element")) ReadBlockElement(child, element, nullptr, nullptr);
                return;
            }
            case ElemTypeMarker: {
                auto* marker = static_cast<Marker*>(element->object);
                ReadMarkerDetails(node, marker, "marker-type", "marker-text");
                marker->paragraph = &para;
                AppendAnchor(para, marker->id, 0);
                break;
            }
            case ElemTypeCrossRef: {
                auto* xref = static_cast<CrossRef*>(element->object);
                std::string source = node.attribute("source").value();
                xref->sourceFile = source.empty() || !fromFile_ ? source : AbsolutePath(source, folder_);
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

  public:
    std::vector<Element*> created_;
};

int LineOf(const std::string& content, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    auto end = content.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(content.size()));
    return 1 + static_cast<int>(std::count(content.begin(), end, '\n'));
}

// Growing the id tables step by step costs more than the reading itself.
void ReserveFor(Document& doc, const std::string& content) {
    std::size_t elements = 0;
    for (std::size_t at = content.find("<element "); at != std::string::npos; at = content.find("<element ", at + 9))
        ++elements;
    doc.byUniqueId.reserve(elements);
    doc.objects.reserve(elements * 2);
}

constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* content, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot open the file (" + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        *error = path + ": cannot read the file";
        return false;
    }
    *content = buffer.str();
    return true;
}

bool ReadDocument(Document& doc, const std::string& path, std::string* error) {
    std::string content;
    if (!ReadWholeFile(path, &content, error)) return false;
    pugi::xml_document xml;
    pugi::xml_parse_result parsed = xml.load_buffer(content.data(), content.size(), ParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        *error = path + ": damaged file, line " + std::to_string(LineOf(content, parsed.offset)) + ": " +
                 parsed.description();
        return false;
    }
    pugi::xml_node root = xml.document_element();
    if (std::string(root.name()) != "document") {
        *error = path + ": not a document file (its root is <" + std::string(root.name()) + ">, not <document>)";
        return false;
    }
    ReserveFor(doc, content);
    Reader reader(doc, FolderOf(path), true, true);
    try {
        reader.ReadDocumentNode(root);
    } catch (const FormatError& fault) {
        *error = path + ": " + fault.what();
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

Element* ReadElementInto(Document& doc, pugi::xml_node node, Element* parent, Element* before, bool keepIds,
                         std::string* error) {
    Reader reader(doc, "", keepIds, false);
    try {
        return reader.ReadBlockElement(node, parent, before, nullptr);
    } catch (const FormatError& fault) {
        *error = fault.what();
        if (!reader.created_.empty()) DestroyElement(doc, reader.created_.front());
        return nullptr;
    }
}

}  // namespace platform::fileformat
