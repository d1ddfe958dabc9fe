#pragma once
// One value of every storable kind, plain and nested, for round trips.

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Value.hpp"

inline std::vector<std::pair<std::string, fp::runtime::Value>> sampleValues() {
    using fp::runtime::Value;
    Value record;
    record.set("name", "Tiger").set("level", 3).set("done", true).set("none", Value{});
    record.set("inner", Value{Value::Record{{"list", Value{Value::List{1, "two", false}}}}});
    return {
        {"none", Value{}},
        {"false", Value{false}},
        {"true", Value{true}},
        {"zero", Value{0}},
        {"negative fraction", Value{-12.375}},
        {"large whole number", Value{9007199254740992.0}},
        {"tiny", Value{std::numeric_limits<double>::denorm_min()}},
        {"infinity", Value{std::numeric_limits<double>::infinity()}},
        {"empty text", Value{""}},
        {"text", Value{"【调试模式】 ok"}},
        {"empty bytes", Value{Value::Bytes{}}},
        {"bytes", Value{Value::Bytes{0, 1, 0xff, 0x80, 0}}},
        {"empty list", Value{Value::List{}}},
        {"list of texts", Value{Value::List{"b", "a", "c", "a"}}},
        {"empty record", Value{Value::Record{}}},
        {"nested record", record},
    };
}
