// Cancelling a long operation with Esc.
#pragma once

// 1 while the user has asked to cancel the running operation; each long
// operation clears it when it starts.
extern int CancelFlag;

// 1 when the user pressed Esc since the last check and confirmed the cancel
// question (LastErrorCode then says so); else 0.
int CheckUserCancel();

// The count of a long walk towards its next Esc check.
struct CancelPoll {
    int steps = 0;
};

// Counts one element of a walk; on every 102nd, CheckUserCancel decides
// CancelFlag. 1 when the user has cancelled.
int PollUserCancel(CancelPoll* poll);

// Gives the cancel state its start value.
void ResetUserCancel();
