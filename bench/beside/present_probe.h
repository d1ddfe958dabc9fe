// The counters the present probe keeps in its shared file (see present_probe.c).
#pragma once
#include <stdint.h>

#define PRESENT_PROBE_TIMES 2048

struct PresentProbe {
    uint64_t presents;  // calls that presented
    uint64_t first_ns;  // CLOCK_MONOTONIC of the first present
    uint64_t last_ns;   // and of the latest
    uint64_t pixels;    // presented pixels, summed
    uint64_t heap;      // bytes of the C heap in use at the latest present (FP_PROBE_HEAP set)
    uint64_t times[PRESENT_PROBE_TIMES];  // CLOCK_MONOTONIC of present n at n % PRESENT_PROBE_TIMES
};
