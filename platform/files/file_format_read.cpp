// Reading the document file format into the model, event by event from the
// tokenizer, with the text taken from the file's one buffer.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/files/file_format.h"
#include "platform/files/file_format_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/xml_tokenizer.h"

namespace platform::fileformat {
namespace {

using namespace model;
using namespace reading;
using Token = XmlTokenizer::Token;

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

// A yes/no attribute: "1", "true" or "yes" (by their first letter) is yes,
// any other value no, and a missing one `fallback`.
bool Flag(std::optional<std::string_view> value, bool fallback = false) {
    if (!value) return fallback;
    return !value->empty() && std::string_view("1tTyY").find(value->front()) != std::string_view::npos;
}

// Text for a paragraph. The anchor character stands for markers, footnotes
// and cross-references, which the file writes as elements instead.
void AppendParagraphText(std::size_t at, Paragraph& para, std::string_view utf8, std::uint32_t props) {
    if (utf8.find("\xEF\xBF\xBC") != std::string_view::npos)
        Fail(at, "text holds U+FFFC, the character that stands for anchors; write the marker, footnote or "
                 "cross-reference as an element");
    AppendText(para, utf8, props);
}

int ParseId(std::size_t at, std::string_view text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range)
        Fail(at, "element id " + Quoted(text) + " is larger than " + std::to_string(std::numeric_limits<int>::max()));
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
        Fail(at, "element id " + Quoted(text) + " is not a whole number");
    if (value <= 0) Fail(at, "element id " + std::to_string(value) + " is not positive");
    return value;
}

// A URL (any `scheme:` form) is kept as written; only file paths are read
// against the file's folder.
std::string SourceFor(const std::string& source, const std::string& folder) {
    if (source.empty() || IsUrl(source)) return source;
    return AbsolutePath(source, folder);
}

// Each Read function starts at the start of its element, the tokenizer's
// current token, and reads up to the element's end. Attributes of a start
// tag are taken before the next token replaces them.
class Reader {
  public:
    Reader(Document& doc, XmlTokenizer& xml, std::string folder, bool keepIds, bool fromFile, int nesting = 0)
        : doc_(doc), xml_(xml), folder_(std::move(folder)), keepIds_(keepIds), fromFile_(fromFile), nesting_(nesting) {}

    void ReadDocumentNode() {
        ReadChildren("<document>", [&](std::string_view name) {
            if (name == "settings")
                ReadSettings();
            else if (name == "catalog")
                ReadCatalog();
            else if (name == "formats")
                ReadFormats();
            else if (name == "flow")
                ReadFlow();
            else
                return false;
            return true;
        });
        if (!doc_.mainFlow) doc_.mainFlow = doc_.flows.empty() ? AddFlow(doc_, "A") : doc_.flows.front();
    }

    void ReadDefinitionNode() {
        const std::size_t at = xml_.Offset();
        const std::string tag(Value("tag"));
        if (tag.empty()) Fail(at, "an <element-def> without a tag");
        static constexpr std::string_view Known[] = {"tag", "type", "text", "date", "format"};
        RequireKnownAttributes(at, Known, [&] { return "element definition " + Quoted(tag); });
        if (FindDef(doc_, tag)) {
            if (fromFile_) Fail(at, "element definition " + Quoted(tag) + " is defined twice");
            return SkipElement(xml_);
        }
        ElementDef* def = AddDef(doc_, tag);
        if (!def) Fail(at, "out of object ids");
        def->type = ElementTypeCode(std::string(Value("type", "container")));
        if (def->type == 0) Fail(at, "element definition " + Quoted(tag) + " has an unknown type");
        def->role = DefaultRole(def->type);
        if (const std::string role(Value("text")); !role.empty()) {
            if (def->type != ElemTypeContainer)
                Fail(at, "only container definitions take a text role (" + Quoted(tag) + ")");
            if (!TextRoleFromName(role, &def->role)) Fail(at, "element definition " + Quoted(tag) + " has an unknown text role");
        }
        if (const std::string date(Value("date")); !date.empty()) {
            if (def->role != TextRole::Paragraph) Fail(at, "only paragraph definitions show a date (" + Quoted(tag) + ")");
            if (!DateFormFromName(date, &def->date)) Fail(at, "element definition " + Quoted(tag) + " has an unknown date form");
        }
        if (const std::string format(Value("format")); !format.empty()) {
            if (def->role != TextRole::Paragraph) Fail(at, "only paragraph definitions take a format (" + Quoted(tag) + ")");
            formatsNamed_.push_back(NamedFormat{at, def, format});
        }
        ReadChildren([&] { return "element definition " + Quoted(tag); }, [&](std::string_view name) {
            if (name != "attribute") return false;
            def->attributes.push_back(ReadAttributeDef(tag));
            return true;
        });
    }

