#include "host/PayloadJson.hpp"

#include <gtest/gtest.h>

using fp::host::PayloadJson;
using fp::runtime::Value;
using nlohmann::json;

TEST(PayloadJson, EncodesEveryKindAsTheLogShowsIt) {
    struct Case {
        Value value;
        json expected;
    } cases[] = {
        {Value{}, nullptr},
        {Value{true}, true},
        {Value{3000}, 3000},
        {Value{86400.5}, 86400.5},
        {Value{NAN}, nullptr},
        {Value{"Saved"}, "Saved"},
        {Value{Value::Bytes{'a', 'b', 'c'}},
         {{"bytes", 3},
          {"sha256", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}}},
        {Value{Value::Bytes{}},
         {{"bytes", 0},
          {"sha256", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"}}},
        {Value{Value::List{1, "x"}}, json::array({1, "x"})},
        {Value{Value::Callback{[](const Value::List&) { return Value{}; }}}, "<callback>"},
        {Value{}.set("id", 10001).set("extraData", Value{}.set("__id__", 10001)),
         {{"id", 10001}, {"extraData", {{"__id__", 10001}}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PayloadJson::encode(c.value), c.expected) << c.expected.dump();
    }
}

TEST(PayloadJson, DecodesDocumentsIntoRecordsAndCutsOffDeepNesting) {
    auto v = PayloadJson::decode(json::parse(R"({"mgLink":"http://m","n":2,"on":true,
        "list":[1,{"a":null}]})"));
    EXPECT_EQ(v["mgLink"].asText(), "http://m");
    EXPECT_EQ(v["n"].asNumber(), 2);
    EXPECT_TRUE(v["on"].asBoolean());
    EXPECT_EQ(v["list"].asList().size(), 2u);
    EXPECT_TRUE(v["list"].asList()[1].has("a"));

    std::string deep(10000, '[');
    deep += std::string(10000, ']');
    EXPECT_TRUE(PayloadJson::decode(json::parse(deep)).isList());
}
