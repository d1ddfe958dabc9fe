#pragma once
// Conversions between JSON and the runtime's dynamic values, as the automation protocol and
// the host log write them: records as objects, lists as arrays, byte buffers as
// {"bytes":N,"sha256":HEX}, callbacks as "<callback>".

#include <nlohmann/json.hpp>

#include "runtime/Value.hpp"

namespace fp::platform::automation {

// Whole numbers are written as JSON integers; NaN and the infinities as null.
nlohmann::json toJson(const runtime::Value& value);

// JSON read from a request: objects become records, arrays lists, null none.
runtime::Value fromJson(const nlohmann::json& json);

}  // namespace fp::platform::automation