    // A catalog may name a paragraph format before it defines it; the
    // definitions read since the last call get the formats they name.
    void GiveNamedFormats() {
        for (const NamedFormat& named : formatsNamed_) {
            if (!FindParagraphFormat(doc_, named.format))
                Fail(named.at, "element definition " + Quoted(named.def->tag) + " names the paragraph format " +
                                   Quoted(named.format) + ", which the catalog does not hold");
            named.def->format = named.format;
        }
        formatsNamed_.clear();
    }

    // Pasted text brings the formats of its definitions along; one the
    // document holds already stays as it is.
    void ReadParagraphFormatNode() {
        const std::size_t at = xml_.Offset();
        ParagraphFormat format;
        format.name = Value("name");
        if (format.name.empty()) Fail(at, "a <paragraph-format> without a name");
        const std::string named = "paragraph format " + Quoted(format.name);
        for (const XmlAttribute& attribute : xml_.Attributes()) {
            if (attribute.name == "name") continue;
            std::string fault;
            if (!SetFormatProperty(format, attribute.name, attribute.value, &fault)) Fail(at, named + " " + fault);
        }
        RequireEmpty(named);
        if (!AddParagraphFormat(doc_, format) && fromFile_) Fail(at, named + " is defined twice");
    }

    Element* ReadBlockElement(Element* parent, Element* before, Flow* flow) {
        const std::size_t at = xml_.Offset();
        Nest nest(*this, at);
        Element* element = NewElementFor(at);
        const std::string& tag = element->def->tag;
        if (element->Role() == TextRole::Inline) Fail(at, "inline element " + Quoted(tag) + " outside a paragraph");
        if (!parent && !flow) Fail(at, "an element without a place");
        if (!FitsUnder(parent, *element->def))
            Fail(at, parent ? "element " + Quoted(tag) + " cannot stand directly in " + Quoted(parent->def->tag)
                            : "element " + Quoted(tag) + " cannot be the root of a flow");
        if (parent)
            LinkBlock(doc_, parent, before, element);
        else
            LinkRoot(doc_, flow, element);
        const bool titleFromContent = ReadTypeDetails(at, element);
        if (element->Role() == TextRole::Paragraph) {
            if (!element->paragraph) Fail(at, "out of object ids");
            ReadInlineContent(element, *element->paragraph);
            return element;
        }
        bool firstChild = true;
        ReadChildren([&] { return "block element " + Quoted(tag); }, [&](std::string_view name) {
            if (name == "attribute") {
                ReadAttribute(element);
            } else if (name == "element") {
                if (titleFromContent && std::exchange(firstChild, false)) GuessTitlePosition(element);
                ReadBlockElement(element, nullptr, nullptr);
            } else {
                return false;
            }
            return true;
        });
        return element;
    }

  private:
    // One level of element nesting for the time of a call.
    class Nest {
      public:
        Nest(Reader& reader, std::size_t at) : reader_(reader) {
            if (++reader_.nesting_ > MaxNesting)
                Fail(at, "elements nest deeper than " + std::to_string(MaxNesting) + " levels");
        }
        ~Nest() { --reader_.nesting_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

      private:
        Reader& reader_;
    };

    Token Next() { return NextToken(xml_); }

    // A misspelt property of the start tag would otherwise vanish without a
    // word: each must be one of `known`.
    template <class Where>
    void RequireKnownAttributes(std::size_t at, std::span<const std::string_view> known, const Where& where) {
        for (const XmlAttribute& attribute : xml_.Attributes())
            if (std::find(known.begin(), known.end(), attribute.name) == known.end())
                Fail(at, Named(where) + " has an unknown property " + Quoted(attribute.name));
    }

    std::string_view Value(std::string_view attribute, std::string_view fallback = "") const {
        return xml_.Find(attribute).value_or(fallback);
    }

