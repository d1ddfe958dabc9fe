#pragma once
// Worker threads that encode, decode and fetch while the player plays.
#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#endif

namespace fp::platform {

// Marks the calling thread as batch work of lower weight: woken by a job handed over, it
// neither takes the UI thread's core at once nor for a whole time slice when the kernel
// puts it beside the UI thread, which would hold the answer to the player's touch back.
inline void runAsBackgroundWork() {
#if defined(__linux__)
    sched_param none{};
    sched_setscheduler(0, SCHED_BATCH, &none);  // best effort: a refusal changes nothing
    setpriority(PRIO_PROCESS, 0, 10);  // this thread only, on Linux
#endif
}

}  // namespace fp::platform
