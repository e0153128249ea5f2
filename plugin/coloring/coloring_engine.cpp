/*
 * Colors the structured text of a document by the rules of the active coloring scheme.
 * ColorDocument prepares the document and hands the root element of each flow to ColorSubtree,
 * which walks the elements, looks for a matching rule at those it visits and applies it through
 * ColorElementRange. The rules sit in the shared ColoringRules list, and their ColorRef fields
 * must be resolved against the same document before the walk starts. The shared CancelFlag is
 * cleared on entry and set when the user declines to go on without the missing colors.
 */
#include "plugin/coloring/coloring_engine.h"

#include <cassert>
#include <vector>

#include "host/api.h"
#include "plugin/schemes/attribute_matching.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/schemes/subtree_walk.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/action_codes.h"
#include "plugin/services/messages.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_strings.h"

namespace {

// Keeps the missing-color question short enough for its alert.
constexpr std::size_t MissingListLimit = 255;

const char* const NoSchemeMessage =
    "No active coloring scheme - cannot apply color. Please set an active coloring scheme and try again.\n\n"
    "Note that you can set a default coloring scheme in your preferences.";

// Adds one line to the missing-color list; a name that would take the list
// past its limit is left out, and so are all after it.
void AddMissingColor(std::string* missing, const std::string& name, int* full) {
    // The line end counts toward the limit. With 250 characters in the list, "Red" makes 254 and
    // is added, while "Green" would make 256 and sets *full, so that a later, shorter name is left
    // out too.
    const std::string line = "\n" + name;
    if (*full == 1 || missing->size() + line.size() > MissingListLimit) {
        *full = 1;
        return;
    }
    *missing += line;
}

ObjectId ResolveColorName(ObjectId doc, const std::string& name) {
    if (name == "<refresh EDD>") {
        return RefreshFromDefinition;
    }
    if (name == "<skip>") {
        return Skip;
    }
    return F_ApiGetNamedObject(doc, KindColor, name);
}

// Returns 1 when there is no scheme to color with. StrEqualNoCase gives 0 for names that differ,
// which here means that a scheme is active.
int NoActiveScheme(Messages messages) {
    if (StrEqualNoCase(ActiveColoringSchemeName, NoSchemeName) == 0) {
        return 0;
    }
    ShowMessage(messages, NoSchemeMessage);
    return 1;
}

std::string SelectionMissingColorsQuestion(const std::string& missing) {
    return "The following colors are used by the active coloring scheme, but are not present active in the "
           "document:\n" +
           missing +
           "\n\nA rule cannot apply a color that does not exist in the document. If you choose to continue, the "
           "colors listed above will not be applied. Do you want to continue?";
}

std::string DocumentMissingColorsQuestion(const std::string& fileName, const std::string& missing) {
    return "The following file:\n\n" + fileName + "\n\n...is missing the following color definitions:\n" + missing +
           "\n\n...which are referenced in the active coloring scheme. A scheme rule cannot apply a color that does "
           "not exist in the document. If you choose to continue, the colors listed above will not be applied. Do "
           "you want to continue?";
}

// Selections and single elements inherit everywhere; in documents only the
// elements whose own attributes are often left to their table or footnote.
Inherit InheritanceOf(ObjectId doc, ObjectId element, int action) {
    if (action == ActColorSelection) {
        return Inherit::FromAncestors;
    }
    const int type = F_ApiGetInt(doc, element, ElemType);
    return type == ElemTypeTableCell || type == ElemTypeFootnote ? Inherit::FromAncestors : Inherit::OwnValuesOnly;
}

// Colors the element by its first matching rule; 1 when that rule keeps its
// coloring over the whole content, so the children are not examined.
int ColorByMatchingRule(InheritedPath* path, ObjectId element, int action) {
    const ObjectId doc = path->doc;
    const int rule = FindMatchingRuleOnPath(path, element, InheritanceOf(doc, element, action));
    if (rule < 0) {
        return 0;
    }
    assert(static_cast<std::size_t>(rule) < ColoringRules.size());
    ColorElementRange(doc, element, rule, ContentRange);
    if (F_ApiGetInt(doc, element, ElemType) == ElemTypeFootnote) {
        ColorElementRange(doc, element, rule, ElementTextRange);
        ColorElementRange(doc, element, rule, FootnoteParagraphs);
    }
    // With 0 the walk goes on into the children. They are visited after their parent, so a color
    // of their own replaces this one over their text.
    return ColoringRules[static_cast<std::size_t>(rule)].Override == 1 ? 1 : 0;
}

// From the start of the element's content to its end, so that text before
// the first and after the last inline child is colored as well.
TextRange WholeContent(ObjectId doc, ObjectId element) {
    const TextLoc begin = F_ApiGetTextRange(doc, element, ElemTextRange).begin;
    const TextLoc end = F_ApiElementLocToTextLoc(doc, ElementLoc{element, 0, ObjEndOffset});
    return {begin, end};
}

TextRange FootnoteText(ObjectId doc, ObjectId element) {
    const ObjectId note = F_ApiGetId(doc, element, ElemObject);
    return {{F_ApiGetId(doc, note, ObjFirstParagraph), 0}, {F_ApiGetId(doc, note, ObjLastParagraph), ObjEndOffset}};
}

TextRange RangeToColor(ObjectId doc, ObjectId element, ColoringRange whichRange) {
    switch (whichRange) {
        case ElementTextRange:
            return F_ApiGetTextRange(doc, element, ElemTextRange);
        case FootnoteParagraphs:
            return FootnoteText(doc, element);
        case ContentRange:
            return WholeContent(doc, element);
    }
    // The switch has no default, so a number cast to ColoringRange that matches no case ends up
    // here. Debug builds stop; with assertions off the whole content is used.
    assert(false && "a coloring range the engine does not know");
    return WholeContent(doc, element);
}

void SetTextProperty(ObjectId doc, const TextRange& range, int code, int value) {
    PropVal property;
    property.code = code;
    property.intValue = value;
    F_ApiSetTextPropVal(doc, range, property);
}

void ApplyColor(ObjectId doc, ObjectId element, const TextRange& range, ObjectId colorRef) {
    if (colorRef == RefreshFromDefinition) {
        // Setting the definition the element already has makes the host apply it again. This works
        // on the element, so the range is not used.
        F_ApiSetId(doc, element, ElemDefinition, F_ApiGetId(doc, element, ElemDefinition));
        return;
    }
    // Skip and a color the document lacks both leave the text color as it is; ColorElementRange
    // still sets the rule's style.
    if (colorRef == Skip || colorRef == 0) {
        return;
    }
    PropVal color;
    color.code = TextColor;
    color.type = PropTypeId;
    color.idValue = colorRef;
    F_ApiSetTextPropVal(doc, range, color);
}

struct StyleProperty {
    int code;
    int value;
};

// The text properties of a style code, in the order they are set.
std::vector<StyleProperty> StyleProperties(int style) {
    switch (style) {
        case StyleOverline:
            return {{TextOverline, 1}};
        case StyleStrikethrough:
            return {{TextStrikethrough, 1}};
        case StyleSingleUnderline:
            return {{TextUnderlining, UnderlineSingle}};
        case StyleDoubleUnderline:
            return {{TextUnderlining, UnderlineDouble}};
        case StyleChangeBar:
            return {{TextChangeBar, 1}};
        case StyleNumericUnderline:
            return {{TextUnderlining, UnderlineNumeric}};
        case StyleChangeBarAndNumericUnderline:
            return {{TextChangeBar, 1}, {TextUnderlining, UnderlineNumeric}};
        default:
            return {};
    }
}

}  // namespace

