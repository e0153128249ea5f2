/*
 * Holds the shared error code and checks handles, document first: with both 0 the result is
 * ErrNoDocument.
 */
#include "plugin/settings/last_error.h"

int LastErrorCode;

void ResetLastError() { LastErrorCode = ErrNone; }

int MissingDocumentOrElement(ObjectId doc, ObjectId element) {
    if (doc == 0) {
        return ErrNoDocument;
    }
    return element == 0 ? ErrNoElement : ErrNone;
}
