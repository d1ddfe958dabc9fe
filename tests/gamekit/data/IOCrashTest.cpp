// A writer killed with SIGKILL in the middle of its write loop leaves, for the next run, the
// last value it wrote whole (or the one before): never garbage, never an unreadable store.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "gamekit/data/IO.hpp"
#include "gamekit/data/support/StorageFixture.hpp"
#include "platform/storage/StorageSetup.hpp"

using fp::IO;
using fp::runtime::Value;

namespace {

// The n-th value of the loop: its parts all tell n, so a torn value shows.
Value nthValue(int n) {
    Value::List ids;
    for (int i = 0; i <= n % 50; ++i) ids.push_back("id" + std::to_string(n));
    Value v;
    v.set("n", n).set("ids", Value{ids}).set("blob", Value{Value::Bytes(40000, n & 0xff)});
    return v;
}

bool isNthValue(const Value& v, int& n) {
    if (!v["n"].isNumber()) return false;
    n = static_cast<int>(v["n"].asNumber());
    return v == nthValue(n);
}

// Forks a writer that loops over writeData, waits until it has written a few values, kills it
// after `delayUs` and answers the last n the writer reported as written whole.
int killWriterAfter(const std::filesystem::path& folder, bool encrypted, int delayUs) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        fp::IO::resetForTests();
        if (!fp::platform::StorageSetup::install(folder, encrypted)) ::_exit(2);
        for (int n = 1;; ++n) {
            IO::writeData("progress", nthValue(n));
            if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(3);
        }
    }
    ::close(pipeFds[1]);
    int last = 0;
    for (int seen = 0; seen < 3 && ::read(pipeFds[0], &last, sizeof last) == sizeof last;) ++seen;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    int n = 0;
    while (::read(pipeFds[0], &n, sizeof n) == sizeof n) last = n;
    ::close(pipeFds[0]);
    return WIFSIGNALED(status) ? last : -1;
}

}  // namespace

class IOCrash : public StorageFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(IOCrash, AKilledWriterLeavesTheLastWholeValue) {
    bool encrypted = GetParam();
    fp::platform::StorageSetup::uninstall();
    for (int round = 0; round < 6; ++round) {
        int lastWhole = killWriterAfter(folder.path(), encrypted, 1500 * round);
        ASSERT_GT(lastWhole, 0) << "the writer did not run";
        install(encrypted);
        int n = 0;
        Value read = IO::readData("progress");
        ASSERT_TRUE(isNthValue(read, n)) << "round " << round << ": not a whole value";
        // The write after the last reported one may have completed just before the kill.
        EXPECT_TRUE(n == lastWhole || n == lastWhole + 1)
            << "round " << round << ": read " << n << ", last reported " << lastWhole;
        // The store still takes writes.
        IO::writeData("after", round);
        EXPECT_EQ(IO::readData("after"), Value{round});
        fp::platform::StorageSetup::uninstall();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, IOCrash, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? "EncryptedStore" : "SharedObjectOnly";
});
