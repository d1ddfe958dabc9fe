// Automation request lines as a test driver (or anyone at the game's standard input) sends
// them. No line may crash or throw; every line gets exactly one answer line.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/automation/Server.hpp"

namespace {

using namespace fp::platform::automation;

// A game that does nothing, so the fuzzer spends its time in the protocol.
class IdleTarget final : public Target {
public:
    void tick() override { ++ticks_; }
    long long ticks() const override { return ticks_; }
    double nowMs() const override { return ticks_ * 1000.0 / 30; }
    void pointer(PointerAction, double, double) override {}
    std::string screen() const override { return ""; }
    nlohmann::json tree() const override { return nlohmann::json::object(); }
    std::string modal() const override { return ""; }
    nlohmann::json find(const std::string&) const override { return nlohmann::json::array(); }
    std::pair<int, int> screenshot(const std::string&) override { return {1, 1}; }
    void remoteConfig(const fp::runtime::Value&) override {}
    void activate(const fp::runtime::Value&) override {}
    void hostMessage(const fp::runtime::Value&) override {}
    fp::runtime::Value kitCall(const std::string&, const fp::runtime::Value::List&,
                               const fp::platform::KitCalls::Report&) override {
        throw std::runtime_error("no kit function is registered");  // the refusal path
    }
    void flush() override {}

private:
    long long ticks_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    auto parsed = parseRequest(line);
    if (!parsed.request && parsed.error.empty()) std::abort();  // a refusal says why
    // Long tick runs are valid requests; keep the fuzzer's iterations short.
    if (parsed.request && std::holds_alternative<TickRequest>(*parsed.request) &&
        std::get<TickRequest>(*parsed.request).frames > 1000)
        return 0;
    if (parsed.request && std::holds_alternative<WaitRequest>(*parsed.request)) return 0;
    IdleTarget target;
    Server server(target, std::make_shared<EventLog>([] { return 0.0; }));
    auto reply = server.handle(line);
    if (reply.line.empty() || reply.line.find('\n') != std::string::npos) std::abort();
    return 0;
}
