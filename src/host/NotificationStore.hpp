#pragma once
// The app's pending local notifications, kept in one JSON file in the data folder (written
// whole to a temporary file and renamed over the old one). Without a folder they live in
// memory only. A missing or broken file reads as no notifications.

#include <filesystem>
#include <vector>

#include "runtime/Value.hpp"

namespace fp::host {

struct PendingNotification {
    int id = 0;
    double seconds = 0;      // from when it was added
    double addedAtUnix = 0;  // wall-clock seconds
    runtime::Value title, message, alertLabel, extraData;
};

class NotificationStore {
public:
    static constexpr const char* FILE_NAME = "host-notifications.json";

    explicit NotificationStore(std::filesystem::path dataDir = {});

    // Replaces a pending notification with the same id.
    void add(PendingNotification notification);
    void cancel(int id);
    void cancelAll();
    const std::vector<PendingNotification>& pending() const { return pending_; }

private:
    void load();
    void save() const;

    std::filesystem::path file_;
    std::vector<PendingNotification> pending_;
};

}  // namespace fp::host
