// The plug-in-wide status of the last library call that reports one. Calls
// that do not say they reset it leave an earlier code in place on success.
#pragma once

#include "host/records.h"

extern int LastErrorCode;
void ResetLastError();

enum LastErrorCodes : int {
    ErrNone = 0,
    ErrNoDocument = 200,
    ErrNoElement = 201,
    ErrUserCancelled = 210,
    ErrNoSuchAttribute = 212,
    ErrNoAttributes = 213,
    ErrNoIntegerOrNotMovable = 222,
};

// ErrNoDocument or ErrNoElement when either is missing, else ErrNone.
int MissingDocumentOrElement(ObjectId doc, ObjectId element);
