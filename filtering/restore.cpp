#include "filtering/restore.h"

#include "filtering/source_filter.h"
#include "frame/services/messages.h"
#include "host/api.h"
#include "schemes/element_helpers.h"

namespace {

const char* const RestoreDocumentQuestion =
    "This command will restore a document that had content hidden by a \"source file\" filter. It will remove most "
    "or all native conditional text from the document. Are you sure you want to continue?";
const char* const RestoreBookQuestion =
    "This command will restore an entire book whose files had content hidden by a \"source file\" filter. It will "
    "remove most or all native conditional text from the documents. It will not open any documents that are "
    "currently closed.\n\n Are you sure you want to continue?";

// 1 when the restore may go on.
int Confirmed(RestoreQuestion question, const char* text) {
    return question == RestoreQuestion::Skipped || AskYesNo(text) == 1 ? 1 : 0;
}

}  // namespace

int RestoreDocument(ObjectId doc, RestoreQuestion question) {
    const ObjectId target = doc != 0 ? doc : F_ApiGetId(0, 0, SessActiveDoc);
    if (target == 0) {
        ShowMessage("No active document. Cannot continue.");
        return 0;
    }
    if (Confirmed(question, RestoreDocumentQuestion) == 0) {
        return 0;
    }
    RemoveConditionalText(target, HiddenConditionName);
    return 1;
}

int RestoreBook(ObjectId book, RestoreQuestion question) {
    const ObjectId target = book != 0 ? book : F_ApiGetId(0, 0, SessActiveBook);
    if (target == 0) {
        ShowMessage("No active book. Cannot continue.");
        return 0;
    }
    if (Confirmed(question, RestoreBookQuestion) == 0) {
        return 0;
    }
    for (ObjectId component = F_ApiGetId(target, target, BookFirstComponent); component != 0;
         component = F_ApiGetId(target, component, ComponentNext)) {
        const ObjectId doc = FindComponentDocument(target, component);
        if (doc != 0) {
            F_ApiSetId(0, 0, SessActiveDoc, doc);
            RestoreDocument(doc, RestoreQuestion::Skipped);
        }
    }
    F_ApiSetId(0, 0, SessActiveBook, target);
    return 1;
}
