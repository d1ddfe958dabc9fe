#include "host/PayloadJson.hpp"

#include <sodium.h>

#include <cmath>

namespace fp::host {

using nlohmann::json;
using runtime::Value;

std::string PayloadJson::sha256Hex(const Value::Bytes& bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes.data(), bytes.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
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

namespace {
// Deeper documents are cut off there rather than risking the stack.
constexpr int MAX_DEPTH = 64;

Value decodeAt(const json& j, int depth);
}  // namespace

Value PayloadJson::decode(const json& j) {
    return decodeAt(j, 0);
}

namespace {
Value decodeAt(const json& j, int depth) {
    if (depth > MAX_DEPTH) return Value{};
    switch (j.type()) {
        case json::value_t::boolean:
            return Value{j.get<bool>()};
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return Value{j.get<double>()};
        case json::value_t::string:
            return Value{j.get<std::string>()};
        case json::value_t::array: {
            Value::List list;
            for (const auto& item : j) list.push_back(decodeAt(item, depth + 1));
            return Value{std::move(list)};
        }
        case json::value_t::object: {
            Value::Record record;
            for (const auto& [key, item] : j.items()) record[key] = decodeAt(item, depth + 1);
            return Value{std::move(record)};
        }
        default:
            return Value{};
    }
}
}  // namespace

}  // namespace fp::host
