/*
 * Builds the validation report from a template and writes it line by line. CreateValidationReport
 * comes first; after it the block writers send their lines through WriteReportLine, which finds
 * the kind in a table, appends an element to the root, and adds a link marker and text where the
 * line has them. ReportDocument is the shared state: at 0, writing and closing do nothing, so
 * callers needn't check whether creation worked. The latest report is also remembered separately,
 * so that the next run can close it.
 */
#include "plugin/validation/validation_report.h"

#include <algorithm>
#include <array>
#include <vector>

#include "host/api.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/services/messages.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_paths.h"

ObjectId ReportDocument;

namespace {

// Covers both ways creation can fail: the template doesn't open, or the report can't be saved.
const char* const ReportGenerationError =
    "An error occurred while generating the plugin report. Make sure that the template is in your Corvane subfolder "
    "and that it isn't corrupt.";
// Shown when the report's main flow has no root element.
const char* const TemplateStructureError =
    "There is an error in the report template. It has either been changed manually, or it is corrupt. The plugin "
    "report cannot be generated. Please replace the template file with a non-corrupt original.";
// Shown when a line's element can't be made, for instance because the template has no definition
// with its tag.
const char* const LineWriteError =
    "A critical error occurred while printing to the error report. The template may have been altered or it may be "
    "corrupt. Please contact Corvane.";

// The report's own settings, written once right after it is made.
struct DocumentSetting {
    int code;
    int value;
};
const DocumentSetting ReportSettings[] = {
    {DocViewOnlySetting, 1}, {DocSetting1484, 0}, {DocSetting382, 0}, {DocSetting383, 0}, {DocSetting388, 0},
};

// What fills each "%s" of a line's text. For the rule messages the first
// text is the attribute and the second the value.
enum Fill : int { FillNone, FillText1, FillText2, FillText3, FillArticle, FillTag, FillCount };

// Ties a line kind to the element tag that the template must define and to the line's text. The
// fills are used from left to right, one for each "%s"; with four of them, a fifth "%s" would be
// copied as it stands.
struct LineKindEntry {
    int kind;
    const char* tag;
    const char* format;  // nullptr: the line has no text
    std::array<Fill, 4> fills;
};

const char* const Joined = "%s%s%s";
// The caller's three texts are run together without separators, so any spaces between them have to
// be in the texts.
constexpr std::array<Fill, 4> JoinedFills = {FillText1, FillText2, FillText3, FillNone};
constexpr std::array<Fill, 4> NoFills = {FillNone, FillNone, FillNone, FillNone};

// Callers pass attribute and value in the same order for each rule, and the fills rearrange them:
// rule 1 names the value first, so its fills start with FillText2. The empty line must stay the
// first row, because LineKindOf falls back on it.
const LineKindEntry LineKinds[] = {
    {ReportEmptyLine, "SingleLine", nullptr, NoFills},
    {ReportRule1Heading, "Heading2", "Rule 1 (Invalid syntax):", NoFills},
    {ReportRule1Message, "NormalMessage",
     "The value \"%s\" is specified for the %s attribute of a%s %s element, but is not included in the validation "
     "scheme. It may be misspelled or invalid. Check the syntax.",
     {FillText2, FillText1, FillArticle, FillTag}},
    {ReportRule2Heading, "Heading2", "Rule 2 (Child/ancestor condition mismatch):", NoFills},
    {ReportRule2Message, "NormalMessage",
     "The %s attribute on a%s %s element contains the value \"%s\", but the nearest ancestor element with that "
     "attribute does not have that value, nor is unconditional. Check the conditional hierarchy.",
     {FillText1, FillArticle, FillTag, FillText2}},
    {ReportRule3Heading, "Heading2", "Rule 3 (Unconditional child / conditional ancestor):", NoFills},
    {ReportRule3Message, "NormalMessage",
     "A%s %s element has no values for its %s attribute, but at least one ancestor element does. This essentially "
     "represents an \"unconditional\" element under a conditional one, which may represent a hierarchical mismatch.",
     {FillArticle, FillTag, FillText1, FillNone}},
    {ReportRule4Heading, "Heading2", "Rule 4 (Invalid empty attribute):", NoFills},
    {ReportRule4Message, "NormalMessage",
     "The %s attribute on a%s %s element contains no value, but the validation scheme does not specify that the "
     "attribute may be empty.",
     {FillText1, FillArticle, FillTag, FillNone}},
    {ReportClickHere, "HyperlinkMessage", " >> Click here.", NoFills},
    {ReportHeading1, "Heading1", Joined, JoinedFills},
    {ReportHeading1Link, "Heading1Hyperlink", Joined, JoinedFills},
    {ReportHeading2, "Heading2", Joined, JoinedFills},
    {ReportHeading2Link, "Heading2Hyperlink", Joined, JoinedFills},
    {ReportMessage, "NormalMessage", Joined, JoinedFills},
    {ReportMessageLink, "HyperlinkMessage", Joined, JoinedFills},
    {ReportShortDate, "ShortDate", nullptr, NoFills},
    {ReportLongDate, "LongDate", nullptr, NoFills},
};

// Any kind the table does not know is an empty line.
const LineKindEntry& LineKindOf(int kind) {
    for (const LineKindEntry& entry : LineKinds) {
        if (entry.kind == kind) {
            return entry;
        }
    }
    return LineKinds[0];
}

// The report that the previous command left on screen, and the file it
// stood for then; the next report is saved into that same file.
ObjectId EarlierReport;
std::string EarlierReportPath;

// A remembered id may belong to a report the user has closed, so it is looked up among the open
// documents.
bool IsOpenDocument(ObjectId doc) {
    const std::vector<ObjectId> open = OpenDocuments();
    return std::find(open.begin(), open.end(), doc) != open.end();
}

// The host refuses to save over a file that another open document holds, so
// an earlier report still on screen under the report's file gives way to the
// new one. One the user has saved elsewhere since is left alone.
void CloseEarlierReport() {
    // The open test has to come first: FullPathOf is then asked just about a document that still
    // exists.
    if (IsOpenDocument(EarlierReport) && FullPathOf(EarlierReport) == EarlierReportPath) {
        F_ApiClose(EarlierReport, 1);
    }
    // Forgotten in either case, so a report the user saved under another name isn't considered
    // again.
    EarlierReport = 0;
    EarlierReportPath.clear();
}

// An insertion point under the parent, where the text selection then is.
ElementLoc SelectInsertionPoint(ObjectId parent, int offset) {
    const ElementLoc at{parent, 0, offset};
    // The same location at both ends makes the range an insertion point rather than a selection.
    F_ApiSetElementRange(ReportDocument, ReportDocument, DocElementSelection, ElementRange{at, at});
    return at;
}

// The end of a line's content, behind any marker already in it.
TextLoc EndOfLine(ObjectId line) {
    // Turns an element position into a text position: it sets the element selection and reads back
    // the text selection that results. This moves the selection in the report.
    SelectInsertionPoint(line, ObjEndOffset);
    return F_ApiGetTextRange(ReportDocument, ReportDocument, DocTextSelection).end;
}

// A new last child of the root, or 0 when the template lacks the definition.
ObjectId AppendLine(ObjectId root, const char* tag) {
    // The tag must match a definition's name in the template. Without one, nothing is selected or
    // inserted.
    const ObjectId definition = F_ApiGetNamedObject(ReportDocument, KindElementDef, tag);
    if (definition == 0) {
        return 0;
    }
    return F_ApiNewElement(ReportDocument, definition, SelectInsertionPoint(root, 0));
}

// The hypertext command that opens the element, or without one the first
// page of the document or book.
std::string LinkCommand(ObjectId doc, ObjectId element) {
    // For an element with unique id 1234 in a.fm, the command is "openObjectId ", the full path of
    // a.fm and ":5 1234". It holds the unique id property, not the ObjectId.
    if (element != 0) {
        return "openObjectId " + FullPathOf(doc) + ":5 " + std::to_string(F_ApiGetInt(doc, element, PropUniqueId));
    }
    return "openlink " + FullPathOf(doc) + ":firstpage";
}

void AddLinkMarker(ObjectId line, ObjectId doc, ObjectId element) {
    const ObjectId marker = F_ApiNewAnchoredObject(ReportDocument, KindMarker, EndOfLine(line));
    // Without a marker the line simply has no link; its text is still written.
    if (marker == 0) {
        return;
    }
    F_ApiSetString(ReportDocument, marker, MarkerText, LinkCommand(doc, element));
    // The type makes the host treat the marker's text as a hypertext command.
    F_ApiSetId(ReportDocument, marker, MarkerTypeOf,
               F_ApiGetNamedObject(ReportDocument, KindMarkerType, "Hypertext"));
}

// With the fills "n" and "Item", "a%s %s element" becomes "an Item element". Inserted values
// aren't scanned again, so a "%s" inside an attribute value stays as it is. The format must not be
// null; WriteReportLine tests that first.
std::string FillFormat(const LineKindEntry& entry, const std::array<std::string, FillCount>& values) {
    std::string text;
    std::size_t next = 0;
    for (const char* c = entry.format; *c != '\0'; ++c) {
        if (c[0] == '%' && c[1] == 's' && next < entry.fills.size()) {
            text += values[entry.fills[next++]];
            ++c;
        } else {
            text += *c;
        }
    }
    return text;
}

std::string LineText(const LineKindEntry& entry, ObjectId doc, ObjectId element, const std::string& s1,
                     const std::string& s2, const std::string& s3) {
    // Values not set below stay empty strings, so FillNone adds nothing, and neither do the tag
    // and article when no element is given.
    std::array<std::string, FillCount> values;
    values[FillText1] = s1;
    values[FillText2] = s2;
    values[FillText3] = s3;
    if (doc != 0 && element != 0) {
        values[FillTag] = GetElementTag(doc, element);
        // Holds just the ending of the article, since the formats already contain the "a".
        values[FillArticle] = TagStartsWithVowel(values[FillTag]) == 1 ? "n" : "";
    }
    return FillFormat(entry, values);
}

ObjectId ReportRoot() {
    return F_ApiGetId(ReportDocument, F_ApiGetId(ReportDocument, ReportDocument, DocMainFlow), FlowRootElement);
}

// An element without any text, unlike WriteBlankReportLine, which writes a message line made of
// spaces.
void WriteEmptyLine() { WriteReportLine(ReportEmptyLine, 0, 0, LineLink::None, "", "", ""); }

void WriteMessageLine(const std::string& s1, const std::string& s2, const std::string& s3) {
    WriteReportLine(ReportMessage, 0, 0, LineLink::None, s1, s2, s3);
}

void WriteSchemeLine() { WriteMessageLine("Validation scheme: ", ActiveValidationSchemeName, " "); }

}  // namespace

