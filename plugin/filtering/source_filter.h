// The source-file filter: filtered-out content stays in the user's own file,
// hidden under the one condition "Hidden"; the conditions the document had
// before are removed first (what they hid joins "Hidden"), and the restore
// commands remove them again.
#pragma once

#include <string>

#include "host/records.h"
#include "plugin/services/messages.h"

// The condition that hides filtered-out content.
extern const char* const HiddenConditionName;

// The condition list HideElement applies: the document's "Hidden" alone,
// built for the document at the start of each flow walk; empty when the
// document has no such condition.
extern IntList HiddenConditions;
// No flow walk has built the list yet.
void ResetSourceFilter();

// Before a source-file filter of the document or of the book's chapters:
// asks whether the author's conditions that it removes may go, naming them.
// 1 when the filter goes on: the user agreed, there is nothing to remove,
// messages are hidden, or the filter is a duplicate-file one.
int MayClearAuthorConditions(ObjectId file, Messages interactive);
// Finds or makes the "Hidden" condition, removes the conditions already in
// the document, puts what the author's hidden conditions hid under "Hidden"
// and gives back the document's text selection, to be put back at the end.
TextRange PrepareSourceDocument(ObjectId doc);
void BuildHiddenConditions(ObjectId doc);
// Table rows get the condition on the row; everything else on the text
// that selecting the element covers.
void HideElement(ObjectId doc, ObjectId element);
// Hides the "Hidden" condition's text and stops showing all conditional text.
void FinishSourceDocument(ObjectId doc);
// Shows all conditional text and makes the text of every flow, the text found
// carrying the named condition and every table row unconditional.
void RemoveConditionalText(ObjectId doc, const std::string& conditionName);
