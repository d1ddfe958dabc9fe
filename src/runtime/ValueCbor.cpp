#include "runtime/ValueCbor.hpp"

#include <nlohmann/json.hpp>

#include "runtime/ValueSaxBuilder.hpp"

namespace fp::runtime {

namespace {

using Json = nlohmann::json;

// `depth` counts the lists and records around `value`.
Json toJson(const Value& value, int depth) {
    if ((value.isList() || value.isRecord()) && depth >= ValueCbor::kMaxDepth)
        throw ValueCbor::Error("value nests too deep");
    switch (value.kind()) {
        case Value::Kind::None:
            return nullptr;
        case Value::Kind::Boolean:
            return value.asBoolean();
        case Value::Kind::Number:
            return value.asNumber();
        case Value::Kind::Text:
            return value.asText();
        case Value::Kind::Bytes:
            return Json::binary(value.asBytes());
        case Value::Kind::List: {
            Json out = Json::array();
            for (const auto& item : value.asList()) out.push_back(toJson(item, depth + 1));
            return out;
        }
        case Value::Kind::Record: {
            Json out = Json::object();
            for (const auto& [key, item] : value.asRecord()) out[key] = toJson(item, depth + 1);
            return out;
        }
        case Value::Kind::Callback:
            break;
    }
    throw ValueCbor::Error("a callback cannot be stored");
}

}  // namespace

Value::Bytes ValueCbor::encode(const Value& value) {
    Value::Bytes out;
    Json::to_cbor(toJson(value, 0), out);
    return out;
}

Value ValueCbor::decode(const Value::Bytes& bytes) {
    ValueSaxBuilder builder(kMaxDepth, true);
    bool ok = false;
    try {
        ok = Json::sax_parse(bytes.begin(), bytes.end(), &builder,
                             nlohmann::json::input_format_t::cbor, true);
    } catch (const nlohmann::json::exception& e) {
        throw Error(e.what());
    }
    if (!ok || !builder.done()) throw Error("not a stored value");
    return builder.take();
}

}  // namespace fp::runtime
