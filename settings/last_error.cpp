#include "settings/last_error.h"

int LastErrorCode = ErrNone;
