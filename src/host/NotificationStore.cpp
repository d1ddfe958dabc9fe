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

void NotificationStore::add(PendingNotification notification) {
    cancel(notification.id);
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

void NotificationStore::load() {
    const auto read = runtime::BoundedFile::read(file_, kMaxFileBytes);
    if (!read.bytes) return;
    const json doc = runtime::BoundedJson::parse(*read.bytes).value_or(json());
    if (!doc.is_object() || !fieldOf(doc, "pending").is_array()) return;
    for (const auto& item : doc["pending"]) {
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
        pending_.push_back(std::move(n));
    }
}

void NotificationStore::save() const {
    if (file_.empty() || !writeFile_) return;
    json list = json::array();
    for (const auto& n : pending_) {
        list.push_back({{"id", n.id},
                        {"seconds", n.seconds},
                        {"addedAtUnix", n.addedAtUnix},
                        {"title", PayloadJson::encode(n.title)},
                        {"message", PayloadJson::encode(n.message)},
                        {"alertLabel", PayloadJson::encode(n.alertLabel)},
                        {"extraData", PayloadJson::encode(n.extraData)}});
    }
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    try {
        // The game's texts are not checked for UTF-8.
        std::string text =
            json{{"pending", list}}.dump(2, ' ', false, json::error_handler_t::replace) + '\n';
        writeFile_(file_, {text.begin(), text.end()}, 0600);
    } catch (const std::exception&) {
        // The pending list stays in memory; the next change tries again.
    }
}

}  // namespace fp::host
