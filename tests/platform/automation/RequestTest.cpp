#include "platform/automation/Request.hpp"

#include <gtest/gtest.h>

using namespace fp::platform::automation;

TEST(AutomationRequest, ReadsEveryOp) {
    auto tick = parseRequest(R"({"op":"tick","frames":5})");
    ASSERT_TRUE(tick.request) << tick.error;
    EXPECT_EQ(std::get<TickRequest>(*tick.request).frames, 5);
    EXPECT_EQ(std::get<TickRequest>(*parseRequest(R"({"op":"tick"})").request).frames, 1);
    EXPECT_EQ(std::get<WaitRequest>(*parseRequest(R"({"op":"wait","ms":250.5})").request).ms,
              250.5);

    auto ptr = std::get<PointerRequest>(
        *parseRequest(R"({"op":"pointer","action":"up","x":1.5,"y":-2})").request);
    EXPECT_EQ(ptr.action, PointerAction::Up);
    EXPECT_EQ(ptr.x, 1.5);
    EXPECT_EQ(ptr.y, -2);
    auto click = std::get<ClickRequest>(*parseRequest(R"({"op":"click","x":10,"y":20})").request);
    EXPECT_EQ(click.x, 10);
    EXPECT_EQ(click.y, 20);

    EXPECT_EQ(std::get<FindRequest>(*parseRequest(R"({"op":"find","name":"a_btn"})").request).name,
              "a_btn");
    EXPECT_EQ(std::get<ScreenshotRequest>(
                  *parseRequest(R"({"op":"screenshot","path":"/tmp/a.png"})").request)
                  .path,
              "/tmp/a.png");
    for (const char* op : {"tree", "events", "quit"}) {
        auto r = parseRequest(std::string(R"({"op":")") + op + "\"}");
        EXPECT_TRUE(r.request) << op << ": " << r.error;
    }

    auto rc = std::get<RemoteConfigRequest>(
        *parseRequest(R"({"op":"remote-config","record":{"mgLink":"http://x","n":[1,{"a":null}]}})")
             .request);
    EXPECT_EQ(rc.record["mgLink"].asText(), "http://x");
    EXPECT_EQ(rc.record["n"].asList().at(0).asNumber(), 1);
    EXPECT_TRUE(rc.record["n"].asList().at(1)["a"].isNone());

    auto act = std::get<ActivateRequest>(
        *parseRequest(R"({"op":"activate","notification":{"__id__":"r1"}})").request);
    EXPECT_EQ(act.notification["__id__"].asText(), "r1");
    for (const char* line : {R"({"op":"activate","notification":null})", R"({"op":"activate"})"}) {
        auto plain = parseRequest(line);
        ASSERT_TRUE(plain.request) << plain.error;
        EXPECT_TRUE(std::get<ActivateRequest>(*plain.request).notification.isNone());
    }

    auto call = std::get<KitCallRequest>(
        *parseRequest(R"({"op":"kit-call","function":"UtilsAPI.alert","args":["Hi",null,{"a":1}]})")
             .request);
    EXPECT_EQ(call.function, "UtilsAPI.alert");
    ASSERT_EQ(call.args.size(), 3u);
    EXPECT_EQ(call.args[0].asText(), "Hi");
    EXPECT_TRUE(call.args[1].isNone());
    EXPECT_EQ(call.args[2]["a"].asNumber(), 1);
    EXPECT_TRUE(std::get<KitCallRequest>(
                    *parseRequest(R"({"op":"kit-call","function":"AdAPI.videoAdIsSet"})").request)
                    .args.empty());
}

TEST(AutomationRequest, RefusesBadLinesSayingWhy) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"", "not valid JSON"},
        {"tick", "not valid JSON"},
        {R"({"op":"tick")", "not valid JSON"},
        {"[1,2]", "must be a JSON object"},
        {R"({"frames":1})", "missing \"op\""},
        {R"({"op":7})", "missing \"op\""},
        {R"({"op":"dance"})", "unknown op \"dance\""},
        {R"({"op":"tick","frames":-1})", "\"frames\" must be a whole number"},
        {R"({"op":"tick","frames":1.5})", "\"frames\" must be a whole number"},
        {R"({"op":"tick","frames":"3"})", "\"frames\" must be a finite number"},
        {R"({"op":"tick","frames":1e300})", "\"frames\" must be a whole number"},
        {R"({"op":"wait"})", "missing \"ms\""},
        {R"({"op":"wait","ms":-5})", "\"ms\" must be from 0"},
        {R"({"op":"pointer","x":1,"y":2})", "missing \"action\""},
        {R"({"op":"pointer","action":"press","x":1,"y":2})", "\"action\" must be"},
        {R"({"op":"pointer","action":"down","x":1})", "missing \"y\""},
        {R"({"op":"click","x":null,"y":2})", "\"x\" must be a finite number"},
        {R"({"op":"find"})", "missing \"name\""},
        {R"({"op":"find","name":""})", "\"name\" must be a non-empty text"},
        {R"({"op":"screenshot","path":3})", "\"path\" must be a non-empty text"},
        {R"({"op":"remote-config","record":[1]})", "\"record\" must be a JSON object"},
        {R"({"op":"remote-config"})", "\"record\" must be a JSON object"},
        {R"({"op":"activate","notification":"x"})", "\"notification\" must be"},
        {R"({"op":"kit-call"})", "missing \"function\""},
        {R"({"op":"kit-call","function":"AdAPI.showVideoAd","args":{"a":1}})",
         "\"args\" must be a JSON array"},
        {"{\"op\":\"find\",\"name\":\"\xff\xfe\"}", "not valid JSON"},
    };
    for (const auto& c : cases) {
        auto r = parseRequest(c.line);
        EXPECT_FALSE(r.request) << c.line;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.line << " -> " << r.error;
    }
}
