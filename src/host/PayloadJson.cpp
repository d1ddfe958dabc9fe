#include "host/PayloadJson.hpp"

#include <cmath>

#include "runtime/Sha256.hpp"
#include "runtime/ValueJson.hpp"

namespace fp::host {

using nlohmann::json;
using runtime::Value;

std::string PayloadJson::sha256Hex(const Value::Bytes& bytes) {
    return runtime::sha256Hex(bytes);
}

json PayloadJson::encode(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::None:
            return nullptr;
        case Value::Kind::Boolean:
            return value.asBoolean();
        case Value::Kind::Number: {
            double n = value.asNumber();
            if (!std::isfinite(n)) return nullptr;  // JSON has no NaN or infinity
            if (n == std::trunc(n) && std::fabs(n) < 9.0e15) return static_cast<long long>(n);
            return n;
        }
        case Value::Kind::Text:
            return value.asText();
        case Value::Kind::Bytes:
            return json{{"bytes", value.asBytes().size()}, {"sha256", sha256Hex(value.asBytes())}};
        case Value::Kind::List: {
            json list = json::array();
            for (const auto& item : value.asList()) list.push_back(encode(item));
            return list;
        }
        case Value::Kind::Record: {
            json object = json::object();
            for (const auto& [key, item] : value.asRecord()) object[key] = encode(item);
            return object;
        }
        case Value::Kind::Callback:
            return "<callback>";
    }
    return nullptr;
}

Value PayloadJson::decode(const json& j) {
    return runtime::ValueJson::fromJson(j);
}

}  // namespace fp::host
