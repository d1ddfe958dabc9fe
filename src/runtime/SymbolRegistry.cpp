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

std::vector<std::string> SymbolRegistry::symbolsOfClass(std::string_view className) const {
    std::vector<std::string> names;
    for (const auto& [name, timeline] : timelines_)
        if (timeline && timeline->className == className) names.push_back(name);
    return names;
}

void SymbolRegistry::registerFactory(std::string name, Factory factory) {
    if (factory) factories_[std::move(name)] = std::move(factory);
}

void SymbolRegistry::requireMembers(std::string name, MemberNeeds needs) {
    if (needs) needs_[std::move(name)] = std::move(needs);
}

std::vector<RequiredMember> SymbolRegistry::requiredMembers(std::string_view symbol,
                                                            std::string_view className,
                                                            const Value::Record& params) const {
    std::vector<RequiredMember> members;
    for (std::string_view name : {className, symbol}) {
        auto it = name.empty() ? needs_.end() : needs_.find(name);
        if (it == needs_.end()) continue;
        for (RequiredMember& m : it->second(params)) members.push_back(std::move(m));
        if (className == symbol) break;
    }
    return members;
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
    needs_.clear();
}

}  // namespace fp::runtime
