#include "schemes/user_cancel.h"

#include "host/api.h"
#include "settings/last_error.h"

int CancelFlag = 0;

namespace {

const char* const CancelQuestion = "Are you sure you want to cancel this operation?";
const int AlertAnsweredYes = 0;

}  // namespace

// The question goes straight to the host: it is the host's own prompt, not
// a plug-in message, so it carries no banner.
int CheckUserCancel() {
    if (F_ApiUserCancel() == 0) {
        return 0;
    }
    if (F_ApiAlert(CancelQuestion, AlertYesNo) != AlertAnsweredYes) {
        return 0;
    }
    LastErrorCode = ErrUserCancelled;
    return 1;
}
