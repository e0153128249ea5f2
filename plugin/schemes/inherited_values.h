// The values an element inherits from its ancestors, carried down a walk.
// Each element of the path above the element at hand keeps what it passes on
// to the elements below it, so that a lookup reads its parent's entry
// instead of climbing through every ancestor: in a walk each element costs
// the same at any depth. A path lives for one walk, never longer, so an
// attribute edited between two commands is always seen.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/records.h"
#include "plugin/schemes/scheme_records.h"

// What one element passes on of one attribute: where the nearest elements,
// itself included, that declare it and that have values for it lie on the path.
struct PassedOn {
    int declaring = -1;   // index in the path; -1 when none
    int withValues = -1;  // index in the path; -1 when none
    StringList values;    // the element's own values, as read
};

struct PathStep {
    ObjectId element = 0;
    std::vector<PassedOn> attributes;  // one per name the path has been asked for
};

struct InheritedPath {
    ObjectId doc = 0;
    SchemeOptions options;           // how names compare and values are read
    std::vector<std::string> names;  // the attributes asked for, in the order of PathStep::attributes
    std::vector<PathStep> steps;     // a chain of elements, each the parent of the next
    std::unordered_map<ObjectId, std::size_t> stepOf;  // an element's index in steps
};

// What the ancestors of an element give of one attribute.
struct AncestorValues {
    int declared = 0;            // 1 when some ancestor declares the attribute
    StringList nearest;          // the values of the nearest ancestor that declares it
    StringList nearestNonEmpty;  // the values of the nearest ancestor whose values are not empty
};

// A path for one walk, read under the coloring or the validation options.
InheritedPath BeginInheritedPath(ObjectId doc, const SchemeOptions& options);
// Reads the entry of the element's parent, first adding to the path the
// ancestors it lacks; the first lookup of a walk, or of a new name, climbs
// once to the root, so the values above the walk's start count as well.
AncestorValues ValuesFromAncestors(InheritedPath* path, ObjectId element, const std::string& name);
