// The encrypted store damaged between whole runs of the real binary, as a player (never root,
// who may write any file) meets it: whatever part fails, the reminders opened stay opened in
// every later run, no run hangs, and what happened is said in the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "ReminderRuns.hpp"
#include "platform/storage/support/Unprivileged.hpp"

namespace fp::e2e {
namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* name;
    std::function<void(const fs::path& data)> make;
    std::function<void(const fs::path& data)> undo;  // for damage that outlives the run
    const char* said;                                // what the damaged run logs, once
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

void fifoAt(const fs::path& file) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
}

class DamagedStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, RemindersOpenedBeforeAndDuringTheDamageStayOpenedInEveryLaterRun) {
    const Damage& damage = GetParam();
    TempDir data;
    const Unprivileged asPlayer({data.path()});
    Reminders scheduled = runOnce(over(data.path(), {"--debug"})).scheduled;
    std::vector<std::string> opened;
    scheduled = openOne(data.path(), scheduled, opened).scheduled;

    damage.make(data.path());
    const GameRun damaged = openOne(data.path(), scheduled, opened);
    EXPECT_EQ(damaged.logs(damage.said), 1) << "said once";
    ASSERT_EQ(opened.size(), 2u);
    auto noneOfferedAgain = [&](const char* when) {
        const auto offered = runOnce(over(data.path())).scheduled;
        EXPECT_FALSE(offered.empty()) << when;
        for (const auto& reminder : opened)
            EXPECT_FALSE(offers(offered, reminder)) << reminder << " offered again " << when;
    };
    noneOfferedAgain("in the next run");
    if (damage.undo) {
        damage.undo(data.path());
        noneOfferedAgain("once repaired");
        EXPECT_FALSE(fs::exists(data.path() / "encrypted-store.pending"))
            << "written into the database and removed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedStore,
    ::testing::Values(
        Damage{"ReadOnlyDatabase",
               [](const fs::path& d) {
                   fs::permissions(d / "encrypted-store.db", fs::perms::owner_read);
               },
               [](const fs::path& d) {
                   fs::permissions(d / "encrypted-store.db",
                                   fs::perms::owner_read | fs::perms::owner_write);
               },
               "cannot be written"},
        Damage{"DanglingLinkAtTheJournal",
               [](const fs::path& d) {
                   fs::create_symlink(d / "gone" / "journal", d / "encrypted-store.db-journal");
               },
               nullptr, "not a regular file"},
        Damage{"FifoAtTheJournal",
               [](const fs::path& d) { fifoAt(d / "encrypted-store.db-journal"); }, nullptr,
               "not a regular file"},
        Damage{"FifoAtTheWal", [](const fs::path& d) { fifoAt(d / "encrypted-store.db-wal"); },
               nullptr, "not a regular file"},
        Damage{"FifoAtTheShm", [](const fs::path& d) { fifoAt(d / "encrypted-store.db-shm"); },
               nullptr, "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fp::e2e
