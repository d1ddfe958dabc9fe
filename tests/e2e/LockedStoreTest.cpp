// The encrypted store locked by another process for whole runs of the real binary: what the
// game stores meanwhile is what it reads in later runs, once the lock is gone too.
#include <gtest/gtest.h>

#include <filesystem>

#include "ReminderRuns.hpp"
#include "platform/storage/support/OtherLock.hpp"

namespace fp::e2e {
namespace {

// Another process's exclusive lock on the game's database: no reader gets in while it lasts.
OtherLock lockOf(const TempDir& data) {
    return OtherLock(data.path() / "encrypted-store.db");
}

// A run that waited for the lock would wait for good (it lasts until after the runs), so a
// run that answers at all never waited.
TEST(LockedStore, RemindersOpenedWhileAnotherProcessLocksTheStoreStayOpenedAfterTheLock) {
    TempDir data;
    Reminders scheduled = runOnce(over(data.path(), {"--debug"})).scheduled;
    ASSERT_EQ(scheduled.size(), 3u);

    std::vector<std::string> opened;
    {
        const auto lock = lockOf(data);
        // Two runs under the lock, each launched through a reminder the run before scheduled.
        for (int run = 0; run < 2; ++run) scheduled = openOne(data.path(), scheduled, opened).scheduled;
    }
    for (int run = 0; run < 2; ++run) {
        const auto offered = runOnce(over(data.path())).scheduled;
        EXPECT_EQ(offered.size(), 3u);
        for (const auto& reminder : opened)
            EXPECT_FALSE(offers(offered, reminder)) << reminder << " offered again in run " << run;
    }
    EXPECT_FALSE(std::filesystem::exists(data.path() / "encrypted-store.pending"))
        << "written into the database and removed";
}

// The locked run cannot read the list the database holds; the id it opens joins that list
// instead of replacing it.
TEST(LockedStore, AReminderOpenedUnderTheLockJoinsThoseOpenedBeforeIt) {
    TempDir data;
    Reminders scheduled = runOnce(over(data.path(), {"--debug"})).scheduled;
    std::vector<std::string> opened;
    scheduled = openOne(data.path(), scheduled, opened).scheduled;
    {
        const auto lock = lockOf(data);
        openOne(data.path(), scheduled, opened);
    }
    ASSERT_EQ(opened.size(), 2u);
    for (int run = 0; run < 2; ++run) {
        const auto offered = runOnce(over(data.path())).scheduled;
        for (const auto& reminder : opened)
            EXPECT_FALSE(offers(offered, reminder)) << reminder << " offered again in run " << run;
    }
}

}  // namespace
}  // namespace fp::e2e
