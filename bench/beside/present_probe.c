// Counts a program's presents from outside it: preloaded (LD_PRELOAD) into the game or the
// floor, it wraps SDL's window-surface present calls and keeps its counters in the file
// named by FP_PRESENT_PROBE (mapped shared, so the benchmark reads them while it runs).
// Neither program knows it is there. With FP_PROBE_HEAP set it also notes the bytes of the
// C heap in use (glibc's count, every arena) at each present, from the presenting thread.
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include "present_probe.h"

static struct PresentProbe* probe(void) {
    static struct PresentProbe* mapped;
    static int tried;
    if (!tried) {
        tried = 1;
        const char* file = getenv("FP_PRESENT_PROBE");
        int fd = file ? open(file, O_RDWR | O_CLOEXEC) : -1;
        if (fd >= 0) {
            void* p = mmap(NULL, sizeof *mapped, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            close(fd);
            if (p != MAP_FAILED) mapped = p;
        }
    }
    return mapped;
}

static void count(const SDL_Rect* rects, int n) {
    struct PresentProbe* p = probe();
    if (!p) return;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    uint64_t now = (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
    uint64_t pixels = 0;
    for (int i = 0; i < n; ++i) pixels += (uint64_t)rects[i].w * (uint64_t)rects[i].h;
    if (p->presents == 0) p->first_ns = now;
    p->times[p->presents % PRESENT_PROBE_TIMES] = now;
    p->last_ns = now;
    p->pixels += pixels;
    static int heap = -1;
    if (heap < 0) heap = getenv("FP_PROBE_HEAP") != NULL;
    if (heap) __atomic_store_n(&p->heap, (uint64_t)mallinfo2().uordblks, __ATOMIC_RELAXED);
    __atomic_add_fetch(&p->presents, 1, __ATOMIC_RELEASE);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int numrects) {
    static int (*next)(SDL_Window*, const SDL_Rect*, int);
    if (!next) next = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, __func__);
    int result = next(window, rects, numrects);
    count(rects, numrects);
    return result;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*next)(SDL_Window*);
    if (!next) next = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, __func__);
    int result = next(window);
    SDL_Surface* s = SDL_GetWindowSurface(window);
    SDL_Rect all = {0, 0, s ? s->w : 0, s ? s->h : 0};
    count(&all, 1);
    return result;
}
