#include "runtime/DisplayObject.hpp"

#include <cassert>
#include <cmath>
#include <numbers>

#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/DrawingScope.hpp"
#include "runtime/Stage.hpp"

namespace fp::runtime {

DisplayObject::~DisplayObject() = default;

const Matrix& DisplayObject::transform() const {
    if (!matrixValid_) {
        matrix_ = Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_);
        matrixValid_ = true;
    }
    return matrix_;
}

void DisplayObject::markChanged() {
    assert(!DrawingScope::active() && "a display object changed while it was being drawn");
    changed_ = true;
    subtreeChanged_ = true;
    markAncestors();
}

void DisplayObject::markAncestors() {
    for (DisplayObject* p = parent_; p && !p->subtreeChanged_; p = p->parent_) {
        p->subtreeChanged_ = true;
    }
}

#define FP_SETTER(NAME, FIELD)                       \
    void DisplayObject::NAME(double v) {             \
        if (!std::isfinite(v) || v == FIELD) return; \
        FIELD = v;                                   \
        matrixValid_ = false;                        \
        markChanged();                               \
    }
FP_SETTER(setX, x_)
FP_SETTER(setY, y_)
FP_SETTER(setScaleX, scaleX_)
FP_SETTER(setScaleY, scaleY_)
#undef FP_SETTER

void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    if (r == rotation_) return;
    rotation_ = r;
    matrixValid_ = false;
    markChanged();
}

void DisplayObject::setAlpha(double v) {
    if (!std::isfinite(v)) return;
    v = std::clamp(v, 0.0, 1.0);
    if (v == alpha_) return;
    alpha_ = v;
    markChanged();
}

void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    markChanged();
}

double DisplayObject::width() const {
    return boundsThrough(transform()).width;
}
double DisplayObject::height() const {
    return boundsThrough(transform()).height;
}

namespace {
double signOf(double v) {
    return v < 0 ? -1 : 1;
}
constexpr double kTiny = 1e-9;
}  // namespace

// The extent in the parent is |cos|*|sx|*w + |sin|*|sy|*h across and
// |sin|*|sx|*w + |cos|*|sy|*h down, for local content w by h; each setter solves its
// side for the scale it mostly depends on.
void DisplayObject::setWidth(double v) {
    if (!std::isfinite(v)) return;
    v = std::max(0.0, v);
    Rect local = boundsThrough(Matrix{});
    double rad = rotation_ * std::numbers::pi / 180;
    double c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    if (c * local.width > kTiny) {
        double sx = std::max(0.0, (v - s * std::abs(scaleY_) * local.height) / (c * local.width));
        setScaleX(signOf(scaleX_) * sx);
    } else if (s * local.height > kTiny) {
        setScaleY(signOf(scaleY_) * v / (s * local.height));
    }
}

void DisplayObject::setHeight(double v) {
    if (!std::isfinite(v)) return;
    v = std::max(0.0, v);
    Rect local = boundsThrough(Matrix{});
    double rad = rotation_ * std::numbers::pi / 180;
    double c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    if (c * local.height > kTiny) {
        double sy = std::max(0.0, (v - s * std::abs(scaleX_) * local.width) / (c * local.height));
        setScaleY(signOf(scaleY_) * sy);
    } else if (s * local.width > kTiny) {
        setScaleX(signOf(scaleX_) * v / (s * local.width));
    }
}

Stage* DisplayObject::stage() const {
    auto* top = const_cast<DisplayObject*>(root());
    return top->asStage();
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m;
    // The stage's own space is the stage unit space: its transform never applies.
    for (const DisplayObject* o = this; o && !const_cast<DisplayObject*>(o)->asStage();
         o = o->parent_) {
        m = o->transform() * m;
    }
    return m;
}

Matrix DisplayObject::matrixTo(const DisplayObject* space) const {
    if (space == this) return Matrix{};
    Matrix mine = concatenatedMatrix();
    if (!space) return mine;
    return space->concatenatedMatrix().inverted() * mine;
}

Rect DisplayObject::boundsThrough(const Matrix& m) const {
    Rect c = contentBounds();
    return c.empty() ? Rect{} : m.apply(c);
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m = matrixTo(space);
    Rect r = boundsThrough(m);
    if (r.empty() && r.width == 0 && r.height == 0) {
        Point o = m.apply(Point{0, 0});
        return {o.x, o.y, 0, 0};
    }
    return r;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::hitTestPoint(double stageX, double stageY) const {
    return getBounds(nullptr).contains(Point{stageX, stageY});
}

Value::Record& DisplayObject::vars() {
    if (!vars_) vars_ = std::make_unique<Value::Record>();
    return *vars_;
}

EventDispatcher* DisplayObject::propagationParent() const {
    return parent_;
}

}  // namespace fp::runtime
