#pragma once
// A parsed JSON document as a dynamic value: objects become records, arrays lists, every
// number a number, null none. Any thread.

#include <nlohmann/json.hpp>

#include "runtime/Value.hpp"

namespace fp::runtime {

class ValueJson {
public:
    ValueJson() = delete;

    // Containers deeper than this read as none rather than risking the stack.
    static constexpr int kMaxDepth = 64;

    // Nothing here makes byte buffers or callbacks; JSON binary reads as none.
    static Value fromJson(const nlohmann::json& json);
};

}  // namespace fp::runtime