    // Reads the content of the element started up to its end: text other
    // than the whitespace between tags is refused, and each child element
    // goes to `read`, which reads it to its end or, when it does not belong
    // there, answers false. So nothing in the file is passed over unread.
    template <class Where, class Read>
    void ReadChildren(const Where& where, Read read) {
        for (Token token = Next(); token != Token::End; token = Next()) {
            if (token == Token::Text) {
                if (!IsBlank(xml_.Text())) Fail(xml_.Offset(), "text directly inside " + Named(where));
                continue;
            }
            const std::string_view name = xml_.Name();
            const std::size_t at = xml_.Offset();
            if (!read(name)) Fail(at, "unexpected <" + std::string(name) + "> in " + Named(where));
        }
    }

    template <class Where>
    void RequireEmpty(const Where& where) {
        ReadChildren(where, [](std::string_view) { return false; });
    }

    // All the text of an element that holds nothing else, however it is
    // split (CDATA sections, comments between the pieces).
    std::string AllText(const char* where) {
        std::string text;
        for (Token token = Next(); token != Token::End; token = Next()) {
            if (token == Token::Text)
                text += xml_.Text();
            else
                Fail(xml_.Offset(), "unexpected <" + std::string(xml_.Name()) + "> in " + where);
        }
        return text;
    }

    void ReadSettings() {
        const std::size_t at = xml_.Offset();
        const bool showAll = Flag(xml_.Find("show-all-conditions"));
        const std::string window(Value("window"));
        RequireEmpty("<settings>");
        doc_.showAllConditions = showAll ? 1 : 0;
        if (!window.empty()) {
            std::istringstream in(window);
            for (int& value : doc_.window)
                if (!(in >> value)) Fail(at, "the window setting needs four numbers");
        }
    }

    void ReadCatalog() {
        ReadChildren("<catalog>", [&](std::string_view name) {
            if (name == "paragraph-format")
                ReadParagraphFormatNode();
            else if (name == "element-def")
                ReadDefinitionNode();
            else
                return false;
            return true;
        });
        GiveNamedFormats();
    }

    AttributeDef ReadAttributeDef(const std::string& tag) {
        const std::size_t at = xml_.Offset();
        AttributeDef def;
        def.name = Value("name");
        if (def.name.empty()) Fail(at, "an attribute of " + Quoted(tag) + " has no name");
        auto where = [&] { return "attribute " + Quoted(def.name) + " of " + Quoted(tag); };
        static constexpr std::string_view Known[] = {"name", "type", "required", "read-only", "min", "max"};
        RequireKnownAttributes(at, Known, where);
        def.type = AttributeTypeCode(std::string(Value("type", "string")));
        def.required = Flag(xml_.Find("required")) ? 1 : 0;
        def.readOnly = Flag(xml_.Find("read-only")) ? 1 : 0;
        def.rangeMin = Value("min");
        def.rangeMax = Value("max");
        ReadChildren(where, [&](std::string_view name) {
            if (name != "choice" && name != "default") return false;
            StringList& values = name == "choice" ? def.choices : def.defaults;
            const std::string kind = "<" + std::string(name) + ">";
            RequireKnownAttributes(xml_.Offset(), {}, "a " + kind);
            values.items.push_back(AllText(kind.c_str()));
            return true;
        });
        if (def.type == 0) Fail(at, where() + " has an unknown type");
        return def;
    }

    void ReadFormats() {
        ReadChildren("<formats>", [&](std::string_view kind) {
            if (kind != "color" && kind != "condition" && kind != "marker-type") return false;
            ReadFormat(std::string(kind));
            return true;
        });
    }

    void ReadFormat(const std::string& kind) {
        const std::size_t at = xml_.Offset();
        const std::string name(Value("name"));
        const bool shown = Flag(xml_.Find("shown"), true);
        if (name.empty()) Fail(at, "a <" + kind + "> without a name");
        RequireEmpty([&] { return "<" + kind + ">"; });
        if (kind == "color") {
            AddColor(doc_, name);
        } else if (kind == "condition") {
            if (ConditionFormat* condition = AddCondition(doc_, name)) condition->shown = shown ? 1 : 0;
        } else {
            AddMarkerType(doc_, name);
        }
    }

