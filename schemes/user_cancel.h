// Cancelling a long operation with Esc.
#pragma once

// 1 while the user has asked to cancel the running operation; each long
// operation clears it when it starts.
extern int CancelFlag;

// 1 when the user pressed Esc since the last check and confirmed the cancel
// question (LastErrorCode then says so); else 0.
int CheckUserCancel();
