#pragma once
// The behaviours every promotion control carries: a click sound, and a gentle breathing once
// it shows a picture. Attached through the registry. UI thread only.

#include <memory>

#include "runtime/InteractiveObject.hpp"

namespace fp {

class PromoBehaviours {
public:
    static void addClickSound(const std::shared_ptr<runtime::InteractiveObject>& ui);
    static void addBreathe(const std::shared_ptr<runtime::InteractiveObject>& ui);
};

}  // namespace fp
