#include "platform/automation/Server.hpp"

#include <istream>
#include <ostream>

#include "host/PayloadJson.hpp"


namespace fp::platform::automation {
namespace {

using Json = nlohmann::json;

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

Json Server::answer(const Request& request, bool& quit) {
    Json out = {{"ok", true}};
    auto clock = [&] {
        out["tick"] = target_.ticks();
        out["ms"] = target_.nowMs();
    };
    std::visit(Overloaded{
                   [&](const TickRequest& r) {
                       for (long long i = 0; i < r.frames; ++i) target_.tick();
                       clock();
                   },
                   [&](const WaitRequest& r) {
                       // A hair of slack, so frame lengths that add up inexactly in binary
                       // (1000/30 ms) do not cost an extra tick.
                       const double until = target_.nowMs() + r.ms - 1e-6;
                       while (target_.nowMs() < until) target_.tick();
                       clock();
                   },
                   [&](const PointerRequest& r) { target_.pointer(r.action, r.x, r.y); },
                   [&](const ClickRequest& r) {
                       target_.pointer(PointerAction::Down, r.x, r.y);
                       target_.pointer(PointerAction::Up, r.x, r.y);
                   },
                   [&](const KeyRequest& r) { target_.key(r.key); },
                   [&](const TreeRequest&) {
                       out["screen"] = target_.screen();
                       out["pointerArrow"] = target_.pointerArrowShown();
                       out["tree"] = target_.tree();
                       auto modal = target_.modal();
                       out["modal"] = modal.empty() ? nlohmann::json() : nlohmann::json(modal);
                   },
                   [&](const FindRequest& r) { out["nodes"] = target_.find(r.name); },
                   [&](const EventsRequest&) { out["events"] = events_->take(); },
                   [&](const ScreenshotRequest& r) {
                       auto [w, h] = target_.screenshot(r.path);
                       out["width"] = w;
                       out["height"] = h;
                   },
                   [&](const RemoteConfigRequest& r) { target_.remoteConfig(r.record); },
                   [&](const ActivateRequest& r) { target_.activate(r.notification); },
                   [&](const HostMessageRequest& r) { target_.hostMessage(r.message); },
                   [&](const KitCallRequest& r) {
                       auto events = events_;
                       auto report = [events, function = r.function](const runtime::Value::List& args) {
                           events->record("kit-callback",
                                          {{"function", function},
                                           {"args", host::PayloadJson::encode(runtime::Value{args})}});
                       };
                       out["result"] = host::PayloadJson::encode(target_.kitCall(r.function, r.args, report));
                   },
                   [&](const QuitRequest&) {
                       target_.flush();
                       quit = true;
                   },
               },
               request);
    return out;
}

Server::Reply Server::handle(std::string_view line) {
    return handle(parseRequest(line));
}

Server::Reply Server::handle(const ParsedRequest& parsed) {
    if (!parsed.request) return {dump({{"ok", false}, {"error", parsed.error}}), false};
    bool quit = false;
    try {
        return {dump(answer(*parsed.request, quit)), quit};
    } catch (const std::exception& e) {
        return {dump({{"ok", false}, {"error", e.what()}}), quit};
    }
}

Server::Reply Server::refuseLongLine() {
    return {dump({{"ok", false},
                  {"error", "request line longer than " + std::to_string(kMaxLineBytes) + " bytes"}}),
            false};
}

namespace {

enum class LineRead { Line, TooLong, Ended };

// Reads up to the next newline, keeping at most `cap` bytes of it.
LineRead readLine(std::istream& in, std::string& line, std::size_t cap) {
    line.clear();
    bool tooLong = false, any = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return tooLong ? LineRead::TooLong : LineRead::Line;
        if (line.size() < cap)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    if (!any) return LineRead::Ended;
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

}  // namespace

void Server::run(std::istream& in, std::ostream& out) {
    std::string line;
    for (LineRead read; (read = readLine(in, line, kMaxLineBytes)) != LineRead::Ended;) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto reply = read == LineRead::TooLong ? refuseLongLine() : handle(line);
        out << reply.line << '\n' << std::flush;
        if (reply.quit) return;
    }
    target_.flush();
}

}  // namespace fp::platform::automation