// Object ids belong to one document, so this must run again before another document is colored.
// Returns 1 when no name is missing, also for an empty rule list. A rule whose color is missing
// stays in the list with ColorRef 0.
int ResolveRuleColors(ObjectId doc, std::string* missing) {
    int allFound = 1;
    int full = 0;
    missing->clear();
    for (ColoringRule& rule : ColoringRules) {
        rule.ColorRef = ResolveColorName(doc, rule.ColorName);
        if (rule.ColorRef == 0) {
            allFound = 0;
            AddMissingColor(missing, rule.ColorName, &full);
        }
    }
    return allFound;
}

// With an action other than ActColorSelection the colors are not resolved here: the caller must
// have run ResolveRuleColors for this document, as ColorDocument does.
int ColorSubtree(ObjectId doc, ObjectId start, int action, WalkScope scope, Messages messages) {
    CancelFlag = 0;
    if (NoActiveScheme(messages) == 1) {
        return ColoringNoActiveScheme;
    }
    if (action == ActColorSelection) {
        std::string missing;
        // The colors are resolved in any case; the question follows when names are missing and
        // messages are shown. Without messages the coloring goes on and leaves the missing colors
        // out.
        if (ResolveRuleColors(doc, &missing) == 0 && messages == Messages::Shown &&
            AskYesNo(SelectionMissingColorsQuestion(missing)) == 0) {
            CancelFlag = 1;
            return ColoringCancelled;
        }
    }
    const TextRange saved = action == ActColorSelection ? F_ApiGetTextRange(doc, doc, DocTextSelection) : TextRange{};
    InheritedPath path = BeginInheritedPath(doc, ColoringOptions);
    for (SubtreeWalk walk = BeginSubtreeWalk(doc, start, scope); WalkGoesOn(&walk) == 1; StepSubtreeWalk(&walk)) {
        // The walk can come to an element more than once, so rules are matched at its first visit.
        // SkipChildren keeps it away from children whose own rules would color over an overriding
        // one.
        if (IsFirstVisit() == 1 && ColorByMatchingRule(&path, walk.current, action) == 1) {
            SkipChildren();
        }
    }
    if (CancelFlag == 1) {
        return ColoringCancelled;
    }
    if (action == ActColorSelection) {
        RestoreTextSelection(doc, saved);
    }
    return ColoringDone;
}

