#pragma once
// Hides its ui while the stage is drawn into a snapshot: on "startStageSnapshot" it remembers
// the ui's visibility and hides it, on "endStageSnapshot" it puts the remembered visibility
// back. One object is marked by one such behaviour at a time; a second one on a marked object
// does nothing. Clears its ui (and the mark) when disposed.

#include <memory>
#include <set>

#include "gamekit/property/core/PropertyBase.hpp"

namespace fp {

class ExcludeSnapshotProperty : public PropertyBase {
public:
    ExcludeSnapshotProperty() = default;

    // Whether `ui` carries the mark of a snapshot behaviour.
    static bool isMarked(const std::shared_ptr<runtime::InteractiveObject>& ui);

protected:
    void init() override;
    void dispose() override;

private:
    using Marks = std::set<std::weak_ptr<runtime::InteractiveObject>, std::owner_less<>>;

    void onSnapshotStart();
    void onSnapshotEnd();

    bool visibleValue_ = false;
    // The marked objects; a mark never keeps its object alive.
    static Marks targetUIMap;
};

}  // namespace fp
