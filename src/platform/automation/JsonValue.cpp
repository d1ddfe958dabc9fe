#include "platform/automation/JsonValue.hpp"

#include <sodium.h>

#include <cmath>

namespace fp::platform::automation {
namespace {

std::string sha256Hex(const runtime::Value::Bytes& bytes) {
    [[maybe_unused]] static const int ready = sodium_init();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes.data(), bytes.size());
    char hex[2 * crypto_hash_sha256_BYTES + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

nlohmann::json numberToJson(double n) {
    if (!std::isfinite(n)) return nullptr;
    if (std::trunc(n) == n && std::fabs(n) < 9.0e15) return static_cast<long long>(n);
    return n;
}

}  // namespace

nlohmann::json toJson(const runtime::Value& value) {
    using Kind = runtime::Value::Kind;
    switch (value.kind()) {
        case Kind::None:
            return nullptr;
        case Kind::Boolean:
            return value.asBoolean();
        case Kind::Number:
            return numberToJson(value.asNumber());
        case Kind::Text:
            return value.asText();
        case Kind::Bytes:
            return {{"bytes", value.asBytes().size()}, {"sha256", sha256Hex(value.asBytes())}};
        case Kind::List: {
            auto out = nlohmann::json::array();
            for (const auto& item : value.asList()) out.push_back(toJson(item));
            return out;
        }
        case Kind::Record: {
            auto out = nlohmann::json::object();
            for (const auto& [key, item] : value.asRecord()) out[key] = toJson(item);
            return out;
        }
        case Kind::Callback:
            return "<callback>";
    }
    return nullptr;
}

runtime::Value fromJson(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::boolean:
            return json.get<bool>();
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return json.get<double>();
        case nlohmann::json::value_t::string:
            return json.get<std::string>();
        case nlohmann::json::value_t::array: {
            runtime::Value::List list;
            for (const auto& item : json) list.push_back(fromJson(item));
            return list;
        }
        case nlohmann::json::value_t::object: {
            runtime::Value::Record record;
            for (const auto& [key, item] : json.items()) record.emplace(key, fromJson(item));
            return record;
        }
        default:
            return {};
    }
}

}  // namespace fp::platform::automation
