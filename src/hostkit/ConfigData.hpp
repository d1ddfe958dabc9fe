#pragma once
// The cross-promotion settings the host can change at run time: the mini-game link and logo,
// the catalogue address, and the shortcut's name, link, logo and icon. Starts with built-in
// values (the shortcut link from the "gamesPortalLink" setting), registers its record handler
// with the host when made, applies every record it receives and then dispatches "complete".
// One instance for the run, reached through instance(). UI thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/EventDispatcher.hpp"
#include "runtime/Value.hpp"

namespace fp {

class ConfigData : public runtime::EventDispatcher {
public:
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view DEFAULT_SHORTCUT_NAME = "Free Games";
    static constexpr std::string_view SHORTCUT_LINK_SETTING = "gamesPortalLink";

    // Made on first use; its creation registers the record handler (queued until the host
    // is found).
    static ConfigData& instance();

    // Throws std::logic_error("Please use static instance property") when an instance
    // exists already.
    ConfigData();

    std::optional<std::string> miniGameLink;
    std::optional<std::string> miniGameLogo;
    std::optional<std::string> adDataURL;
    std::optional<std::string> shortcutLogo;
    std::optional<std::string> shortcutLink;
    std::optional<std::string> shortcutName{std::string(DEFAULT_SHORTCUT_NAME)};
    std::optional<runtime::Value::Bytes> shortcutIcon;

    // False until the first record has arrived.
    bool isRemoteData() const { return isRemoteData_; }

    // Applies one record from the host and announces it; what the host's handler runs.
    void onRemoteConfig(const runtime::Value& record);

    // Forgets the instance, so the next instance() starts from the defaults. Tests only.
    static void resetForTests();

private:
    void apply(const runtime::Value& record);
    static std::shared_ptr<ConfigData>& slot();
    static bool& constructed();

    bool isRemoteData_ = false;
};

}  // namespace fp
