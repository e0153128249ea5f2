/*
 * Finds elements in structured settings documents by stepping through the tree with host calls,
 * then reads or writes their attributes or turns them into selections. FindSettingsElement starts
 * the shared walk state, moves with NextElementInWalk and tests each element with MatchesSearch;
 * ReadSetting and WriteSetting build on that search. The selection functions share the range
 * builders instead and do not touch the walk state. Since that state is global, a search started
 * in the middle of another walk overwrites the outer walk's last move.
 */
#include "plugin/settings/settings_elements.h"

#include <cstddef>

#include "host/api.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_strings.h"

// FindSettingsElement sets this to 1 and leaves it so when it returns, found or not.
int WalkActive;
// The last move is what tells a first visit to a parent from the return to it, so that its
// children are not entered twice.
int WalkLastMove;

void ResetWalker() {
    WalkActive = 0;
    WalkLastMove = WalkDown;
}

namespace {

const char* const Wildcard = "*";
const char* const MainRootName = "Main";

// The tag is not stored on the element itself: it is the name of the element's definition.
std::string TagOf(ObjectId doc, ObjectId element) {
    return F_ApiGetString(doc, F_ApiGetId(doc, element, ElemDefinition), PropName);
}

// A tag that reads as the missing-value sentinel counts as untagged, just like an empty one.
bool IsTaggedName(const std::string& tag) { return IsEmptyOrError(tag) == 0; }

bool IsTagged(ObjectId doc, ObjectId element) { return IsTaggedName(TagOf(doc, element)); }

// The element as a whole: from before it to before its next sibling (or the
// end of the parent). The parent is 0 for the highest-level element.
ElementRange WholeElementRange(ObjectId doc, ObjectId element) {
    // The two locations bracket the element under its parent. For the last child next is 0, which
    // puts the end behind all children of the parent.
    const ObjectId parent = F_ApiGetId(doc, element, ElemParent);
    const ObjectId next = F_ApiGetId(doc, element, ElemNextSibling);
    return ElementRange{ElementLoc{parent, element, 0}, ElementLoc{parent, next, 0}};
}

// The insertion point at the end of the element's content; an element
// without children holds text, whose end is the end of the object.
ElementRange ContentEndRange(ObjectId doc, ObjectId element) {
    // With children, child 0 at offset 0 already means behind the last child; without them the
    // offset has to carry the position. Begin and end are the same, so nothing is selected.
    const int offset = F_ApiGetId(doc, element, ElemFirstChild) != 0 ? 0 : ObjEndOffset;
    const ElementLoc end{element, 0, offset};
    return ElementRange{end, end};
}

ElementRange TextRangeAsElementRange(ObjectId doc, ObjectId element) {
    const TextRange text = F_ApiGetTextRange(doc, element, ElemTextRange);
    return ElementRange{F_ApiTextLocToElementLoc(doc, text.begin), F_ApiTextLocToElementLoc(doc, text.end)};
}

// With attribute name "*" the value is not looked at and the tag alone decides. With a named
// attribute and value "*", the element must have that attribute, whatever it holds.
bool MatchesSearch(ObjectId doc, ObjectId element, const std::string& tag, const std::string& attributeName,
                   const std::string& attributeValue) {
    const bool anyAttribute = attributeName == Wildcard;
    const int index = anyAttribute ? -1 : FindAttributeIndex(doc, element, attributeName);
    if (!anyAttribute && index < 0) {
        return false;
    }
    if (tag != Wildcard && TagOf(doc, element) != tag) {
        return false;
    }
    if (anyAttribute || attributeValue == Wildcard) {
        return true;
    }
    std::string firstValue;
    GetAttributeValueAt(doc, element, index, &firstValue);
    return firstValue == attributeValue;
}

// Where a search from `start` ends: it stays inside start's subtree.
ObjectId SearchStop(ObjectId doc, ObjectId start) {
    // The walk leaves start's subtree either across to its next sibling or, when start is the last
    // child, up to its parent, so that element marks the end. For a root with neither, the stop is
    // 0, which ends the loop as well.
    const ObjectId next = F_ApiGetId(doc, start, ElemNextSibling);
    return next != 0 ? next : F_ApiGetId(doc, start, ElemParent);
}

}  // namespace

