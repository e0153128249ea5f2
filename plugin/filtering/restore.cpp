/*
 * Brings hidden content back by stripping conditional text from one document or from the open
 * chapters of a book. Both restores settle their target through FileToRestore, which falls back to
 * the active file and gets the user's consent. The book restore then runs the document restore on
 * each open chapter.
 */
#include "plugin/filtering/restore.h"

#include "host/api.h"
#include "plugin/filtering/source_filter.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/services/messages.h"

namespace {

const char* const RestoreDocumentQuestion =
    "This command will restore a document that had content hidden by a \"source file\" filter. It will remove most "
    "or all native conditional text from the document. Are you sure you want to continue?";
const char* const RestoreBookQuestion =
    "This command will restore an entire book whose files had content hidden by a \"source file\" filter. It will "
    "remove most or all native conditional text from the documents. It will not open any documents that are "
    "currently closed.\n\n Are you sure you want to continue?";

// What a restore works on: the file given or else the active one (session
// property `activeProperty`), once the user agreed; 0 to do nothing.
ObjectId FileToRestore(ObjectId given, int activeProperty, const char* noneMessage, RestoreQuestion question,
                       const char* questionText) {
    const ObjectId target = given != 0 ? given : F_ApiGetId(0, 0, activeProperty);
    if (target == 0) {
        ShowMessage(noneMessage);
        return 0;
    }
    // Asked only once a target is known; with Skipped the test ends before AskYesNo is called.
    if (question == RestoreQuestion::AskedFirst && AskYesNo(questionText) == 0) {
        return 0;
    }
    return target;
}

}  // namespace

int RestoreDocument(ObjectId doc, RestoreQuestion question) {
    const ObjectId target =
        FileToRestore(doc, SessActiveDoc, "No active document. Cannot continue.", question, RestoreDocumentQuestion);
    if (target == 0) {
        return 0;
    }
    // The name only steers the search for text the flow ranges miss, such as footnotes; flow text
    // and table rows lose every condition.
    RemoveConditionalText(target, HiddenConditionName);
    return 1;
}

int RestoreBook(ObjectId book, RestoreQuestion question) {
    const ObjectId target =
        FileToRestore(book, SessActiveBook, "No active book. Cannot continue.", question, RestoreBookQuestion);
    if (target == 0) {
        return 0;
    }
    for (ObjectId component : BookComponents(target)) {
        const ObjectId doc = FindComponentDocument(target, component);
        if (doc != 0) {
            F_ApiSetId(0, 0, SessActiveDoc, doc);
            // The book question already covers the chapters; AskedFirst would ask again for each
            // open one.
            RestoreDocument(doc, RestoreQuestion::Skipped);
        }
    }
    // The loop made chapters the active document, so the book is made active again.
    F_ApiSetId(0, 0, SessActiveBook, target);
    return 1;
}