// Forgets the ids without closing a document.
void ResetValidationReport() {
    ReportDocument = 0;
    EarlierReport = 0;
    EarlierReportPath.clear();
}

void CreateValidationReport() {
    // Cleared first, so that after a failure below the line writers find no report and do nothing.
    ReportDocument = 0;
    // A fresh copy of the file on disk, so that a template the user has open
    // is neither reused nor renamed.
    const ObjectId opened = OpenDocShown(0, ReportTemplatePath);
    if (opened == 0) {
        ShowMessage(ReportGenerationError);
        return;
    }
    // Set before the save, so the saved report file is written with them.
    for (const DocumentSetting& setting : ReportSettings) {
        F_ApiSetInt(opened, opened, setting.code, setting.value);
    }
    // Waits until the template has opened: if it can't be opened, the earlier report stays on
    // screen.
    CloseEarlierReport();
    ReportDocument = SaveDocAs(opened, ReportPath);
    if (ReportDocument == 0) {
        // The failed copy is still open under its own id and would otherwise stay on screen.
        F_ApiClose(opened, 1);
        ShowMessage(ReportGenerationError);
        return;
    }
    // Needed beside ReportDocument, which goes back to 0 at the end of a command while the report
    // may stay open.
    EarlierReport = ReportDocument;
    EarlierReportPath = FullPathOf(ReportDocument);
}

