#include "gamekit/modules/ad/GameAdData.hpp"

#include <cmath>
#include <stdexcept>

#include "gamekit/modules/ad/CatalogueJson.hpp"
#include "gamekit/modules/ad/FormQuery.hpp"
#include "gamekit/modules/ad/WebFetcher.hpp"
#include "hostkit/ConfigData.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "platform/api/DeviceFacts.hpp"

namespace fp {

using runtime::Value;

namespace {

std::string pixels(double v) {
    if (!std::isfinite(v)) return "";
    return std::to_string(static_cast<long long>(std::llround(v)));
}

FormQuery::Fields queryFields() {
    const auto& device = platform::DeviceFacts::current();
    return {
        {"platformID", UtilsAPI::platformID().value_or("")},
        {"os", device.operatingSystem()},
        {"manufacturer", device.manufacturer()},
        {"appID", GameInfo::appPackageID.value_or("")},
        {"screenW", pixels(GameInfo::screenWidth)},
        {"screenH", pixels(GameInfo::screenHeight)},
        {"language", device.language()},
    };
}

}  // namespace

std::shared_ptr<GameAdData>& GameAdData::slot() {
    static std::shared_ptr<GameAdData> instance;
    return instance;
}

bool& GameAdData::constructed() {
    static bool made = false;
    return made;
}

GameAdData& GameAdData::instance() {
    auto& s = slot();
    if (!s) {
        s = std::make_shared<GameAdData>();
        auto& config = ConfigData::instance();
        if (config.isRemoteData()) {
            s->load();
        } else {
            config.addEventListener(ConfigData::COMPLETE, s, &GameAdData::onConfigComplete);
        }
    }
    return *s;
}

GameAdData::GameAdData() {
    if (constructed()) throw std::logic_error("Please Use Static Instance Property!");
    constructed() = true;
}

void GameAdData::resetForTests() {
    slot().reset();
    constructed() = false;
}

void GameAdData::onConfigComplete() {
    ConfigData::instance().removeEventListener(ConfigData::COMPLETE, this,
                                               &GameAdData::onConfigComplete);
    load();
}

void GameAdData::load() {
    const auto& address = ConfigData::instance().adDataURL;
    if (!address || address->empty()) return;
    std::weak_ptr<GameAdData> weak = std::static_pointer_cast<GameAdData>(shared_from_this());
    WebFetcher::instance().get(
        FormQuery::append(*address, queryFields()), FetchLimits::kCatalogueBytes,
        [weak](FetchResult& result) {
            auto self = weak.lock();
            if (!self) return;
            self->onLoaded(result.ok, std::string(result.body.begin(), result.body.end()));
        });
}

void GameAdData::onLoaded(bool ok, const std::string& text) {
    if (!ok) return;
    auto document = CatalogueJson::parse(text);
    if (!document) return;
    adData_ = std::move(*document);
    loaded_ = true;
    const Value& games = adData_["games"];
    if (games.isList()) {
        allGames_ = games.asList();
    } else {
        allGames_.reset();
    }
    runtime::Event complete(COMPLETE);
    dispatchEvent(complete);
}

Value GameAdData::getAGameData() {
    if (!allGames_ || allGames_->empty()) return {};
    if (queue_.empty()) queue_.assign(allGames_->begin(), allGames_->end());
    Value game = std::move(queue_.front());
    queue_.pop_front();
    return game;
}

}  // namespace fp