ObjectId NextElementInWalk(ObjectId doc, ObjectId element) {
    if (doc == 0 || element == 0) {
        return 0;
    }
    // Without an active walk the element comes back unchanged, so a loop that waits for 0 would
    // not end.
    if (WalkActive == 0) {
        return element;
    }
    const ObjectId child = F_ApiGetId(doc, element, ElemFirstChild);
    // For A with children B and C the steps are A, B, C, A: down, across, up. Back at A the last
    // move is WalkUp, so B is not entered again and the walk goes on to A's sibling or parent.
    if (child != 0 && WalkLastMove != WalkUp) {
        WalkLastMove = WalkDown;
        return child;
    }
    const ObjectId next = F_ApiGetId(doc, element, ElemNextSibling);
    if (next == 0) {
        WalkLastMove = WalkUp;
        return F_ApiGetId(doc, element, ElemParent);
    }
    WalkLastMove = WalkAcross;
    return next;
}

ObjectId FindFlowByName(ObjectId doc, const std::string& name, int caseSensitive) {
    if (doc == 0) {
        return 0;
    }
    for (ObjectId flow = F_ApiGetId(doc, doc, DocFirstFlow); flow != 0; flow = F_ApiGetId(doc, flow, FlowNext)) {
        const std::string flowName = F_ApiGetString(doc, flow, PropName);
        // Unnamed flows are skipped, so searching for an empty name finds nothing.
        if (flowName.empty()) {
            continue;
        }
        const int equal = caseSensitive == 1 ? StrEqual(flowName, name) : StrEqualNoCase(flowName, name);
        if (equal == 1) {
            return flow;
        }
    }
    return 0;
}

ObjectId FindFlowRootElement(ObjectId doc, const std::string& rootName) {
    if (doc == 0 || IsEmptyOrError(rootName) == 1) {
        return 0;
    }
    // The word "Main" selects the document's main flow whatever that flow is called; a flow that
    // is merely named "Main" cannot be reached this way.
    const ObjectId flow = StrEqualNoCase(rootName, MainRootName) == 1 ? F_ApiGetId(doc, doc, DocMainFlow)
                                                                       : FindFlowByName(doc, rootName, 1);
    return flow != 0 ? F_ApiGetId(doc, flow, FlowRootElement) : 0;
}

ObjectId FindSettingsElement(ObjectId doc, ObjectId start, const std::string& tag, const std::string& attributeName,
                             const std::string& attributeValue, const std::string& rootName) {
    WalkActive = 1;
    // Each search starts afresh. A WalkUp left by an earlier walk would make the first step skip
    // start's children.
    WalkLastMove = WalkDown;
    if (doc == 0) {
        return 0;
    }
    if (start == 0) {
        start = FindFlowRootElement(doc, rootName.empty() ? MainRootName : rootName);
    }
    if (start == 0) {
        return 0;
    }
    const ObjectId stop = SearchStop(doc, start);
    // Parents come by a second time on the way up. That is harmless for the result, because they
    // already failed the test on the way down.
    for (ObjectId element = start; element != 0 && element != stop; element = NextElementInWalk(doc, element)) {
        if (MatchesSearch(doc, element, tag, attributeName, attributeValue)) {
            return element;
        }
    }
    return 0;
}

std::string GetElementTag(ObjectId doc, ObjectId element) {
    if (doc == 0 || element == 0) {
        LastErrorCode = ErrNoDocument;
        return "";
    }
    return TagOf(doc, element);
}

