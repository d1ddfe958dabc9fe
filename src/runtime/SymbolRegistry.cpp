#include "runtime/SymbolRegistry.hpp"

namespace fp::runtime {

SymbolRegistry& SymbolRegistry::instance() {
    static SymbolRegistry registry;
    return registry;
}

void SymbolRegistry::defineTimeline(std::string symbol, std::shared_ptr<const Timeline> timeline) {
    if (timeline) timelines_[std::move(symbol)] = std::move(timeline);
}

std::shared_ptr<const Timeline> SymbolRegistry::timeline(std::string_view symbol) const {
    auto it = timelines_.find(symbol);
    return it == timelines_.end() ? nullptr : it->second;
}

void SymbolRegistry::registerFactory(std::string name, Factory factory) {
    if (factory) factories_[std::move(name)] = std::move(factory);
}

std::shared_ptr<DisplayObject> SymbolRegistry::instantiate(std::string_view symbol) const {
    auto tl = timeline(symbol);
    if (tl && !tl->className.empty()) {
        if (auto f = factories_.find(tl->className); f != factories_.end()) return f->second(tl);
    }
    if (auto f = factories_.find(symbol); f != factories_.end()) return f->second(tl);
    if (tl) return MovieClip::create<MovieClip>(tl);
    return nullptr;
}

void SymbolRegistry::clear() {
    timelines_.clear();
    factories_.clear();
}

}  // namespace fp::runtime