void CloseValidationReport() {
    if (ReportDocument == 0) {
        return;
    }
    // EarlierReport still holds this id afterwards; the open test in CloseEarlierReport deals with
    // that on the next run.
    F_ApiClose(ReportDocument, 1);
    ReportDocument = 0;
}

void WriteReportLine(int kind, ObjectId doc, ObjectId element, LineLink link, const std::string& s1,
                     const std::string& s2, const std::string& s3) {
    if (ReportDocument == 0) {
        return;
    }
    F_ApiSetInt(ReportDocument, ReportDocument, DocTitleFixed, 1);
    const ObjectId root = ReportRoot();
    if (root == 0) {
        ShowMessage(TemplateStructureError);
        // Makes the rest of the command's lines return at the first test, so this message appears
        // once and not for each line.
        ReportDocument = 0;
        return;
    }
    const LineKindEntry& entry = LineKindOf(kind);
    const ObjectId line = AppendLine(root, entry.tag);
    if (line == 0) {
        ShowMessage(LineWriteError);
        // ReportDocument is kept here, so a tag missing from the template costs just the lines
        // that use it.
        return;
    }
    // The marker goes in before the text, and EndOfLine then places the text behind it.
    if (link == LineLink::ToTarget) {
        AddLinkMarker(line, doc, element);
    }
    // Empty lines and the two date kinds have no format; for them the element alone is the line.
    if (entry.format != nullptr) {
        F_ApiAddText(ReportDocument, EndOfLine(line), LineText(entry, doc, element, s1, s2, s3));
    }
}

