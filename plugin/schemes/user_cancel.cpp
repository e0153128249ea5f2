#include "plugin/schemes/user_cancel.h"

#include "host/api.h"
#include "plugin/settings/last_error.h"

int CancelFlag;

namespace {

const char* const CancelQuestion = "Are you sure you want to cancel this operation?";
const int AlertAnsweredYes = 0;
// The count passes this on the 102nd element, so Esc is checked once every
// 102 elements.
constexpr int CancelCheckThreshold = 100;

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

int PollUserCancel(CancelPoll* poll) {
    if (poll->steps <= CancelCheckThreshold) {
        ++poll->steps;
        return 0;
    }
    poll->steps = 0;
    CancelFlag = CheckUserCancel();
    return CancelFlag;
}

void ResetUserCancel() { CancelFlag = 0; }
