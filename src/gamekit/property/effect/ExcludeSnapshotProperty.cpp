#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"

#include <iterator>

#include "gamekit/GlobalEventDispacher.hpp"
#include "runtime/InteractiveObject.hpp"

namespace fp {

ExcludeSnapshotProperty::Marks ExcludeSnapshotProperty::targetUIMap;

bool ExcludeSnapshotProperty::isMarked(const std::shared_ptr<runtime::InteractiveObject>& ui) {
    return ui && targetUIMap.contains(ui);
}

void ExcludeSnapshotProperty::init() {
    if (!_ui || isMarked(_ui)) return;
    std::erase_if(targetUIMap, [](const auto& mark) { return mark.expired(); });
    targetUIMap.insert(_ui);
    auto& channel = GlobalEventDispacher::instance();
    channel.addEventListener(GlobalEventDispacher::START_STAGE_SNAPSHOT, this,
                             &ExcludeSnapshotProperty::onSnapshotStart);
    channel.addEventListener(GlobalEventDispacher::END_STAGE_SNAPSHOT, this,
                             &ExcludeSnapshotProperty::onSnapshotEnd);
}

void ExcludeSnapshotProperty::dispose() {
    if (!_ui) return;
    targetUIMap.erase(_ui);
    auto& channel = GlobalEventDispacher::instance();
    channel.removeEventListener(GlobalEventDispacher::START_STAGE_SNAPSHOT, this,
                                &ExcludeSnapshotProperty::onSnapshotStart);
    channel.removeEventListener(GlobalEventDispacher::END_STAGE_SNAPSHOT, this,
                                &ExcludeSnapshotProperty::onSnapshotEnd);
    _ui.reset();
}

void ExcludeSnapshotProperty::onSnapshotStart() {
    if (!_ui) return;
    visibleValue_ = _ui->visible();
    _ui->setVisible(false);
}

void ExcludeSnapshotProperty::onSnapshotEnd() {
    if (_ui) _ui->setVisible(visibleValue_);
}

}  // namespace fp
