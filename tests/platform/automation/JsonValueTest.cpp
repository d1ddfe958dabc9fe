#include "platform/automation/JsonValue.hpp"

#include <gtest/gtest.h>

#include <cmath>

using fp::platform::automation::fromJson;
using fp::platform::automation::toJson;
using fp::runtime::Value;

TEST(JsonValue, PayloadEncodingOfEveryKind) {
    Value::Record rec;
    rec.emplace("text", "hi");
    rec.emplace("whole", 20000);
    rec.emplace("half", 0.5);
    rec.emplace("flag", true);
    rec.emplace("nothing", Value());
    rec.emplace("bytes", Value(Value::Bytes{'a', 'b', 'c'}));
    rec.emplace("list", Value(Value::List{1, "two"}));
    rec.emplace("fn", Value(Value::Callback([](const Value::List&) { return Value(); })));
    rec.emplace("nan", std::nan(""));
    auto j = toJson(Value(rec));
    EXPECT_EQ(j["text"], "hi");
    EXPECT_TRUE(j["whole"].is_number_integer());
    EXPECT_EQ(j["whole"], 20000);
    EXPECT_EQ(j["half"], 0.5);
    EXPECT_EQ(j["flag"], true);
    EXPECT_TRUE(j["nothing"].is_null());
    EXPECT_EQ(
        j["bytes"],
        nlohmann::json::parse(
            R"({"bytes":3,"sha256":"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"})"));
    EXPECT_EQ(j["list"], nlohmann::json::parse(R"([1,"two"])"));
    EXPECT_EQ(j["fn"], "<callback>");
    EXPECT_TRUE(j["nan"].is_null());
}

TEST(JsonValue, RequestJsonBecomesValues) {
    auto v = fromJson(nlohmann::json::parse(R"({"a":[true,2.5,"x",null,{"b":{}}]})"));
    ASSERT_TRUE(v.isRecord());
    const auto& list = v["a"].asList();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_TRUE(list[0].asBoolean());
    EXPECT_EQ(list[1].asNumber(), 2.5);
    EXPECT_EQ(list[2].asText(), "x");
    EXPECT_TRUE(list[3].isNone());
    EXPECT_TRUE(list[4]["b"].isRecord());
}
