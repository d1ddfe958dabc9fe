#pragma once
// The seam between the platform and the game: the game registers the routine that starts
// its entry object under the name "Main"; the platform calls it once, after the stage
// exists and every platform service is installed. When nothing is registered, or the
// entry put nothing on the stage (assets that are not the game's), the platform shows the
// assets' first symbol instead (a preview for artists and tests).
//
//   // in the game's entry unit, called once by the program's main before the platform runs:
//   fp::platform::GameEntry::add(
//       "Main", [](const fp::platform::EntryArguments& a) { Main::start(a.stage, a.debug); });

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace fp::runtime {
class Stage;
}

namespace fp::platform {

struct EntryArguments {
    std::shared_ptr<runtime::Stage> stage;
    bool debug = false;  // the entry's debug argument (--debug)
};

class GameEntry {
public:
    using Start = std::function<void(const EntryArguments&)>;

    // Registers `start` under `name`, replacing an earlier one. Returns true.
    static bool add(const std::string& name, Start start) {
        routines()[name] = std::move(start);
        return true;
    }
    // The routine registered under `name`, or null.
    static const Start* find(const std::string& name) {
        auto it = routines().find(name);
        return it == routines().end() ? nullptr : &it->second;
    }
    static void remove(const std::string& name) { routines().erase(name); }

private:
    static std::map<std::string, Start>& routines() {
        static std::map<std::string, Start> table;
        return table;
    }
};

}  // namespace fp::platform