// Goes by the first letter and not by the sound: "Item" gives 1, "hour" gives 0, and so does an
// empty tag.
int TagStartsWithVowel(const std::string& tag) {
    if (tag.empty()) {
        return 0;
    }
    switch (tag[0]) {
        case 'a': case 'A': case 'e': case 'E': case 'i': case 'I': case 'o': case 'O': case 'u': case 'U':
            return 1;
        default:
            return 0;
    }
}

void WriteBlankReportLine() { WriteMessageLine(" ", " ", " "); }

// Names the scheme for the whole book, since the headings of its documents leave it out. The link
// has no element, so it leads to the book's first page.
void WriteBookHeader(ObjectId book) {
    WriteBlankReportLine();
    WriteEmptyLine();
    WriteEmptyLine();
    WriteBlankReportLine();
    WriteReportLine(ReportHeading1, 0, 0, LineLink::None, "Validating entire book...", " ", " ");
    WriteReportLine(ReportMessageLink, book, 0, LineLink::ToTarget, FileNameOfPath(book, ""), " ", " ");
    WriteSchemeLine();
    WriteReportLine(ReportLongDate, 0, 0, LineLink::None, "", "", "");
    WriteBlankReportLine();
    WriteEmptyLine();
    WriteEmptyLine();
}

void WriteUnopenedComponent(const std::string& componentPath) {
    WriteBlankReportLine();
    // The name comes from the component's path, as there is no open document to take it from.
    WriteMessageLine("The file \"", FileNameOfPath(0, componentPath), "\" is not open. Could not validate.");
}

void WriteDocumentHeading(ObjectId doc, SchemeLine schemeLine) {
    WriteBlankReportLine();
    WriteEmptyLine();
    WriteReportLine(ReportHeading2Link, doc, 0, LineLink::ToTarget, "Validating...   ", FileNameOfPath(doc, ""), " ");
    if (schemeLine == SchemeLine::Shown) {
        WriteSchemeLine();
    }
    WriteBlankReportLine();
}

// Closes a document's block after its flows were walked. ValidateDocument returns before this when
// the main flow has no structure, so such a document gets no "No errors found" line.
void WriteDocumentFooter(Findings findings) {
    if (findings == Findings::None) {
        WriteMessageLine("No errors found in document.", " ", " ");
    }
    WriteEmptyLine();
}

void WriteBookFooter() {
    WriteEmptyLine();
    WriteEmptyLine();
}
