// Validate Selection, Validate Document and Validate Book, and the check of
// single elements while the author edits.
#pragma once

#include "host/records.h"
#include "plugin/services/status_window.h"

// element: validated instead of the selection; 0 for the selection.
void RunValidationCommand(int code, Progress progress, ObjectId element);
// Each returns the rule number of the last finding, or -1.
int ValidateBook(ObjectId book);
int ValidateDocument(ObjectId doc, int code);
int ValidateSubtree(ObjectId doc, ObjectId start, int code);
void AutoValidateElement(ObjectId doc, ObjectId element);
