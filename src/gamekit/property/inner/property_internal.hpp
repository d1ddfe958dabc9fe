#pragma once
// The kit-internal side of behaviours: attaching and detaching them. Only the registry may
// go through here; behaviours reach the same members as their own protected ones.

#include <memory>

#include "gamekit/property/core/PropertyBase.hpp"

namespace fp {

class PropertyManager;

class property_internal {
    friend class PropertyManager;

    static void setUi(PropertyBase& p, std::shared_ptr<runtime::InteractiveObject> ui) {
        p._ui = std::move(ui);
    }
    static void setWeak(PropertyBase& p) { p.setWeak(); }
    static void init(PropertyBase& p) { p.init(); }
    static void dispose(PropertyBase& p) { p.dispose(); }
};

}  // namespace fp
