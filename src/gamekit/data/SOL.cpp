#include "gamekit/data/SOL.hpp"

#include <exception>

namespace fp {

SOL::SOL(std::string_view name) {
    try {
        object_ = platform::SharedObjectStore::current().open(name);
    } catch (const std::exception&) {
        object_ = nullptr;
    }
}

template <typename Change>
void SOL::change(Change&& change) {
    if (!object_) return;
    try {
        change(*object_);
        object_->flush();
    } catch (const std::exception&) {
        // The change is lost; storage failures never reach the game.
    }
}

void SOL::setData(std::string_view key, const runtime::Value& value) {
    change([&](auto& object) { object.set(key, value); });
}

runtime::Value SOL::getData(std::string_view key) const {
    if (!object_) return {};
    try {
        return object_->get(key);
    } catch (const std::exception&) {
        return {};
    }
}

void SOL::clear(std::string_view key) {
    change([&](auto& object) { object.remove(key); });
}

void SOL::clear() {
    change([](auto& object) { object.clear(); });
}

}  // namespace fp
