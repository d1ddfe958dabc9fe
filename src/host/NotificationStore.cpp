#include "host/NotificationStore.hpp"

#include <fstream>
#include <system_error>

#include "host/IntegerOf.hpp"
#include "host/PayloadJson.hpp"
#include "runtime/BoundedFile.hpp"
#include "runtime/BoundedJson.hpp"

namespace fp::host {

using nlohmann::json;

namespace {
// Far more than any list of reminders; a larger file is not ours.
constexpr std::size_t kMaxFileBytes = 1u << 20;

double numberOr(const json& object, const char* key, double fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

json fieldOf(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? json() : *it;
}
}  // namespace

NotificationStore::NotificationStore(std::filesystem::path dataDir, FileWriter writeFile)
    : writeFile_(std::move(writeFile)) {
    if (dataDir.empty()) return;
    file_ = dataDir / FILE_NAME;
    load();
}

// A shown notification with the same id stays: the game schedules its reminders anew at every
// start, just after one that came due while it was closed is shown, and opening that one
// must still give back its own data.
void NotificationStore::add(PendingNotification notification) {
    std::erase_if(pending_,
                  [id = notification.id](const PendingNotification& n) { return n.id == id; });
    pending_.push_back(std::move(notification));
    save();
}

void NotificationStore::cancel(int id) {
    std::erase_if(pending_, [id](const PendingNotification& n) { return n.id == id; });
    save();
}

void NotificationStore::cancelAll() {
    pending_.clear();
    save();
}

std::vector<PendingNotification> NotificationStore::takeDue(double nowUnix) {
    std::vector<PendingNotification> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->addedAtUnix + it->seconds <= nowUnix) {
            due.push_back(*it);
            // One shown a time per id: a newer one under the same id takes its place.
            std::erase_if(shown_,
                          [id = it->id](const PendingNotification& n) { return n.id == id; });
            shown_.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    if (!due.empty()) save();
    return due;
}

// What can be opened under an id is first of all the one shown under it.
const PendingNotification* NotificationStore::find(int id) const {
    for (const auto* list : {&shown_, &pending_})
        for (const auto& n : *list)
            if (n.id == id) return &n;
    return nullptr;
}

void NotificationStore::load() {
    const auto read = runtime::BoundedFile::read(file_, kMaxFileBytes);
    if (!read.bytes) return;
    const json doc = runtime::BoundedJson::parse(*read.bytes).value_or(json());
    if (!doc.is_object()) return;
    for (auto [key, list] : {std::pair{"pending", &pending_}, std::pair{"shown", &shown_}}) {
        json items = fieldOf(doc, key);
        if (!items.is_array()) continue;
        for (const auto& item : items) {
            if (!item.is_object()) continue;
            auto id = integerOf(numberOr(item, "id", NAN));
            if (!id) continue;
            PendingNotification n;
            n.id = *id;
            n.seconds = numberOr(item, "seconds", 0);
            n.addedAtUnix = numberOr(item, "addedAtUnix", 0);
            n.title = PayloadJson::decode(fieldOf(item, "title"));
            n.message = PayloadJson::decode(fieldOf(item, "message"));
            n.alertLabel = PayloadJson::decode(fieldOf(item, "alertLabel"));
            n.extraData = PayloadJson::decode(fieldOf(item, "extraData"));
            list->push_back(std::move(n));
        }
    }
}

void NotificationStore::save() const {
    if (file_.empty() || !writeFile_) return;
    auto encode = [](const std::vector<PendingNotification>& notifications) {
        json list = json::array();
        for (const auto& n : notifications) {
            list.push_back({{"id", n.id},
                            {"seconds", n.seconds},
                            {"addedAtUnix", n.addedAtUnix},
                            {"title", PayloadJson::encode(n.title)},
                            {"message", PayloadJson::encode(n.message)},
                            {"alertLabel", PayloadJson::encode(n.alertLabel)},
                            {"extraData", PayloadJson::encode(n.extraData)}});
        }
        return list;
    };
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    try {
        // The game's texts are not checked for UTF-8.
        std::string text = json{{"pending", encode(pending_)}, {"shown", encode(shown_)}}.dump(
                               2, ' ', false, json::error_handler_t::replace) +
                           '\n';
        writeFile_(file_, {text.begin(), text.end()}, 0600);
    } catch (const std::exception&) {
        // The pending list stays in memory; the next change tries again.
    }
}

}  // namespace fp::host
