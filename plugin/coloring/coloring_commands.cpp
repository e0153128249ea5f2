#include "plugin/coloring/coloring_commands.h"

#include <string>

#include "host/api.h"
#include "plugin/coloring/coloring_engine.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/selected_element.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/action_codes.h"
#include "plugin/services/messages.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/settings_strings.h"

namespace {

struct ColoringTarget {
    ObjectId doc = 0;
    ObjectId book = 0;
};

bool IsBookAction(int action) { return action == ActColorBook || action == ActUncolorBook; }

bool IsDocumentAction(int action) { return action == ActColorDoc || action == ActUncolorDoc; }

// A named target is the document or the book the call names; otherwise the
// host's active document and active book.
ColoringTarget FindTarget(ObjectId target) {
    if (target == 0) {
        return {F_ApiGetId(0, 0, SessActiveDoc), F_ApiGetId(0, 0, SessActiveBook)};
    }
    if (KindOfId(target) == KindBook) {
        return {0, target};
    }
    return {target, 0};
}

// A book action needs a book: with only a document there is nothing to color,
// which must not end as a completed book.
int NothingToWorkOn(const ColoringTarget& files, int action) {
    if (IsBookAction(action)) {
        return files.book == 0 ? 1 : 0;
    }
    return files.doc == 0 && files.book == 0 ? 1 : 0;
}

const char* StatusTitle(int action) {
    switch (action) {
        case ActColorSelection:
            return "Coloring Selection...";
        case ActColorDoc:
            return "Coloring Document...";
        case ActColorBook:
            return "Coloring Book...";
        case ActUncolorDoc:
            return "Uncoloring Document...";
        default:
            return "Uncoloring Book...";
    }
}

void OpenColoringStatus(int action) {
    StatusOpen(StatusDialogNumber, StatusTitle(action));
    StatusUpdate("", "Please wait...", "", action == ActUncolorDoc ? "" : "Press Esc to cancel");
}

int ColorSelection(ObjectId doc, const TextRange& saved, Messages messages) {
    if (doc == 0) {
        ShowMessage(messages, "No active document. Cannot color.");
        return ColoringNoActiveFile;
    }
    const ObjectId element = GetSelectedElement(doc, 1);
    if (element == 0) {
        ShowMessage(messages, "No element selection or insertion point. Cannot color.");
        return ColoringNoSelection;
    }
    // Earlier coloring of the element goes before it is colored again.
    F_ApiSetId(doc, element, ElemDefinition, F_ApiGetId(doc, element, ElemDefinition));
    const int result = ColorSubtree(doc, element, ActColorSelection, WalkScope::WholeSubtree, messages);
    F_ApiScrollToText(doc, TextRange{{saved.begin.object, 0}, {saved.begin.object, 0}});
    F_ApiSetTextRange(doc, doc, DocTextSelection, saved);
    return result;
}

int ProcessBook(ObjectId book, int action, Messages messages) {
    if (messages == Messages::Shown && AllComponentsOpen(book) == 0 &&
        AskYesNo("One or more book components are not open. These files will not be processed.  Do you want to "
                 "continue?") == 0) {
        return ColoringCancelled;
    }
    return ColorBook(book, messages, action);
}

int RunAction(const ColoringTarget& files, int action, const TextRange& saved, Messages messages) {
    switch (action) {
        case ActColorSelection:
            return ColorSelection(files.doc, saved, messages);
        case ActColorDoc:
            return ColorDocument(files.doc, ActColorDoc, messages);
        case ActUncolorDoc:
            RemoveFormatOverrides(files.doc);
            return ColoringDone;
        default:
            return ProcessBook(files.book, action, messages);
    }
}

}  // namespace

int RunColoringCommand(ObjectId target, int action, SchemeQuestion askScheme, Progress progress, Messages messages) {
    CancelFlag = 0;
    const ColoringTarget files = FindTarget(target);
    if (files.book != 0 && IsDocumentAction(action)) {
        return ColoringNothingDone;
    }
    if (NothingToWorkOn(files, action) == 1) {
        ShowMessage("No active book or document. Cannot color.");
        return ColoringNoActiveFile;
    }
    const TextRange saved = files.doc != 0 ? F_ApiGetTextRange(files.doc, files.doc, DocTextSelection) : TextRange{};
    if (askScheme == SchemeQuestion::AskFirst && action != ActColorSelection && AskSchemeBeforeColoring == 1 &&
        ShowSetActiveSchemeDialog(action) == 0) {
        return ColoringNothingDone;
    }
    if (StrEqualNoCase(ActiveColoringSchemeName, NoSchemeName) == 1) {
        ShowMessage(messages, "Cannot color - no active coloring scheme.");
        return ColoringNoActiveScheme;
    }
    if (progress == Progress::Shown) {
        OpenColoringStatus(action);
    }
    const int result = RunAction(files, action, saved, messages);
    if (result == ColoringCancelled) {
        ShowMessage(messages, "Coloring action cancelled by user.");
    }
    if (progress == Progress::Shown) {
        StatusClose();
    }
    if (result == ColoringDone && action == ActColorBook) {
        ShowMessage(messages, "Book coloring complete.");
    }
    return result;
}

int ColorBook(ObjectId book, Messages messages, int action) {
    int result = ColoringDone;
    CancelFlag = 0;
    for (ObjectId component : BookComponents(book)) {
        const ObjectId doc = FindComponentDocument(book, component);
        if (doc != 0 && action == ActUncolorBook) {
            RemoveFormatOverrides(doc);
            result = ColoringDone;
        } else if (doc != 0) {
            result = ColorDocument(doc, ActColorBook, messages);
        }
        if (CancelFlag == 0) {
            CancelFlag = CheckUserCancel();
        }
        // However the last document ended, a cancelled pass has left the book
        // partly done and must not be reported as complete.
        if (CancelFlag == 1) {
            result = ColoringCancelled;
            break;
        }
    }
    F_ApiSetId(0, 0, SessActiveBook, book);
    return result;
}
