// The walk of coloring, validation and filtering over the tagged elements of
// one subtree, with the Esc check of long walks. It drives the shared
// walker, so one walk runs at a time.
#pragma once

#include "host/records.h"
#include "plugin/schemes/user_cancel.h"

// How much of the subtree a walk visits.
enum class WalkScope : int {
    StartOnly,     // the start element alone
    WholeSubtree,  // the start element and everything below it
};

struct SubtreeWalk {
    ObjectId doc = 0;
    ObjectId current = 0;  // the element at hand; 0 once the walk is over
    ObjectId end = 0;      // the first element after the subtree; 0 for the end of the flow
    WalkScope scope = WalkScope::WholeSubtree;
    CancelPoll poll;
};

SubtreeWalk BeginSubtreeWalk(ObjectId doc, ObjectId start, WalkScope scope);
// 1 while the walk is inside the subtree and the user has not cancelled;
// a cancel leaves CancelFlag at 1.
int WalkGoesOn(SubtreeWalk* walk);
void StepSubtreeWalk(SubtreeWalk* walk);
// 1 when the walk reached the element on its way down, 0 when it passes it
// again on the way back up.
int IsFirstVisit();
// The next step goes past the children of the element at hand.
void SkipChildren();
// Goes on from an element that the walk did not step to, as after a
// deletion: it is the element at hand next, reached on the way down.
void ResumeSubtreeWalkAt(SubtreeWalk* walk, ObjectId element);
