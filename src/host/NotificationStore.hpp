#pragma once
// The app's pending local notifications, kept in one JSON file in the data folder, written
// whole at every change. Without a folder or a writer they live in memory only. A missing
// or broken file reads as no notifications.

#include <filesystem>
#include <vector>

#include "host/FileWriter.hpp"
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

    NotificationStore() = default;
    NotificationStore(std::filesystem::path dataDir, FileWriter writeFile);

    // Replaces a pending notification with the same id; one shown under it stays.
    void add(PendingNotification notification);
    // Cancels the pending notification with that id (all of them): one already shown stays,
    // as it stays on the desktop, until the player opens or dismisses it.
    void cancel(int id);
    void cancelAll();
    // The pending notifications due at `nowUnix`, in order; they count as shown from now on,
    // each in place of one shown earlier under its id.
    std::vector<PendingNotification> takeDue(double nowUnix);
    // The notification shown under that id, else the pending one, or null.
    const PendingNotification* find(int id) const;

    const std::vector<PendingNotification>& pending() const { return pending_; }
    const std::vector<PendingNotification>& shown() const { return shown_; }

private:
    void load();
    void save() const;

    std::filesystem::path file_;
    FileWriter writeFile_;
    std::vector<PendingNotification> pending_;
    std::vector<PendingNotification> shown_;
};

}  // namespace fp::host
