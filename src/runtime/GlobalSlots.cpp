#include "runtime/GlobalSlots.hpp"

#include <string>

namespace fp::runtime {

namespace {
Value::Record& slots() {
    static Value::Record table;
    return table;
}
}  // namespace

Value GlobalSlots::get(std::string_view name) {
    auto it = slots().find(name);
    return it == slots().end() ? Value{} : it->second;
}

void GlobalSlots::set(std::string_view name, Value value) { slots()[std::string(name)] = std::move(value); }

void GlobalSlots::clear(std::string_view name) {
    auto it = slots().find(name);
    if (it != slots().end()) slots().erase(it);
}

}  // namespace fp::runtime
