#include "runtime/ValueSaxBuilder.hpp"

namespace fp::runtime {

bool ValueSaxBuilder::binary(binary_t& b) {
    if (!acceptBytes_) return false;
    return put(Value{Value::Bytes(b.begin(), b.end())});
}

bool ValueSaxBuilder::put(Value v) {
    if (stack_.empty()) {
        root_ = std::move(v);
        done_ = true;
        return true;
    }
    auto& top = stack_.back().container;
    if (top.isList())
        top.list().push_back(std::move(v));
    else
        top.record()[key_] = std::move(v);
    return true;
}

bool ValueSaxBuilder::open(Value container) {
    if (static_cast<int>(stack_.size()) >= maxDepth_) return false;
    stack_.push_back({std::move(container), std::move(key_)});
    return true;
}

bool ValueSaxBuilder::close() {
    Open finished = std::move(stack_.back());
    stack_.pop_back();
    key_ = std::move(finished.key);
    return put(std::move(finished.container));
}

}  // namespace fp::runtime
