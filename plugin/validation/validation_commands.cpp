/*
 * Runs validation over a selection, a document or a book and sends the findings to the report.
 * After the checks on files and scheme, control goes down through levels: a book hands its open
 * components on as documents, a document hands its flows on as subtrees, and a subtree checks its
 * elements. Each level returns the last finding's rule number, or -1 for none. CancelFlag is
 * shared: each level clears it on entry, and the book and flow loops test it after each pass.
 */
#include "plugin/validation/validation_commands.h"

#include <string>
#include <vector>

#include "host/api.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/schemes/selected_element.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/schemes/subtree_walk.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/action_codes.h"
#include "plugin/services/messages.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/settings_strings.h"
#include "plugin/validation/validation_report.h"
#include "plugin/validation/validation_rules.h"

namespace {

// Shown by ValidateDocument; RunValidationCommand stops earlier with a shorter text of its own.
const char* const NoSchemeMessage =
    "No active validation scheme - cannot validate. Please set an active validation scheme and try again.\n\n"
    "Note that you can set a default validation scheme in your preferences.";

// The active files, read once per command. Creating the report opens another document, so asking
// the host again later could give a different answer.
struct ValidationTarget {
    ObjectId doc = 0;
    ObjectId book = 0;
};

int NoActiveValidationScheme() { return StrEqualNoCase(ActiveValidationSchemeName, NoSchemeName); }

// The document and book commands need their own kind of file: with only the
// other kind active there is nothing to validate, which must not end in a
// report of no errors.
int NothingToValidate(const ValidationTarget& files, int code) {
    // With a document active but no book, ActValidateBook gives 1 and ActValidateDoc gives 0. A
    // selection passes here with just a book active; the caller tests for the document separately.
    switch (code) {
        case ActValidateDoc:
            return files.doc == 0 ? 1 : 0;
        case ActValidateBook:
            return files.book == 0 ? 1 : 0;
        default:
            return files.doc == 0 && files.book == 0 ? 1 : 0;
    }
}

// The main flow is all that is walked, and it holds no element tree.
int MainFlowLacksStructure(ObjectId doc) {
    // With all flows processed, a main flow without structure is no obstacle, so it isn't looked
    // at.
    if (ValidationOptions.ProcessAllFlows == 1) {
        return 0;
    }
    return F_ApiGetId(doc, F_ApiGetId(doc, doc, DocMainFlow), FlowRootElement) == 0 ? 1 : 0;
}

void OpenValidationStatus(int code) {
    StatusOpen(StatusDialogNumber, code == ActValidateBook ? "Validating Book..." : "Validating Document...");
    StatusUpdate("", "Please wait...", "", "Press Esc to cancel");
}

const char* NoErrorsMessage(int code) {
    switch (code) {
        case ActValidateSelection:
            return "No validation errors found in selection.";
        case ActValidateDoc:
            return "No validation errors found in document.";
        default:
            return "No validation errors found in book.";
    }
}

// The element matters for a selection alone; the document and book walks find their own starting
// points.
int RunWalk(const ValidationTarget& files, int code, ObjectId element) {
    switch (code) {
        case ActValidateSelection:
            return ValidateSubtree(files.doc, element, ActValidateSelection);
        case ActValidateDoc:
            return ValidateDocument(files.doc, ActValidateDoc);
        default:
            return ValidateBook(files.book);
    }
}

// A document command whose main flow had no structure has already said that
// it could not work; a "no errors" message after it would claim a check
// that never ran.
int DocumentCommandFoundNoStructure(const ValidationTarget& files, int code) {
    // Asks about the flow again because ValidateDocument returns -1 both for missing structure and
    // for a clean document.
    return code == ActValidateDoc && MainFlowLacksStructure(files.doc) == 1 ? 1 : 0;
}

void EndWithoutFindings(const ValidationTarget& files, int code) {
    if (DocumentCommandFoundNoStructure(files, code) == 0) {
        ShowMessage(NoErrorsMessage(code));
    }
    // A book report lists the files it looked at, so it stays even without findings.
    if (code != ActValidateBook) {
        CloseValidationReport();
    }
}

}  // namespace

