#include "plugin/schemes/inherited_values.h"

#include "host/api.h"
#include "plugin/schemes/attribute_reading.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_strings.h"

namespace {

// The last entry of that name in the element's own list, or -1.
int DeclaredIndex(ObjectId doc, ObjectId element, const std::string& name, int ignoreCase) {
    return ignoreCase != 0 ? FindElementAttributeNoCase(doc, element, name) : FindAttributeIndex(doc, element, name);
}

// A name the path has not been asked for yet has no entries in its steps,
// so the path starts again; a walk asks for few names.
std::size_t NameIndex(InheritedPath* path, const std::string& name) {
    for (std::size_t i = 0; i < path->names.size(); ++i) {
        const int equal =
            path->options.IgnoreCaseSensitivity != 0 ? StrEqualNoCase(path->names[i], name) : StrEqual(path->names[i], name);
        if (equal == 1) {
            return i;
        }
    }
    path->names.push_back(name);
    path->steps.clear();
    path->stepOf.clear();
    return path->names.size() - 1;
}

// The step of an element whose parent is the path's last step.
PathStep StepBelowLast(const InheritedPath& path, ObjectId element) {
    PathStep step;
    step.element = element;
    const int here = static_cast<int>(path.steps.size());
    const PathStep* parent = path.steps.empty() ? nullptr : &path.steps.back();
    AttributeList read;
    int haveRead = 0;
    for (std::size_t i = 0; i < path.names.size(); ++i) {
        PassedOn passed;
        if (parent != nullptr) {
            passed.declaring = parent->attributes[i].declaring;
            passed.withValues = parent->attributes[i].withValues;
        }
        const int index = DeclaredIndex(path.doc, element, path.names[i], path.options.IgnoreCaseSensitivity);
        if (index >= 0) {
            if (haveRead == 0) {
                read = ReadElementAttributes(path.doc, element, path.options.IncludeEDDDefaults,
                                             path.options.SpaceDelimitedVals);
                haveRead = 1;
            }
            passed.declaring = here;
            if (static_cast<std::size_t>(index) < read.entries.size()) {
                passed.values = read.entries[static_cast<std::size_t>(index)].values;
            }
            if (!passed.values.items.empty()) {
                passed.withValues = here;
            }
        }
        step.attributes.push_back(passed);
    }
    return step;
}

// Makes the element the path's last step. In a walk the element's parent or
// a near ancestor is already on the path; the steps after that ancestor
// belong to subtrees the walk has finished.
void ReachElement(InheritedPath* path, ObjectId element) {
    std::vector<ObjectId> missing;
    ObjectId known = element;
    while (known != 0 && path->stepOf.count(known) == 0) {
        missing.push_back(known);
        known = F_ApiGetId(path->doc, known, ElemParent);
    }
    const std::size_t kept = known == 0 ? 0 : path->stepOf[known] + 1;
    for (std::size_t i = kept; i < path->steps.size(); ++i) {
        path->stepOf.erase(path->steps[i].element);
    }
    path->steps.resize(kept);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        path->stepOf[*it] = path->steps.size();
        path->steps.push_back(StepBelowLast(*path, *it));
    }
}

const StringList& ValuesOfStep(const InheritedPath& path, int step, std::size_t name) {
    return path.steps[static_cast<std::size_t>(step)].attributes[name].values;
}

}  // namespace

InheritedPath BeginInheritedPath(ObjectId doc, const SchemeOptions& options) {
    InheritedPath path;
    path.doc = doc;
    path.options = options;
    return path;
}

AncestorValues ValuesFromAncestors(InheritedPath* path, ObjectId element, const std::string& name) {
    AncestorValues found;
    const ObjectId parent = F_ApiGetId(path->doc, element, ElemParent);
    if (parent == 0) {
        return found;
    }
    const std::size_t which = NameIndex(path, name);
    ReachElement(path, parent);
    const PassedOn& passed = path->steps.back().attributes[which];
    if (passed.declaring >= 0) {
        found.declared = 1;
        found.nearest = ValuesOfStep(*path, passed.declaring, which);
    }
    if (passed.withValues >= 0) {
        found.nearestNonEmpty = ValuesOfStep(*path, passed.withValues, which);
    }
    return found;
}
