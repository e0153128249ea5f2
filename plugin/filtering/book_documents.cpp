#include "plugin/filtering/book_documents.h"

#include <cctype>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "host/api.h"
#include "host/codes.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_strings.h"

namespace {

// The update parameters the switches set, in the order of BookUpdateOptions.
const int UpdateSwitchParams[] = {UpdateParamOption7,  UpdateParamOption12, UpdateParamOption8, UpdateParamOption9,
                                  UpdateParamOption10, UpdateParamOption11, UpdateParamOption4};
static_assert(sizeof(UpdateSwitchParams) / sizeof(UpdateSwitchParams[0]) ==
                  sizeof(BookUpdateOptions::switches) / sizeof(BookUpdateOptions::switches[0]),
              "one parameter per switch");

ObjectId ComponentDocument(ObjectId book, ObjectId component, ClosedChapters closed) {
    if (component == 0) {
        return 0;
    }
    const ObjectId doc = FindComponentDocument(book, component);
    if (doc != 0 || closed == ClosedChapters::Skipped) {
        return doc;
    }
    return OpenComponentDoc(F_ApiGetString(book, component, PropName));
}

// The book's component whose path is the document's; 0 when none.
ObjectId ComponentOfDocument(ObjectId book, ObjectId doc) {
    const std::string path = FullPathOf(doc);
    if (path.empty()) {
        return 0;
    }
    for (ObjectId component : BookComponents(book)) {
        if (StrEqualNoCase(F_ApiGetString(book, component, PropName), path) == 1) {
            return component;
        }
    }
    return 0;
}

}  // namespace

std::string PathInOneCase(const std::string& path) {
    std::string key = path;
    for (char& c : key) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

ObjectId FirstBookDocument(ObjectId book, ClosedChapters closed) {
    if (book == 0) {
        return 0;
    }
    return ComponentDocument(book, F_ApiGetId(book, book, BookFirstComponent), closed);
}

ObjectId NextBookDocument(ObjectId book, ObjectId doc, ClosedChapters closed, ComponentWrap wrap) {
    const ObjectId owner = book != 0 ? book : FindBookOfDocument(doc);
    const ObjectId component = owner == 0 ? 0 : ComponentOfDocument(owner, doc);
    if (component == 0) {
        return 0;
    }
    ObjectId next = F_ApiGetId(owner, component, ComponentNext);
    if (next == 0 && wrap == ComponentWrap::ToFirst) {
        next = F_ApiGetId(owner, owner, BookFirstComponent);
    }
    return ComponentDocument(owner, next, closed);
}

ObjectId FindBookOfDocument(ObjectId doc) {
    if (doc == 0) {
        return 0;
    }
    for (ObjectId book = F_ApiGetId(0, 0, SessFirstOpenBook); book != 0;
         book = F_ApiGetId(book, book, BookNextOpenBook)) {
        if (ComponentOfDocument(book, doc) != 0) {
            return book;
        }
    }
    return 0;
}

int CountBookComponents(ObjectId book) {
    return static_cast<int>(BookComponents(book).size());
}

std::vector<ObjectId> BookDocuments(ObjectId book) {
    // The first open document of a path wins, as FindComponentDocument finds it.
    std::unordered_map<std::string, ObjectId> byPath;
    for (ObjectId doc : OpenDocuments()) {
        const std::string path = FullPathOf(doc);
        if (!path.empty()) {
            byPath.emplace(PathInOneCase(path), doc);
        }
    }
    std::vector<ObjectId> docs;
    for (ObjectId component : BookComponents(book)) {
        const auto found = byPath.find(PathInOneCase(F_ApiGetString(book, component, PropName)));
        docs.push_back(found != byPath.end() ? found->second : 0);
    }
    return docs;
}

int UpdateBook(ObjectId book, const BookUpdateOptions& options) {
    if (book == 0) {
        return 0;
    }
    PropValList params = F_ApiGetUpdateBookDefaultParams();
    for (std::size_t i = 0; i < sizeof(UpdateSwitchParams) / sizeof(UpdateSwitchParams[0]); ++i) {
        const int index = F_ApiGetPropIndex(params, UpdateSwitchParams[i]);
        if (index >= 0) {
            params.entries[static_cast<std::size_t>(index)].intValue = static_cast<int>(options.switches[i]);
        }
    }
    PropValList returned;
    F_ApiUpdateBook(book, params, &returned);
    return 1;
}
