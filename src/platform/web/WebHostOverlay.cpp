#include "platform/web/WebHostOverlay.hpp"

#include <emscripten.h>

#include "host/OverlayLayout.hpp"

namespace fp::platform::web {
namespace {

using host::OverlayLayout;
using host::OverlayRect;
using nlohmann::json;

WebHostOverlay* current = nullptr;

json rectJson(const OverlayRect& r) {
    return {{"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}};
}

// clang-format off
// Every text is set as text, never as markup: alerts carry the game's words.
EM_JS(void, fp_show_host_overlay, (const char* description), {
    const layer = document.getElementById("host-overlay");
    if (!layer) return;
    const d = JSON.parse(UTF8ToString(description));
    layer.replaceChildren();
    const scale = layer.clientWidth / d.width;
    const px = (n) => (n * scale) + "px";
    const put = (id, rect, parent) => {
        const e = document.createElement("div");
        e.id = id;
        e.className = "host-piece";
        if (rect) Object.assign(e.style, { left: px(rect.x), top: px(rect.y), width: px(rect.w), height: px(rect.h) });
        (parent || layer).appendChild(e);
        return e;
    };
    const say = (e, text, size) => {
        const t = document.createElement("span");
        t.textContent = text;
        t.style.fontSize = px(size);
        e.appendChild(t);
        return t;
    };
    const press = (e, button) => e.addEventListener("pointerdown", (event) => {
        event.preventDefault();
        event.stopPropagation();
        _fp_host_overlay_pressed(button);
    });
    if (d.banner) say(put("host-banner", d.banner), d.banner.text, d.banner.h * 0.45);
    if (d.logo) say(put("host-logo", d.logo), d.logo.text, d.logo.h * 0.24);
    // Each modal card over a dim of its own, as the desktop paints them.
    const dim = (id) => { put(id, null).classList.add("host-dim"); };
    if (d.card) {
        dim("host-dim");
        const card = put("host-card", d.card);
        card.style.borderWidth = px(6);
        say(card, d.card.label, d.font * 1.3);
        if (d.card.close) {
            const close = put("host-card-close", { x: d.card.close.x - d.card.x, y: d.card.close.y - d.card.y, w: d.card.close.w, h: d.card.close.h }, card);
            say(close, "\u00d7", d.card.close.h * 0.8);
            press(close, 0);
        }
    }
    if (d.alert) {
        dim(d.card ? "host-alert-dim" : "host-dim");
        const card = put("host-alert", d.alert);
        say(card, d.alert.text, d.font).className = "host-alert-text";
        [["host-alert-yes", d.alert.yes, 1], ["host-alert-no", d.alert.no, 2]].forEach((b) => {
            if (!b[1]) return;
            const e = put(b[0], { x: b[1].x - d.alert.x, y: b[1].y - d.alert.y, w: b[1].w, h: b[1].h }, card);
            say(e, b[1].label, b[1].h * 0.45);
            press(e, b[2]);
        });
    }
    if (d.toast) say(put("host-toast", null), d.toast, d.font).parentElement.style.padding = px(d.font * 0.8);
});
// clang-format on

}  // namespace

}  // namespace fp::platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void fp_host_overlay_pressed(int button) {
    using Button = fp::platform::web::WebHostOverlay::Button;
    if (button < 0 || button > 2) return;
    if (auto* overlay = fp::platform::web::WebHostOverlay::shown())
        overlay->pressed(static_cast<Button>(button));
}

namespace fp::platform::web {

WebHostOverlay::WebHostOverlay(host::HostFramework& host) : host_(host) {
    current = this;
}

WebHostOverlay::~WebHostOverlay() {
    if (current == this) current = nullptr;
    fp_show_host_overlay(R"({"width":1})");
}

WebHostOverlay* WebHostOverlay::shown() {
    return current;
}

json WebHostOverlay::describe(host::HostFramework& host, double nowMs, int width, int height) {
    json d = {
        {"width", width}, {"height", height}, {"font", OverlayLayout::fontSizeFor(width, height)}};
    const auto& ads = host.ads();
    if (ads.bannerVisible()) {
        d["banner"] = rectJson(OverlayLayout::bannerRect(width, height));
        d["banner"]["text"] = OverlayLayout::kBannerText;
    }
    if (host.storeLogoVisible()) {
        d["logo"] = rectJson(OverlayLayout::storeLogoRect(width, height));
        d["logo"]["text"] = OverlayLayout::kStoreLogoText;
    }
    if (const auto& card = ads.card()) {
        d["card"] = rectJson(OverlayLayout::adCardRect(width, height));
        d["card"]["label"] = OverlayLayout::adLabel(*card, nowMs);
        d["card"]["kind"] = host::SimulatedAds::nameOf(card->kind);
        if (card->closable())
            d["card"]["close"] = rectJson(OverlayLayout::closeButtonRect(width, height));
    }
    if (const host::Alert* alert = host.alerts().current()) {
        const bool two = alert->noLabel.has_value();
        d["alert"] = rectJson(OverlayLayout::alertCardRect(width, height));
        std::string text = alert->title;
        if (!alert->message.empty()) text += (text.empty() ? "" : "\n") + alert->message;
        d["alert"]["text"] = text;
        d["alert"]["yes"] = rectJson(OverlayLayout::alertButtonRect(width, height, true, two));
        d["alert"]["yes"]["label"] = alert->yesLabel;
        if (two) {
            d["alert"]["no"] = rectJson(OverlayLayout::alertButtonRect(width, height, false, two));
            d["alert"]["no"]["label"] = *alert->noLabel;
        }
    }
    if (auto toast = host.toasts().current(nowMs)) d["toast"] = toast->text;
    return d;
}

void WebHostOverlay::refresh(double nowMs, int width, int height) {
    lastNowMs_ = nowMs;
    width_ = width;
    height_ = height;
    // The game's texts are not checked for UTF-8: bad bytes are shown replaced.
    std::string description =
        describe(host_, nowMs, width, height).dump(-1, ' ', false, json::error_handler_t::replace);
    if (description == shown_) return;
    shown_ = std::move(description);
    fp_show_host_overlay(shown_.c_str());
}

void WebHostOverlay::pressed(Button button) {
    if (button == Button::Close) {
        const auto& card = host_.ads().card();
        if (card && card->closable()) host_.closeAd();
    } else if (host_.alerts().current()) {
        host_.chooseAlert(button == Button::Yes);
    }
    refresh(lastNowMs_, width_, height_);
}

}  // namespace fp::platform::web
