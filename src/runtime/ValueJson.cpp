#include "runtime/ValueJson.hpp"

namespace fp::runtime {

namespace {

using nlohmann::json;

Value fromJsonAt(const json& j, int depth) {
    if (depth > ValueJson::kMaxDepth) return Value{};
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
            for (const auto& item : j) list.push_back(fromJsonAt(item, depth + 1));
            return Value{std::move(list)};
        }
        case json::value_t::object: {
            Value::Record record;
            for (const auto& [key, item] : j.items()) record[key] = fromJsonAt(item, depth + 1);
            return Value{std::move(record)};
        }
        default:
            return Value{};
    }
}

}  // namespace

Value ValueJson::fromJson(const json& j) {
    return fromJsonAt(j, 0);
}

}  // namespace fp::runtime
