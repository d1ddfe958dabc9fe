#pragma once
// A host function for tests: records every call and answers from a table by command.

#include <map>
#include <string>
#include <vector>

#include "hostkit/api/ApiCore.hpp"
#include "runtime/GlobalSlots.hpp"
#include "runtime/Value.hpp"

namespace fp::test {

struct HostCall {
    std::string command;
    runtime::Value payload;  // none when the call carried no payload
    size_t argumentCount;
};

class FakeHost {
public:
    std::vector<HostCall> calls;
    std::map<std::string, runtime::Value> answers;
    std::function<void(const std::string&)> onCall;  // runs inside the host function

    runtime::Value function() {
        return runtime::Value{runtime::Value::Callback{[this](const runtime::Value::List& args) {
            std::string command = args.empty() ? "" : args[0].asText();
            calls.push_back({command, args.size() > 1 ? args[1] : runtime::Value{}, args.size()});
            if (onCall) onCall(command);
            auto it = answers.find(command);
            return it == answers.end() ? runtime::Value{} : it->second;
        }}};
    }

    void install() { runtime::GlobalSlots::set(ApiCore::SLOT_NAME, function()); }

    std::vector<std::string> commands() const {
        std::vector<std::string> names;
        for (const auto& c : calls) names.push_back(c.command);
        return names;
    }
};

}  // namespace fp::test
