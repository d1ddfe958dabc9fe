#include "platform/automation/Server.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

using namespace fp::platform::automation;
using Json = nlohmann::json;

namespace {

// A game of fixed frame length that remembers what it was asked.
class FakeTarget : public Target {
public:
    void tick() override {
        ++ticks_;
        ms_ += 1000.0 / 30;
    }
    long long ticks() const override { return ticks_; }
    double nowMs() const override { return ms_; }
    void pointer(PointerAction a, double x, double y) override {
        static const char* names[] = {"down", "move", "up"};
        calls.push_back(std::string(names[static_cast<int>(a)]) + " " + std::to_string(int(x)) +
                        "," + std::to_string(int(y)));
    }
    std::string screen() const override { return "SplashScreen"; }
    Json tree() const override { return {{"name", ""}, {"children", Json::array()}}; }
    Json find(const std::string& name) const override {
        return Json::array({{{"name", name}, {"path", "a/" + name}}});
    }
    std::pair<int, int> screenshot(const std::string& path) override {
        if (path == "/bad") throw std::runtime_error("cannot write /bad");
        return {1024, 768};
    }
    void remoteConfig(const fp::runtime::Value& r) override {
        calls.push_back("config " + r["mgLink"].asText());
    }
    void activate(const fp::runtime::Value& n) override {
        calls.push_back("activate " + std::string(n.isNone() ? "none" : n["__id__"].asText()));
    }
    std::string modal() const override { return ""; }
    void hostMessage(const fp::runtime::Value& m) override {
        calls.push_back("message " + m.asText());
    }
    // "Echo.call" answers its arguments as a list and keeps the report for later.
    fp::runtime::Value kitCall(const std::string& function, const fp::runtime::Value::List& args,
                               const fp::platform::KitCalls::Report& r) override {
        if (function != "Echo.call") throw std::runtime_error("no kit function " + function);
        report = r;
        return fp::runtime::Value{args};
    }
    void flush() override { calls.push_back("flush"); }

    fp::platform::KitCalls::Report report;

    std::vector<std::string> calls;

private:
    long long ticks_ = 0;
    double ms_ = 0;
};

class ServerTest : public ::testing::Test {
protected:
    Json ask(const std::string& line) { return Json::parse(server_.handle(line).line); }

    FakeTarget target_;
    std::shared_ptr<EventLog> events_ =
        std::make_shared<EventLog>([this] { return target_.nowMs(); });
    Server server_{target_, events_};
};

}  // namespace

TEST_F(ServerTest, TickAndWaitReportTicksAndVirtualTime) {
    EXPECT_EQ(ask(R"({"op":"tick"})"),
              Json::parse(R"({"ok":true,"tick":1,"ms":33.333333333333336})"));
    auto three = ask(R"({"op":"tick","frames":3})");
    EXPECT_EQ(three["tick"], 4);
    auto zero = ask(R"({"op":"tick","frames":0})");
    EXPECT_EQ(zero["tick"], 4);
    // 100 ms from 133.3 ms: ticks until at least 233.3 ms have passed.
    auto wait = ask(R"({"op":"wait","ms":100})");
    EXPECT_EQ(wait["tick"], 7);
    EXPECT_GE(wait["ms"].get<double>(), 233.3);
    EXPECT_EQ(ask(R"({"op":"wait","ms":0})")["tick"], 7);
}

TEST_F(ServerTest, PointerAndClickGoThroughTheInputPathWithoutTicking) {
    EXPECT_EQ(ask(R"({"op":"pointer","action":"move","x":5,"y":6})"),
              Json::parse(R"({"ok":true})"));
    ask(R"({"op":"click","x":10,"y":20})");
    EXPECT_EQ(target_.calls, (std::vector<std::string>{"move 5,6", "down 10,20", "up 10,20"}));
    EXPECT_EQ(target_.ticks(), 0);
}