    void ReadFlow() {
        const std::size_t at = xml_.Offset();
        Flow* flow = AddFlow(doc_, std::string(Value("name")));
        if (!flow) Fail(at, "out of object ids");
        if (Flag(xml_.Find("main"))) {
            if (doc_.mainFlow) Fail(at, "two flows are marked main");
            doc_.mainFlow = flow;
        }
        ReadChildren("a flow", [&](std::string_view name) {
            if (name == "element")
                ReadFlowRoot(*flow);
            else if (name == "p")
                ReadPlainParagraph(*flow);
            else
                return false;
            return true;
        });
    }

    void ReadFlowRoot(Flow& flow) {
        const std::size_t at = xml_.Offset();
        if (flow.first && !flow.root) Fail(at, "flow " + Quoted(flow.name) + " mixes elements and plain paragraphs");
        if (flow.root) Fail(at, "flow " + Quoted(flow.name) + " holds more than one root element");
        ReadBlockElement(nullptr, nullptr, &flow);
    }

    void ReadPlainParagraph(Flow& flow) {
        const std::size_t at = xml_.Offset();
        if (flow.root) Fail(at, "flow " + Quoted(flow.name) + " mixes elements and plain paragraphs");
        Paragraph* para = NewParagraph(doc_);
        if (!para) Fail(at, "out of object ids");
        para->container = &flow;
        InsertParagraph(flow.first, flow.last, flow.last, para);
        ReadInlineContent(nullptr, *para);
    }

    Element* NewElementFor(std::size_t at) {
        const std::string_view tag = Value("tag");
        ElementDef* def = FindDef(doc_, tag);
        if (!def) Fail(at, "element tag " + Quoted(tag) + " is not in the catalog");
        int uniqueId = 0;
        if (const std::optional<std::string_view> id = xml_.Find("id")) {
            uniqueId = ParseId(at, *id);
            if (doc_.byUniqueId.Holds(uniqueId)) {
                if (fromFile_) Fail(at, "element id " + std::to_string(uniqueId) + " is used twice");
                uniqueId = 0;
            }
            if (!keepIds_) uniqueId = 0;
        }
        Element* element = CreateElement(doc_, def, uniqueId);
        if (!element) Fail(at, "out of object ids");
        created_.push_back(element);
        return element;
    }

    void ReadAttribute(Element* element) {
        const std::size_t at = xml_.Offset();
        const std::string_view name = Value("name");
        const auto& defs = element->def->attributes;
        if (std::none_of(defs.begin(), defs.end(), [&](const AttributeDef& def) { return def.name == name; }))
            Fail(at, "attribute " + Quoted(name) + " is not declared for " + Quoted(element->def->tag));
        if (std::any_of(element->attributes.begin(), element->attributes.end(),
                        [&](const AttributeEntry& entry) { return entry.name == name; }))
            Fail(at, "attribute " + Quoted(name) + " is given twice");
        AttributeEntry entry{std::string(name), {}};
        ReadChildren([&] { return "attribute " + Quoted(name); }, [&](std::string_view child) {
            if (child != "value") return false;
            entry.values.items.push_back(AllText("a <value>"));
            return true;
        });
        if (!entry.values.items.empty()) element->attributes.push_back(std::move(entry));
    }

    // True when a table's title position is to follow from its content.
    bool ReadTypeDetails(std::size_t at, Element* element) {
        if (element->Type() == ElemTypeTableRow)
            static_cast<TableRow*>(element->OwnObject())->conditions = ConditionIds(at, Value("conditions"));
        if (element->Type() != ElemTypeTable) return false;
        auto* table = static_cast<Table*>(element->OwnObject());
        const std::string position(Value("title-position"));
        table->titlePosition = TitleNone;
        if (position.empty()) return true;
        table->titlePosition = TitlePositionCode(position);
        if (table->titlePosition < 0) Fail(at, "unknown title position " + Quoted(position));
        return false;
    }

    // A table without a title position has its title above when its first
    // part is one, the child element just started.
    void GuessTitlePosition(Element* table) {
        const ElementDef* def = FindDef(doc_, Value("tag"));
        if (def && def->type == ElemTypeTableTitle) static_cast<Table*>(table->OwnObject())->titlePosition = TitleAbove;
    }

