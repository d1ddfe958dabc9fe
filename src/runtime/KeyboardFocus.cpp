#include "runtime/KeyboardFocus.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/MouseEvent.hpp"

namespace fp::runtime {

namespace {

bool shownOnStage(const DisplayObject& o) {
    for (const DisplayObject* at = &o; at; at = at->parent())
        if (!at->visible()) return false;
    return true;
}

// Controls within `o`, depth first in drawing order; a control's own children are part of it.
void collect(DisplayObject& o, const Rect& stageArea,
             std::vector<std::shared_ptr<InteractiveObject>>& into) {
    if (!o.visible()) return;
    auto* io = o.asInteractive();
    if (io && !io->mouseEnabled()) return;
    if (io && io->hasEventListener(MouseEvent::CLICK)) {
        const Rect b = o.getBounds(nullptr);
        const bool coversStage = b.x <= stageArea.x && b.y <= stageArea.y &&
                                 b.right() >= stageArea.right() && b.bottom() >= stageArea.bottom();
        if (!b.empty() && !coversStage) {
            if (auto shared = io->sharedAs<InteractiveObject>()) into.push_back(std::move(shared));
            return;
        }
    }
    auto* c = o.asContainer();
    if (!c || !c->mouseChildren()) return;
    for (const auto& child : c->children()) collect(*child, stageArea, into);
}

}  // namespace

KeyboardFocus::KeyboardFocus(std::shared_ptr<Stage> stage) : stage_(stage) {
    ring_ = std::make_shared<Sprite>();
    ring_->setName(RING_NAME);
    ring_->setMouseEnabled(false);  // the pointer goes through to what it rings
    ring_->setMouseChildren(false);
    ring_->setVisible(false);
}

KeyboardFocus::~KeyboardFocus() {
    followEachFrame(false);
    ring_->removeFromParent();
}

// Only while a control is in the ring: a screen without one is left to sleep.
void KeyboardFocus::followEachFrame(bool on) {
    auto stage = stage_.lock();
    if (!stage || on == following_) return;
    following_ = on;
    if (on)
        stage->addEventListener(Event::ENTER_FRAME, this, &KeyboardFocus::follow);
    else
        stage->removeEventListener(Event::ENTER_FRAME, this, &KeyboardFocus::follow);
}

std::vector<std::shared_ptr<InteractiveObject>> KeyboardFocus::controls() const {
    std::vector<std::shared_ptr<InteractiveObject>> found;
    auto stage = stage_.lock();
    if (!stage) return found;
    const Rect area{0, 0, stage->designWidth(), stage->designHeight()};
    const auto& layers = stage->children();
    for (auto it = layers.rbegin(); it != layers.rend() && found.empty(); ++it) {
        if (*it != ring_) collect(**it, area, found);
    }
    // Reading order: a control whose middle lies below another's bottom is on a later row.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const Rect ra = a->getBounds(nullptr), rb = b->getBounds(nullptr);
        const double ya = ra.y + ra.height / 2, yb = rb.y + rb.height / 2;
        if (ya >= rb.bottom()) return false;
        if (yb >= ra.bottom()) return true;
        return ra.x + ra.width / 2 < rb.x + rb.width / 2;
    });
    return found;
}

bool KeyboardFocus::key(Key key) {
    switch (key) {
        case Key::Tab:
        case Key::Right:
        case Key::Down:
            move(1);
            return true;
        case Key::BackTab:
        case Key::Left:
        case Key::Up:
            move(-1);
            return true;
        case Key::Enter:
        case Key::Space: {
            auto control = focused();
            if (!control || !control->stage() || !shownOnStage(*control)) return false;
            press(*control);
            return true;
        }
        case Key::Escape:
            return false;
    }
    return false;
}

void KeyboardFocus::move(int step) {
    const auto all = controls();
    if (all.empty()) {
        focused_.reset();
        follow();
        return;
    }
    const auto now = std::find(all.begin(), all.end(), focused());
    const long count = static_cast<long>(all.size());
    long at = now == all.end() ? (step > 0 ? 0 : count - 1)
                               : ((now - all.begin()) + step + count) % count;
    focused_ = all[static_cast<std::size_t>(at)];
    follow();
}

// As a tap on its middle would: press, release, click, sent to the control itself.
void KeyboardFocus::press(InteractiveObject& control) {
    auto keep = control.sharedAs<InteractiveObject>();
    const Rect b = control.getBounds(nullptr);
    const Point middle{b.x + b.width / 2, b.y + b.height / 2};
    const Point local = control.globalToLocal(middle);
    for (auto type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK}) {
        MouseEvent e(type, middle.x, middle.y, local.x, local.y, type == MouseEvent::MOUSE_DOWN);
        control.dispatchEvent(e);
    }
}

// The ring stays on its control and on top of everything; it goes with its control.
void KeyboardFocus::follow() {
    auto stage = stage_.lock();
    auto control = focused();
    if (!stage || !control || control->stage() != stage.get() || !shownOnStage(*control)) {
        focused_.reset();
        ring_->setVisible(false);
        followEachFrame(false);
        return;
    }
    followEachFrame(true);
    if (ring_->parent() != stage.get() || stage->children().back() != ring_) stage->addChild(ring_);
    const Rect b = control->getBounds(nullptr);
    if (!ring_->visible() || b != drawnAround_) drawRing(b);
    ring_->setVisible(true);
}

void KeyboardFocus::drawRing(const Rect& around) {
    drawnAround_ = around;
    Graphics& g = ring_->graphics();
    g.clear();
    const double m = kRingMargin;
    g.lineStyle(kRingWidth, kRingColour);
    g.drawRoundRect(around.x - m, around.y - m, around.width + 2 * m, around.height + 2 * m, 2 * m,
                    2 * m);
}

}  // namespace fp::runtime