TEST_F(ServerTest, QueriesAnswerTheirFields) {
    auto tree = ask(R"({"op":"tree"})");
    EXPECT_EQ(tree["screen"], "SplashScreen");
    EXPECT_TRUE(tree["tree"]["children"].is_array());
    EXPECT_EQ(ask(R"({"op":"find","name":"x_btn"})")["nodes"][0]["path"], "a/x_btn");
    auto shot = ask(R"({"op":"screenshot","path":"/tmp/x.png"})");
    EXPECT_EQ(shot["width"], 1024);
    EXPECT_EQ(shot["height"], 768);
    ask(R"({"op":"remote-config","record":{"mgLink":"http://m"}})");
    ask(R"({"op":"activate","notification":{"__id__":"r2"}})");
    ask(R"({"op":"activate","notification":null})");
    EXPECT_EQ(ask(R"({"op":"host-message","message":"volume-up"})")["ok"], true);
    EXPECT_TRUE(tree["modal"].is_null());
    EXPECT_EQ(target_.calls, (std::vector<std::string>{"config http://m", "activate r2",
                                                       "activate none", "message volume-up"}));
}

TEST_F(ServerTest, EventsAreHandedOutOnce) {
    events_->record("sound", {{"asset", "ClickSound1_C"}});
    auto first = ask(R"({"op":"events"})");
    ASSERT_EQ(first["events"].size(), 1u);
    EXPECT_EQ(first["events"][0]["kind"], "sound");
    EXPECT_TRUE(ask(R"({"op":"events"})")["events"].empty());
}

TEST_F(ServerTest, AKitCallAnswersItsResultAndItsCallbackIsRecordedWhenCalled) {
    auto answer = ask(R"({"op":"kit-call","function":"Echo.call","args":["a",2]})");
    EXPECT_EQ(answer, Json::parse(R"({"ok":true,"result":["a",2]})"));
    EXPECT_TRUE(ask(R"({"op":"events"})")["events"].empty()) << "nothing called back yet";
    ask(R"({"op":"tick"})");
    target_.report({fp::runtime::Value{true}});
    auto events = ask(R"({"op":"events"})")["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["kind"], "kit-callback");
    EXPECT_EQ(events[0]["function"], "Echo.call");
    EXPECT_EQ(events[0]["args"], Json::array({true}));
    EXPECT_EQ(events[0]["ms"], target_.nowMs());

    auto unknown = ask(R"({"op":"kit-call","function":"Main.start"})");
    EXPECT_EQ(unknown["ok"], false);
    EXPECT_EQ(unknown["error"], "no kit function Main.start");
}

TEST_F(ServerTest, FailuresAnswerOkFalseAndTheRunGoesOn) {
    auto bad = ask("not json");
    EXPECT_EQ(bad["ok"], false);
    EXPECT_TRUE(bad["error"].is_string());
    auto failing = ask(R"({"op":"screenshot","path":"/bad"})");
    EXPECT_EQ(failing["ok"], false);
    EXPECT_EQ(failing["error"], "cannot write /bad");
    EXPECT_EQ(ask(R"({"op":"tick"})")["ok"], true);
}

TEST_F(ServerTest, RunRefusesALineOverTheCapAndGoesOn) {
    std::istringstream in(std::string(Server::kMaxLineBytes + 1, ' ') + "\n{\"op\":\"tick\"}\n");
    std::ostringstream out;
    server_.run(in, out);
    std::istringstream lines(out.str());
    std::vector<Json> answers;
    for (std::string l; std::getline(lines, l);) answers.push_back(Json::parse(l));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["ok"], false);
    EXPECT_EQ(answers[0]["error"], "request line longer than 1048576 bytes");
    EXPECT_EQ(answers[1]["tick"], 1);
}

TEST_F(ServerTest, RunAnswersEachLineAndStopsAtQuitOrEndOfInput) {
    std::istringstream in("{\"op\":\"tick\"}\n\n{\"op\":\"quit\"}\n{\"op\":\"tick\"}\n");
    std::ostringstream out;
    server_.run(in, out);
    std::istringstream lines(out.str());
    std::vector<Json> answers;
    for (std::string l; std::getline(lines, l);) answers.push_back(Json::parse(l));
    ASSERT_EQ(answers.size(), 3u) << out.str();
    EXPECT_EQ(answers[1]["ok"], false);  // the empty line
    EXPECT_EQ(answers[2], Json::parse(R"({"ok":true})"));
    EXPECT_EQ(target_.calls, std::vector<std::string>{"flush"});
    EXPECT_EQ(target_.ticks(), 1) << "nothing after quit runs";

    std::istringstream rest("{\"op\":\"tick\"}");  // no final line break, then end of input
    std::ostringstream out2;
    server_.run(rest, out2);
    EXPECT_EQ(Json::parse(out2.str())["tick"], 2);
    EXPECT_EQ(target_.calls.size(), 2u) << "end of input flushes too";
}
