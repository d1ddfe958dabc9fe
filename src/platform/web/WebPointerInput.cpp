#include "platform/web/WebPointerInput.hpp"

#include <emscripten.h>

namespace {

fp::platform::web::WebPointerInput* listening = nullptr;

}  // namespace

// From the page: action 0 down, 1 move, 2 up; canvas pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void fp_pointer_event(int action, double x, double y) {
    if (!listening || action < 0 || action > 2) return;
    listening->received(static_cast<fp::runtime::PointerAction>(action), x, y);
}

namespace fp::platform::web {
namespace {

// clang-format off
// The followed pointer's id is kept on the canvas; audio is let out on the first touch.
EM_JS(void, fp_listen_pointer, (int on), {
    const canvas = document.getElementById("game");
    if (!canvas) return;
    if (!on) {
        if (canvas.fpPointer) canvas.fpPointer.listeners.forEach((l) => canvas.removeEventListener(l.name, l.f));
        canvas.fpPointer = null;
        return;
    }
    const state = { id: null, listeners: [] };
    canvas.fpPointer = state;
    canvas.style.touchAction = "none";
    const at = (e) => {
        const box = canvas.getBoundingClientRect();
        return [(e.clientX - box.left) * canvas.width / box.width,
                (e.clientY - box.top) * canvas.height / box.height];
    };
    const send = (action, e) => { const p = at(e); _fp_pointer_event(action, p[0], p[1]); };
    const on_ = (name, f) => { canvas.addEventListener(name, f); state.listeners.push({ name: name, f: f }); };
    on_("pointerdown", (e) => {
        if (Module.fpAudio && Module.fpAudio.context && Module.fpAudio.context.state !== "running")
            Module.fpAudio.context.resume();
        if (state.id !== null) return;
        state.id = e.pointerId;
        canvas.setPointerCapture(e.pointerId);
        e.preventDefault();
        send(0, e);
    });
    on_("pointermove", (e) => {
        if (state.id !== null && e.pointerId !== state.id) return;
        send(1, e);
    });
    const lift = (e) => {
        if (e.pointerId !== state.id) return;
        state.id = null;
        send(2, e);
    };
    on_("pointerup", lift);
    on_("pointercancel", lift);
});
// clang-format on

}  // namespace

WebPointerInput::WebPointerInput(Deliver deliver) : deliver_(std::move(deliver)) {
    listening = this;
    fp_listen_pointer(1);
}

WebPointerInput::~WebPointerInput() {
    fp_listen_pointer(0);
    if (listening == this) listening = nullptr;
}

void WebPointerInput::deliverMove() {
    if (!pendingMove_) return;
    const Move move = *pendingMove_;
    pendingMove_.reset();
    deliver_(runtime::PointerAction::Move, move.x, move.y);
}

void WebPointerInput::received(runtime::PointerAction action, double x, double y) {
    if (action == runtime::PointerAction::Move) {
        pendingMove_ = Move{x, y};
        return;
    }
    deliverMove();
    deliver_(action, x, y);
}

}  // namespace fp::platform::web