void ColorElementRange(ObjectId doc, ObjectId element, int rule, ColoringRange whichRange) {
    // An index outside the rule list, such as the negative one of a failed match, leaves the
    // element untouched.
    if (rule < 0 || static_cast<std::size_t>(rule) >= ColoringRules.size()) {
        return;
    }
    const ColoringRule& chosen = ColoringRules[static_cast<std::size_t>(rule)];
    TextRange range = RangeToColor(doc, element, whichRange);
    // The anchor character of a marker or footnote at the start takes no color.
    if (F_ApiGetInt(doc, element, ElemBeginsWithAnchor) == 1) {
        range.begin.offset += 1;
    }
    // The color comes before the style, over the same range. With RefreshFromDefinition the order
    // matters, as applying the definition again after the style could undo it.
    ApplyColor(doc, element, range, chosen.ColorRef);
    for (const StyleProperty& property : StyleProperties(chosen.Style)) {
        SetTextProperty(doc, range, property.code, property.value);
    }
}

void RemoveFormatOverrides(ObjectId doc) {
    F_ApiSimpleImportElementDefs(doc, doc, ImportElementDefsRemoveOverrides | ImportElementDefsNoNotify);
}

// The checks made here come before RemoveFormatOverrides, so a document that is refused by them
// keeps its formatting.
int ColorDocument(ObjectId doc, int action, Messages messages) {
    CancelFlag = 0;
    if (NoActiveScheme(messages) == 1) {
        return ColoringNoActiveScheme;
    }
    ShowDocumentInStatus(doc);
    std::string missing;
    if (ResolveRuleColors(doc, &missing) == 0 && messages == Messages::Shown &&
        AskYesNo(DocumentMissingColorsQuestion(FileNameOfPath(doc, ""), missing)) == 0) {
        CancelFlag = 1;
        return ColoringCancelled;
    }
    const std::vector<ObjectId> flows = FlowsToProcess(doc, ColoringOptions.ProcessAllFlows);
    // When just the main flow is processed, a missing root element leaves nothing to color.
    // front() needs the list to hold at least one flow.
    if (ColoringOptions.ProcessAllFlows != 1 && F_ApiGetId(doc, flows.front(), FlowRootElement) == 0) {
        if (action == ActColorDoc) {
            CancelFlag = 1;
            ShowMessage(messages, "No structure found in the main flow. Cannot apply color.");
        }
        return ColoringNoStructure;
    }
    const TextRange saved = F_ApiGetTextRange(doc, doc, DocTextSelection);
    RemoveFormatOverrides(doc);
    for (ObjectId flow : flows) {
        const ObjectId root = F_ApiGetId(doc, flow, FlowRootElement);
        // When all flows are processed, those without structure are passed over. A document with
        // nothing but such flows still ends in ColoringDone.
        if (root == 0) {
            continue;
        }
        const int result = ColorSubtree(doc, root, action, WalkScope::WholeSubtree, messages);
        // ColorSubtree clears CancelFlag on each call, so a cancel must end the loop here, or the
        // next flow would wipe it out.
        if (result != ColoringDone) {
            return result;
        }
    }
    F_ApiSetInt(doc, doc, DocIsOnScreen, 1);
    RestoreTextSelection(doc, saved);
    return ColoringDone;
}
