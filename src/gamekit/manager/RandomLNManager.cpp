#include "gamekit/manager/RandomLNManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "gamekit/data/IO.hpp"
#include "hostkit/api/API.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "platform/api/AppLifecycle.hpp"
#include "runtime/Scheduler.hpp"

namespace fp {

using runtime::Value;

namespace {

// The id field's value as a script would print it; empty for what cannot be an id.
std::string idText(const Value& v) {
    if (v.isText()) return v.asText();
    if (v.isBoolean()) return v.asBoolean() ? "true" : "false";
    if (v.isNumber() && std::isfinite(v.asNumber())) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.15g", v.asNumber());
        return buffer;
    }
    return "";
}

}  // namespace

std::shared_ptr<RandomLNManager>& RandomLNManager::slot() {
    static std::shared_ptr<RandomLNManager> manager;
    return manager;
}

std::function<double()>& RandomLNManager::randomSource() {
    static std::function<double()> source;
    return source;
}

RandomLNManager& RandomLNManager::instance() {
    auto& manager = slot();
    if (!manager) {
        manager = std::make_shared<RandomLNManager>(Token{});
        std::weak_ptr<RandomLNManager> weak = manager;
        platform::AppLifecycle::current().addActivationListener([weak] {
            if (auto self = weak.lock()) self->onActivate();
        });
    }
    return *manager;
}

RandomLNManager::RandomLNManager(Token) {
    const Value stored = IO::readData(CLICKED_IDS_KEY);
    for (const auto& id : stored.asList())
        if (id.isText()) clickedIds_.push_back(id.asText());
}

void RandomLNManager::addNotification(const std::string& id, const std::string& title,
                                      const std::string& message, Value& data) {
    if (std::find(clickedIds_.begin(), clickedIds_.end(), id) != clickedIds_.end()) return;
    Value fresh{Value::Record{}};
    Value& record = data.isRecord() ? data : fresh;
    record.set(ID_FIELD, id);
    pool_.push_back({id, title, message, record});
}

void RandomLNManager::addNotification(const std::string& id, const std::string& title,
                                      const std::string& message) {
    Value none;
    addNotification(id, title, message, none);
}

void RandomLNManager::startWork() {
    if (started_) return;
    started_ = true;
    if (API::isReady()) return schedule();
    std::weak_ptr<RandomLNManager> weak = weak_from_this();
    API::registerAPIReadyCallback(std::make_shared<const std::function<void()>>([weak] {
        if (auto self = weak.lock()) self->schedule();
    }));
}

void RandomLNManager::onActivate() {
    std::weak_ptr<RandomLNManager> weak = weak_from_this();
    runtime::Scheduler::instance().after(CHECK_DELAY_MS, [weak] {
        if (auto self = weak.lock()) self->checkClickedNotification();
    });
}

void RandomLNManager::checkClickedNotification() {
    Value data = UtilsAPI::getLocalNotificationData();
    if (!data.isRecord() || !data.has(ID_FIELD)) return;
    std::string id = idText(data[ID_FIELD]);
    if (id.empty()) return;
    if (std::find(clickedIds_.begin(), clickedIds_.end(), id) != clickedIds_.end()) return;
    clickedIds_.push_back(id);
    Value::List stored(clickedIds_.begin(), clickedIds_.end());
    IO::writeData(CLICKED_IDS_KEY, Value{stored});
    auto entry = std::find_if(pool_.begin(), pool_.end(),
                              [&](const ReminderEntry& e) { return e.id == id; });
    if (entry != pool_.end()) pool_.erase(entry);
}

void RandomLNManager::schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    checkClickedNotification();
    for (int day : DAYS) UtilsAPI::cancelLocalNotification(NOTIFICATION_BASE_ID + day);
    const double secondsPerDay = GameInfo::debug() ? DEBUG_SECONDS_PER_DAY : SECONDS_PER_DAY;
    for (int day : DAYS) {
        if (pool_.empty()) continue;
        double r = randomSource() ? randomSource()() : [] {
            static std::mt19937 engine{std::random_device{}()};
            return std::uniform_real_distribution<double>(0, 1)(engine);
        }();
        auto index = static_cast<std::size_t>(std::floor(r * static_cast<double>(pool_.size())));
        index = std::min(index, pool_.size() - 1);
        const ReminderEntry& entry = pool_[index];
        UtilsAPI::setLocalNotification(NOTIFICATION_BASE_ID + day, day * secondsPerDay, entry.title,
                                       entry.message, Value{}, entry.data);
        pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void RandomLNManager::setRandomSource(std::function<double()> source) {
    randomSource() = std::move(source);
}

void RandomLNManager::resetForTests() {
    slot().reset();
    randomSource() = nullptr;
}

}  // namespace fp
