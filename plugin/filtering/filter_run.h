// The whole filter of one document or book once its parameters are set:
// the main-flow roots checked, the originals saved, the duplicate made or the
// book transported, every document filtered, and the user told the outcome.
#pragma once

#include <string>

#include "host/records.h"
#include "plugin/services/messages.h"

// The chapters of the running book filter whose main-flow root is filtered
// out, one line "  - NAME" each; empty when none.
extern std::string RemovedFilesList;
// Gives the run's state its start values.
void ResetFilterRun();

// Results of RunFilter besides the id of the filtered document or book.
enum FilterRunResult : int {
    FilterRunStopped = 0,       // declined, a save failed, cancelled, or a pass stopped
    FilterRunNoCopy = 106,      // no duplicate document, or no filtered book in the output folder
    FilterRunSameFolder = 107,  // the output folder is the book's own
};

// Works on FilterState's FileToFilter in its FilterMode. Messages::Hidden
// asks nothing and leaves most messages out; the status window shows either
// way. A duplicate-file book run ends with the filtered copies and the new
// book saved in the output folder, or, when anything stops it, with none of
// them left there; a source-file book result with CancelFlag on tells of a
// book pass that stopped. An original is written only when it has unsaved
// changes that the user wants kept first.
int RunFilter(Messages interactive);
// The pass over every open document of the book, in component order, then
// the book update; a pass that stops leaves CancelFlag on and skips the rest.
void FilterBookDocuments(ObjectId book);
