#pragma once
// The automation protocol: one JSON request a line in, exactly one JSON answer a line out.
// A bad line or a failing request answers {"ok":false,"error":...} and the game goes on;
// `quit` and the end of input end the run (after flushing).

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/EventLog.hpp"
#include "platform/automation/Target.hpp"

namespace fp::platform::automation {

class Server {
public:
    Server(Target& target, std::shared_ptr<EventLog> events)
        : target_(target), events_(std::move(events)) {}

    struct Reply {
        std::string line;  // the answer, without the line break
        bool quit = false;
    };
    // Handles one request line.
    Reply handle(std::string_view line);
    // Handles a line parsed already.
    Reply handle(const ParsedRequest& parsed);
    // Requests are small: a longer line is refused unread.
    static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
    static Reply refuseLongLine();

    // Answers every line of `in` on `out` until `quit` or the end of input, then flushes.
    void run(std::istream& in, std::ostream& out);

private:
    nlohmann::json answer(const Request& request, bool& quit);

    Target& target_;
    std::shared_ptr<EventLog> events_;
};

}  // namespace fp::platform::automation
