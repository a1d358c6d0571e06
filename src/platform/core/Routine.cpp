/*
 * Timed waits store an absolute deadline in the promise, not a countdown: Seconds{0.5f} awaited at
 * time 10 waits for 10.5.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::NextFrame, 0, Time::frameCount(), {}};
}

void Seconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Seconds, Time::timeAsDouble() + seconds, 0, {}};
}

void SecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::SecondsRealtime, Time::unscaledTime() + seconds, 0, {}};
}