// With children P, P and an untagged one, tag "P" gives 2, an empty tag gives 2, and an empty tag
// with countUntagged 1 gives 3. A non-empty tag ignores countUntagged. A zero document or element
// also gives 0, but sets LastErrorCode.
int CountChildElements(ObjectId doc, ObjectId element, const std::string& tag, int countUntagged) {
    if (doc == 0 || element == 0) {
        LastErrorCode = ErrNoDocument;
        return 0;
    }
    int count = 0;
    for (ObjectId child = F_ApiGetId(doc, element, ElemFirstChild); child != 0;
         child = F_ApiGetId(doc, child, ElemNextSibling)) {
        const std::string childTag = TagOf(doc, child);
        const bool counted = tag.empty() ? (IsTaggedName(childTag) || countUntagged == 1) : childTag == tag;
        if (counted) {
            ++count;
        }
    }
    return count;
}

// The range is cleared first, so after a result of 0 it holds no leftover from the caller.
int BuildElementRange(ObjectId doc, ObjectId element, int mode, ElementRange* range) {
    *range = ElementRange{};
    if (doc == 0 || element == 0) {
        return 0;
    }
    const bool tagged = IsTagged(doc, element);
    // Only tagged elements get an insertion point; for an untagged one the whole element is taken,
    // and the parent check below then applies to it too.
    if (mode == RangeContentEnd && !tagged) {
        mode = RangeElement;
    }
    switch (mode) {
        case RangeElement:
            if (F_ApiGetId(doc, element, ElemParent) == 0) {
                return 0;
            }
            *range = WholeElementRange(doc, element);
            return 1;
        case RangeContentEnd:
            *range = ContentEndRange(doc, element);
            return 1;
        case RangeElementOrText:
            *range = tagged ? WholeElementRange(doc, element) : TextRangeAsElementRange(doc, element);
            return 1;
        default:
            return 0;
    }
}

// When no range can be built, the current selection stays as it was.
int SelectElementRange(ObjectId doc, ObjectId element, int mode) {
    ElementRange range;
    if (BuildElementRange(doc, element, mode, &range) == 0) {
        return 0;
    }
    F_ApiSetElementRange(doc, doc, DocElementSelection, range);
    return 1;
}

// Unlike RangeElement mode this has no parent check, so it also selects the highest-level element.
void SelectElement(ObjectId doc, ObjectId element) {
    if (doc == 0 || element == 0) {
        return;
    }
    F_ApiSetElementRange(doc, doc, DocElementSelection, WholeElementRange(doc, element));
}

// Entries follow the order of the tagged children, and a child without a usable value still takes
// its place, so entry i belongs to the tagged child i.
void GetChildAttributeValues(ObjectId doc, ObjectId element, const std::string& name, StringList* values) {
    values->items.clear();
    const int tagged = CountChildElements(doc, element, "", 0);
    if (tagged == 0) {
        return;
    }
    values->items.reserve(static_cast<std::size_t>(tagged));
    for (ObjectId child = F_ApiGetId(doc, element, ElemFirstChild); child != 0;
         child = F_ApiGetId(doc, child, ElemNextSibling)) {
        if (IsEmptyOrError(GetElementTag(doc, child)) == 1) {
            continue;
        }
        std::string value;
        GetAttributeValue(doc, child, name, &value);
        values->items.push_back(value);
    }
}

// A result of 0 can mean a stored 0 or that no element with this tag has the attribute.
int ReadSetting(ObjectId doc, const std::string& tag, const std::string& attributeName) {
    const ObjectId element = FindSettingsElement(doc, 0, tag, attributeName, "*", "Main");
    if (element == 0) {
        return 0;
    }
    std::string value;
    GetAttributeValue(doc, element, attributeName, &value);
    return ParseLeadingInt(value);
}

void WriteSetting(ObjectId doc, const std::string& tag, const std::string& attributeName, int value) {
    const ObjectId element = FindSettingsElement(doc, 0, tag, attributeName, "*", "Main");
    // Nothing is created for a missing element: the value is dropped without a message.
    if (element != 0) {
        SetAttributeInt(doc, element, attributeName, value);
    }
}
