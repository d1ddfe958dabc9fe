#include "platform/web/WebHttpClient.hpp"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "platform/WebAddress.hpp"

namespace fp::platform::web {
namespace {

// One request, shared by the waiting worker and the page's fetch until both are done with it.
struct Fetch {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool ok = false;
    std::vector<std::uint8_t> body;
};

}  // namespace
}  // namespace fp::platform::web

// Called once by the page for every request started, on the main thread; takes `bytes`.
extern "C" EMSCRIPTEN_KEEPALIVE void fp_fetch_done(void* handle, std::uint8_t* bytes, int size,
                                                    int ok) {
    auto* held = static_cast<std::shared_ptr<fp::platform::web::Fetch>*>(handle);
    {
        std::lock_guard lock((*held)->mutex);
        if (ok && bytes) (*held)->body.assign(bytes, bytes + size);
        (*held)->ok = ok != 0;
        (*held)->done = true;
    }
    (*held)->ended.notify_all();
    std::free(bytes);
    delete held;
}

namespace fp::platform::web {
namespace {

// clang-format off
EM_JS(void, fp_fetch_start, (const char* address, double maxBytes, int maxRedirects, int connectMs,
                             int transferMs, int lowSpeedBytes, int lowSpeedSeconds, void* handle), {
    const url = UTF8ToString(address);
    const fetches = Module.fpFetches || (Module.fpFetches = new Map());
    const controller = new AbortController();
    fetches.set(handle, controller);
    let finished = false;
    const timers = [];
    const finish = (bytes) => {
        if (finished) return;
        finished = true;
        timers.forEach(clearTimeout);
        timers.forEach(clearInterval);
        fetches.delete(handle);
        let pointer = 0;
        if (bytes && bytes.length > 0) {
            pointer = _malloc(bytes.length);
            HEAPU8.set(bytes, pointer);
        }
        _fp_fetch_done(handle, pointer, bytes ? bytes.length : 0, bytes ? 1 : 0);
    };
    const fail = () => { controller.abort(); finish(null); };
    timers.push(setTimeout(fail, transferMs));
    const headersBy = setTimeout(fail, connectMs);
    timers.push(headersBy);
    fetch(url, { signal: controller.signal, redirect: maxRedirects > 0 ? "follow" : "error",
                 credentials: "omit", cache: "no-store" })
        .then(async (response) => {
            clearTimeout(headersBy);
            if (!response.ok || !/^https?:/i.test(response.url || url)) return fail();
            const announced = Number(response.headers.get("content-length"));
            if (announced > maxBytes) return fail();
            const reader = response.body.getReader();
            const parts = [];
            let total = 0;
            let lastWindow = 0;
            timers.push(setInterval(() => {
                if (total - lastWindow < lowSpeedBytes * lowSpeedSeconds) fail();
                lastWindow = total;
            }, lowSpeedSeconds * 1000));
            for (;;) {
                const chunk = await reader.read();
                if (chunk.done) break;
                total += chunk.value.length;
                if (total > maxBytes) return fail();
                parts.push(chunk.value);
            }
            const body = new Uint8Array(total);
            let at = 0;
            parts.forEach((part) => { body.set(part, at); at += part.length; });
            finish(body);
        })
        .catch(() => finish(null));
});
// clang-format on

struct FetchStart {
    const char* address;
    double maxBytes;
    int maxRedirects, connectMs, transferMs, lowSpeedBytes, lowSpeedSeconds;
    void* handle;
};

void startOnMainThread(FetchStart* s) {
    fp_fetch_start(s->address, s->maxBytes, s->maxRedirects, s->connectMs, s->transferMs,
                   s->lowSpeedBytes, s->lowSpeedSeconds, s->handle);
}

int clampedMs(long ms) {
    return static_cast<int>(ms < 1 ? 1 : (ms > 3600000 ? 3600000 : ms));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> WebHttpClient::get(const HttpGet& request) const {
    if (!isWebAddress(request.url)) return std::nullopt;
    auto fetch = std::make_shared<Fetch>();
    auto* handle = new std::shared_ptr<Fetch>(fetch);  // freed by fp_fetch_done
    const HttpLimits& l = request.limits;
    // Started on the main thread before this worker waits; the address is read there.
    FetchStart start{request.url.c_str(), static_cast<double>(request.maxBytes),
                     static_cast<int>(l.maxRedirects), clampedMs(l.connectTimeoutMs),
                     clampedMs(l.transferTimeoutMs), static_cast<int>(l.lowSpeedBytes),
                     static_cast<int>(l.lowSpeedSeconds < 1 ? 1 : l.lowSpeedSeconds), handle};
    emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, startOnMainThread, &start);
    std::unique_lock lock(fetch->mutex);
    while (!fetch->done) {
        fetch->ended.wait_for(lock, std::chrono::milliseconds(50));
        if (!fetch->done && request.cancelled && request.cancelled()) {
            MAIN_THREAD_ASYNC_EM_ASM({
                const controller = Module.fpFetches && Module.fpFetches.get($0);
                if (controller) controller.abort();
            }, handle);
            return std::nullopt;
        }
    }
    if (!fetch->ok) return std::nullopt;
    return std::move(fetch->body);
}

}  // namespace fp::platform::web