void RunValidationCommand(int code, Progress progress, ObjectId element) {
    CancelFlag = 0;
    const ValidationTarget files = {F_ApiGetId(0, 0, SessActiveDoc), F_ApiGetId(0, 0, SessActiveBook)};
    if (NothingToValidate(files, code) == 1) {
        ShowMessage("No active book or document. Cannot validate.");
        return;
    }
    // An element passed in wins over the selection; 0 makes the selection the start.
    const ObjectId start =
        code != ActValidateSelection ? 0 : (element != 0 ? element : GetSelectedElement(files.doc, 1));
    if (code == ActValidateSelection && (files.doc == 0 || start == 0)) {
        return;
    }
    // Comes before the scheme test below, so that a scheme chosen in the dialog counts. A result
    // of 0 from the dialog ends the command.
    if (code != ActValidateSelection && AskSchemeBeforeValidation == 1 && ShowSetActiveSchemeDialog(code) == 0) {
        return;
    }
    if (NoActiveValidationScheme() == 1) {
        ShowMessage("Cannot validate - no active validation scheme.");
        return;
    }
    // Created after the last early return, so a refused command leaves no report behind.
    CreateValidationReport();
    if (progress == Progress::Shown) {
        OpenValidationStatus(code);
    }
    const int result = RunWalk(files, code, start);
    if (progress == Progress::Shown) {
        StatusClose();
    }
    if (result == -1) {
        EndWithoutFindings(files, code);
    }
    // Drops the id without closing the document: a report with findings, or of a book, stays on
    // screen.
    ReportDocument = 0;
}

int ValidateBook(ObjectId book) {
    CancelFlag = 0;
    WriteBookHeader(book);
    int result = -1;
    for (ObjectId component : BookComponents(book)) {
        const ObjectId doc = FindComponentDocument(book, component);
        if (doc != 0) {
            const int found = ValidateDocument(doc, ActValidateBook);
            // Keeps the last finding, not the highest: documents returning 3, 1 and -1 give 1,
            // since a clean one doesn't overwrite an earlier result.
            result = found > -1 ? found : result;
        } else {
            WriteUnopenedComponent(F_ApiGetString(book, component, PropName));
        }
        // Must be tested before the next ValidateDocument call, which clears the flag. A cancelled
        // book still gets its footer.
        if (CancelFlag == 1) {
            break;
        }
    }
    WriteBookFooter();
    return result;
}

int ValidateDocument(ObjectId doc, int code) {
    CancelFlag = 0;
    if (NoActiveValidationScheme() == 1) {
        ShowMessage(NoSchemeMessage);
        return -1;
    }
    WriteBlankReportLine();
    ShowDocumentInStatus(doc);
    // In a book the scheme is named once, in the book header.
    WriteDocumentHeading(doc, code == ActValidateDoc ? SchemeLine::Shown : SchemeLine::Omitted);
    if (MainFlowLacksStructure(doc) == 1) {
        if (code == ActValidateDoc) {
            ShowMessage("No structure found in the main flow. Cannot apply color.");
            // Within a book this step is skipped: the document just returns -1 and the loop goes
            // on to the next component.
            CancelFlag = 1;
        }
        return -1;
    }
    const TextRange saved = F_ApiGetTextRange(doc, doc, DocTextSelection);
    int result = -1;
    for (ObjectId flow : FlowsToProcess(doc, ValidationOptions.ProcessAllFlows)) {
        const ObjectId root = F_ApiGetId(doc, flow, FlowRootElement);
        if (root == 0) {
            continue;
        }
        const int found = ValidateSubtree(doc, root, code);
        result = found > -1 ? found : result;
        if (CancelFlag == 1) {
            break;
        }
    }
    // Reached after a cancel as well, because the break leaves just the flow loop.
    RestoreTextSelection(doc, saved);
    WriteDocumentFooter(result > -1 ? Findings::Some : Findings::None);
    return result;
}

int ValidateSubtree(ObjectId doc, ObjectId start, int code) {
    CancelFlag = 0;
    int result = -1;
    // One path serves the whole walk and is handed by address to each element check, so it must be
    // created outside the loop.
    InheritedPath path = BeginInheritedPath(doc, ValidationOptions);
    for (SubtreeWalk walk = BeginSubtreeWalk(doc, start, WalkScope::WholeSubtree); WalkGoesOn(&walk) == 1;
         StepSubtreeWalk(&walk)) {
        // Reached again on the way back up: already examined.
        if (IsFirstVisit() == 0) {
            continue;
        }
        const int found = ValidateElementOnPath(&path, walk.current, code);
        result = found > -1 ? found : result;
    }
    return result;
}

// Runs while the author edits, so a missing scheme ends it without a message.
void AutoValidateElement(ObjectId doc, ObjectId element) {
    if (doc == 0 || element == 0 || NoActiveValidationScheme() == 1) {
        return;
    }
    ValidateElementRules(doc, element, ActAutoValidate);
}