    // The conditions a run or row names. An empty name could not be written
    // back (the file would no longer open), so it is refused.
    std::vector<ObjectId> ConditionIds(std::size_t at, std::string_view joined) {
        const std::string names(joined);
        std::vector<ObjectId> ids;
        for (const std::string& name : SplitConditionNames(names)) {
            if (name.empty()) Fail(at, "an empty condition name in conditions=" + Quoted(names));
            ConditionFormat* condition = FindCondition(doc_, name);
            if (!condition) condition = AddCondition(doc_, name);
            if (condition) ids.push_back(condition->id);
        }
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    }

    std::uint32_t ReadRunProps(std::size_t at) {
        static constexpr std::string_view Known[] = {"color", "underline", "strikethrough", "overline", "change-bar",
                                                     "conditions"};
        RequireKnownAttributes(at, Known, "a run");
        return ReadCharacterProps(at);
    }

    // The character properties of the start tag's run attributes: a run's,
    // or those of the anchor character of a marker, footnote or
    // cross-reference.
    std::uint32_t ReadCharacterProps(std::size_t at) {
        TextProps props;
        if (const std::string color(Value("color")); !color.empty()) {
            Color* found = FindColor(doc_, color);
            // Pasted text brings its colors along; a file must define its own.
            if (!found && !fromFile_) found = AddColor(doc_, color);
            if (!found) Fail(at, "color " + Quoted(color) + " is not defined");
            props.color = found->id;
        }
        if (const std::string underline(Value("underline")); !underline.empty()) {
            props.underlining = UnderlineCode(underline);
            if (props.underlining < 0) Fail(at, "unknown underlining " + Quoted(underline));
        }
        props.strikethrough = Flag(xml_.Find("strikethrough")) ? 1 : 0;
        props.overline = Flag(xml_.Find("overline")) ? 1 : 0;
        props.changeBar = Flag(xml_.Find("change-bar")) ? 1 : 0;
        props.conditions = ConditionIds(at, Value("conditions"));
        return doc_.Intern(props);
    }

    void ReadInlineContent(Element* holder, Paragraph& para) {
        for (Token token = Next(); token != Token::End; token = Next()) {
            if (token == Token::Text) {
                AppendParagraphText(xml_.Offset(), para, xml_.Text(), 0);
                continue;
            }
            const std::string_view name = xml_.Name();
            const std::size_t at = xml_.Offset();
            if (name == "run") {
                const std::uint32_t props = ReadRunProps(at);
                AppendParagraphText(at, para, AllText("a <run>"), props);
            } else if (name == "marker") {
                ReadBareMarker(para);
            } else if (name == "element" && holder) {
                ReadInlineElement(holder, para);
            } else if (name == "attribute" && holder) {
                ReadAttribute(holder);
            } else {
                Fail(at, "unexpected <" + std::string(name) + "> in a paragraph");
            }
        }
    }

    // A marker that is not an element.
    void ReadBareMarker(Paragraph& para) {
        const std::size_t at = xml_.Offset();
        const std::optional<std::string_view> type = xml_.Find("type");
        const std::string text(Value("text"));
        const std::uint32_t props = ReadCharacterProps(at);
        RequireEmpty("a <marker>");
        Marker* marker = doc_.Make<Marker>();
        if (!marker) Fail(at, "out of object ids");
        SetMarkerDetails(at, marker, type, "type", text);
        marker->paragraph = &para;
        AppendAnchor(para, marker->id, props);
    }

    // A marker type the file does not list is created; an empty one could
    // not be written back.
    void SetMarkerDetails(std::size_t at, Marker* marker, std::optional<std::string_view> type, const char* typeName,
                          const std::string& text) {
        const std::string name(type.value_or("Hypertext"));
        if (name.empty()) Fail(at, std::string("a marker with an empty ") + typeName);
        MarkerType* found = FindMarkerType(doc_, name);
        if (!found) found = AddMarkerType(doc_, name);
        marker->type = found ? found->id : 0;
        marker->text = text;
    }

    // The children of a footnote, marker or cross-reference element: its
    // attributes, and paragraphs only where `paragraphs` are given.
    void ReadAnchorChildren(Element* element, const char* kind, bool paragraphs) {
        ReadChildren([&] { return kind + Quoted(element->def->tag); }, [&](std::string_view name) {
            if (name == "attribute")
                ReadAttribute(element);
            else if (name == "element" && paragraphs)
                ReadBlockElement(element, nullptr, nullptr);
            else
                return false;
            return true;
        });
    }

