#pragma once
// Host payloads as JSON, the way the host log and the automation events show them: records
// as objects, lists as arrays, byte buffers as {"bytes":N,"sha256":HEX}, callbacks as
// "<callback>", none as null. And the way back, for JSON files read by the host.

#include <nlohmann/json.hpp>

#include "runtime/Value.hpp"

namespace fp::host {

class PayloadJson {
public:
    PayloadJson() = delete;

    static nlohmann::json encode(const runtime::Value& value);
    // Objects become records, arrays lists; nothing here makes byte buffers or callbacks.
    static runtime::Value decode(const nlohmann::json& json);
    static std::string sha256Hex(const runtime::Value::Bytes& bytes);
};

}  // namespace fp::host
