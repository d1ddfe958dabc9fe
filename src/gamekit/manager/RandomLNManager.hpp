#pragma once
// Reminder notifications. Keeps a pool of candidates and, once per run when the host bridge
// is ready, cancels the notifications 10001, 10002 and 10005 and schedules up to three
// candidates picked at random, due one, two and five days later (minutes in debug runs).
// A candidate whose notification opened the app is remembered for good under
// "RLN_clickedLNIDs" and never offered again; that is checked before scheduling and 500 ms
// after every activation of the app. UI thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamekit/manager/ReminderEntry.hpp"
#include "runtime/Value.hpp"

namespace fp {

class RandomLNManager : public std::enable_shared_from_this<RandomLNManager> {
    // Only the class can make one: its constructor is private, so not even `{}` works
    // outside.
    class Token {
        friend class RandomLNManager;
        Token() {}
    };

public:
    static constexpr const char* CLICKED_IDS_KEY = "RLN_clickedLNIDs";
    static constexpr const char* ID_FIELD = "__id__";
    static constexpr int NOTIFICATION_BASE_ID = 10000;
    static constexpr int DAYS[] = {1, 2, 5};
    static constexpr double SECONDS_PER_DAY = 60 * 24 * 60;
    static constexpr double DEBUG_SECONDS_PER_DAY = 60;
    static constexpr double CHECK_DELAY_MS = 500;

    // The manager, made on first use: it then loads the clicked ids and starts listening
    // for activations.
    static RandomLNManager& instance();

    // Made only by instance().
    explicit RandomLNManager(Token);
    RandomLNManager(const RandomLNManager&) = delete;
    RandomLNManager& operator=(const RandomLNManager&) = delete;

    // Adds a candidate unless its id was clicked before. `data` (a record; none makes a new
    // one) gets the field "__id__" set to `id`, in the caller's record too.
    void addNotification(const std::string& id, const std::string& title,
                         const std::string& message, runtime::Value& data);
    void addNotification(const std::string& id, const std::string& title,
                         const std::string& message);

    // Starts the scheduling once per run: now when the bridge is ready, else when it is.
    void startWork();

    const std::vector<ReminderEntry>& pool() const { return pool_; }
    const std::vector<std::string>& clickedIds() const { return clickedIds_; }
    bool started() const { return started_; }

    // A number in [0, 1) for each pick; a uniform random source unless replaced (tests).
    static void setRandomSource(std::function<double()> source);
    // Forgets the manager, so that the next instance() makes a new one. For tests only.
    static void resetForTests();

private:
    static std::shared_ptr<RandomLNManager>& slot();
    static std::function<double()>& randomSource();

    void onActivate();
    void checkClickedNotification();
    void schedule();

    std::vector<std::string> clickedIds_;
    std::vector<ReminderEntry> pool_;
    bool started_ = false;
    bool scheduled_ = false;
};

}  // namespace fp
