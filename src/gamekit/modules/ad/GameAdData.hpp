#pragma once
// The promotion catalogue: fetched once per run from the configuration's adDataURL (as soon
// as the remote configuration has arrived), held as a dynamic value, and dealt out game by
// game, in document order and cycling, to every slot that asks. Dispatches "complete" when a
// document has been loaded. One instance, reached through instance(). UI thread only.

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/EventDispatcher.hpp"
#include "runtime/Value.hpp"

namespace fp {

class GameAdData : public runtime::EventDispatcher {
public:
    static constexpr std::string_view COMPLETE = "complete";

    // Made on first use: loads at once when the configuration is remote, else at its first
    // announcement.
    static GameAdData& instance();

    // Throws std::logic_error("Please Use Static Instance Property!") when an instance exists.
    GameAdData();

    // The parsed document; none until one has been loaded.
    const runtime::Value& adData() const { return adData_; }
    bool hasAdData() const { return loaded_; }

    // The next game record, or none when the catalogue has no games.
    runtime::Value getAGameData();

    // Forgets the instance; the next instance() starts afresh. Tests only.
    static void resetForTests();

private:
    void onConfigComplete();
    void load();
    void onLoaded(bool ok, const std::string& text);

    static std::shared_ptr<GameAdData>& slot();
    static bool& constructed();

    runtime::Value adData_;
    bool loaded_ = false;
    std::optional<runtime::Value::List> allGames_;
    std::deque<runtime::Value> queue_;
};

}  // namespace fp
