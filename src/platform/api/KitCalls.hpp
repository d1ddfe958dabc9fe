#pragma once
// The kit functions a maker may call by name from outside the game (the automation request
// `kit-call`): the bridge functions that nothing in the game calls, so that the host's
// answers and callbacks to them can be tried through the real binary. The kit registers
// them once, before the platform runs; the platform calls only names registered here.
//
//   // in the kit, called once by the program's main:
//   fp::platform::KitCalls::add("AppWallAPI.showLogo", [](const auto&, const auto&) {
//       AppWallAPI::showLogo();
//       return fp::runtime::Value{};
//   });

#include <functional>
#include <map>
#include <string>

#include "runtime/Value.hpp"

namespace fp::platform {

class KitCalls {
public:
    // Tells the caller what a callback handed over by a call (an alert's handler, a video
    // ad's complete handler) was called with. Called on the UI thread, maybe much later.
    using Report = std::function<void(const runtime::Value::List& args)>;
    // Runs the function with `args` and returns its result (none for nothing). Throws
    // std::invalid_argument when `args` do not fit the function.
    using Call =
        std::function<runtime::Value(const runtime::Value::List& args, const Report& report)>;

    // Registers `call` under `name`, replacing an earlier one.
    static void add(const std::string& name, Call call) { calls()[name] = std::move(call); }
    // The call registered under `name`, or null.
    static const Call* find(const std::string& name) {
        auto it = calls().find(name);
        return it == calls().end() ? nullptr : &it->second;
    }
    static void remove(const std::string& name) { calls().erase(name); }

private:
    static std::map<std::string, Call>& calls() {
        static std::map<std::string, Call> table;
        return table;
    }
};

}  // namespace fp::platform