    void ReadInlineElement(Element* holder, Paragraph& para) {
        const std::size_t at = xml_.Offset();
        Nest nest(*this, at);
        Element* element = NewElementFor(at);
        if (element->Role() != TextRole::Inline)
            Fail(at, "element " + Quoted(element->def->tag) + " cannot stand inside a paragraph");
        LinkInline(holder, nullptr, element);
        element->Range().start = para.Length();
        switch (element->Type()) {
            case ElemTypeFootnote: {
                auto* note = static_cast<Footnote*>(element->OwnObject());
                note->anchorParagraph = &para;
                AppendAnchor(para, note->id, ReadCharacterProps(at));
                element->Range().end = para.Length();
                ReadAnchorChildren(element, "footnote ", true);
                return;
            }
            case ElemTypeMarker: {
                const std::optional<std::string_view> type = xml_.Find("marker-type");
                const std::string text(Value("marker-text"));
                const std::uint32_t props = ReadCharacterProps(at);
                ReadAnchorChildren(element, "marker ", false);
                auto* marker = static_cast<Marker*>(element->OwnObject());
                SetMarkerDetails(at, marker, type, "marker-type", text);
                marker->paragraph = &para;
                AppendAnchor(para, marker->id, props);
                break;
            }
            case ElemTypeCrossRef: {
                const std::string source(Value("source"));
                const std::string display(Value("text"));
                const std::uint32_t props = ReadCharacterProps(at);
                ReadAnchorChildren(element, "cross-reference ", false);
                auto* xref = static_cast<CrossRef*>(element->OwnObject());
                xref->sourceFile = fromFile_ ? SourceFor(source, folder_) : source;
                xref->display = display;
                xref->paragraph = &para;
                AppendAnchor(para, xref->id, props);
                break;
            }
            default:
                ReadInlineContent(element, para);
                break;
        }
        element->Range().end = para.Length();
    }

    struct NamedFormat {
        std::size_t at;  // the definition's place in the file
        ElementDef* def;
        std::string format;
    };

    Document& doc_;
    XmlTokenizer& xml_;
    std::vector<NamedFormat> formatsNamed_;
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
    if (!ReadWholeFile(path, &content, error) || !CheckFile(path, content, error)) return false;
    ReserveFor(doc, content);
    XmlTokenizer xml(content);
    Reader reader(doc, xml, FolderOf(path), true, true);
    if (!ReadFile(path, xml, "document", [&] { reader.ReadDocumentNode(); }, error)) return false;
    doc.modified = 0;
    return true;
}

bool ReadDefinitions(Document& doc, std::string xml, std::string* error) {
    XmlTokenizer tokens(xml);
    Reader reader(doc, tokens, "", false, false);
    try {
        for (Token token = tokens.Next(); token != Token::Finished; token = tokens.Next()) {
            if (token == Token::Damaged) throw Damaged{};
            if (token != Token::Start) continue;
            if (tokens.Name() == "paragraph-format")
                reader.ReadParagraphFormatNode();
            else
                reader.ReadDefinitionNode();
        }
        reader.GiveNamedFormats();
    } catch (const FormatError& fault) {
        *error = fault.what();
        return false;
    } catch (const Damaged&) {
        *error = std::string("damaged definitions: ") + tokens.Fault();
        return false;
    }
    return true;
}

Element* ReadElementInto(Document& doc, std::string xml, Element* parent, Element* before, bool keepIds,
                         std::string* error) {
    XmlTokenizer tokens(xml);
    Reader reader(doc, tokens, "", keepIds, false, NestingOf(parent));
    try {
        if (tokens.Next() != Token::Start) throw Damaged{};
        return reader.ReadBlockElement(parent, before, nullptr);
    } catch (const FormatError& fault) {
        *error = fault.what();
    } catch (const Damaged&) {
        *error = std::string("a damaged element: ") + (tokens.Fault() ? tokens.Fault() : "no element");
    }
    if (!reader.created_.empty()) DestroyElement(doc, reader.created_.front());
    return nullptr;
}

}  // namespace platform::fileformat
