#include "gamekit/modules/ad/MiniGame.hpp"

#include "gamekit/gate/ParentalGate.hpp"
#include "hostkit/ConfigData.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "platform/api/Browser.hpp"
#include "runtime/MouseEvent.hpp"

namespace fp {

using runtime::Value;

void MiniGame::start() {
    UtilsAPI::track("umg_init", Value{}, true);
    removeChildren();
    auto& config = ConfigData::instance();
    if (config.isRemoteData()) {
        build();
    } else {
        config.addEventListener(ConfigData::COMPLETE, this, &MiniGame::onConfigComplete);
    }
}

void MiniGame::onConfigComplete() {
    ConfigData::instance().removeEventListener(ConfigData::COMPLETE, this,
                                               &MiniGame::onConfigComplete);
    build();
}

void MiniGame::build() {
    const auto& config = ConfigData::instance();
    if (!config.miniGameLink || config.miniGameLink->empty()) return;
    setVisible(true);
    showEmbedded(PICTURE);
    addEventListener(runtime::MouseEvent::CLICK, this, &MiniGame::onClick);
    if (config.miniGameLogo) useRemoteAssets(*config.miniGameLogo);
}

void MiniGame::onClick() {
    const auto link = ConfigData::instance().miniGameLink;
    if (!link || link->empty()) return;
    ParentalGate::guard([link = *link] {
        UtilsAPI::track("umg_click", Value{Value::Record{{"url", link}}}, true);
        platform::Browser::current().open(link, "_blank");
    });
}

}  // namespace fp
