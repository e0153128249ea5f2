#include "plugin/schemes/subtree_walk.h"

#include <cassert>

#include "plugin/schemes/element_helpers.h"
#include "plugin/settings/settings_elements.h"

// The end is where a step that skips start's children goes: its next
// sibling or, for a last child, its parent, found as the walk itself finds
// it, so untagged elements there are passed over the same way.
SubtreeWalk BeginSubtreeWalk(ObjectId doc, ObjectId start, WalkScope scope) {
    SubtreeWalk walk;
    walk.doc = doc;
    walk.current = start;
    walk.scope = scope;
    WalkActive = 1;
    WalkLastMove = WalkUp;
    walk.end = scope == WalkScope::WholeSubtree ? NextTaggedElement(doc, start) : 0;
    WalkLastMove = WalkDown;
    return walk;
}

int WalkGoesOn(SubtreeWalk* walk) {
    if (walk->current == 0 || walk->current == walk->end) {
        return 0;
    }
    return PollUserCancel(&walk->poll) == 1 ? 0 : 1;
}

void StepSubtreeWalk(SubtreeWalk* walk) {
    // Another walk started inside this one would have moved the shared walker.
    assert(WalkActive == 1);
    walk->current = walk->scope == WalkScope::WholeSubtree ? NextTaggedElement(walk->doc, walk->current) : 0;
}

int IsFirstVisit() { return WalkLastMove != WalkUp ? 1 : 0; }

void SkipChildren() { WalkLastMove = WalkUp; }

void ResumeSubtreeWalkAt(SubtreeWalk* walk, ObjectId element) {
    assert(WalkActive == 1);
    walk->current = element;
    WalkLastMove = WalkDown;
}
