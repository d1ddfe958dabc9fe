#pragma once
// While it lives, this process acts as the unprivileged user "nobody" when it runs as root,
// so that file permissions hold as they do for a player (root may write any file): a
// read-only database really is one. Files made meanwhile, and programs started meanwhile,
// belong to that user (wholly, so the sanitizers may still look at them). Nothing changes for
// an ordinary user.

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>

class Unprivileged {
public:
    static constexpr uid_t kNobody = 65534;

    // `folders` are handed over to that user first, with everything in them.
    explicit Unprivileged(std::initializer_list<std::filesystem::path> folders = {}) {
        if (::geteuid() != 0) return;
        for (const auto& folder : folders) handOver(folder);
        // Root stays the saved user, to come back to.
        if (::setresgid(kNobody, kNobody, 0) != 0 || ::setresuid(kNobody, kNobody, 0) != 0)
            throw std::runtime_error("cannot act as nobody");
        dropped_ = true;
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    ~Unprivileged() {
        if (!dropped_) return;
        if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0) std::abort();
        ::prctl(PR_SET_DUMPABLE, 1);  // lost with the change of user; LeakSanitizer needs it
    }

private:
    static void handOver(const std::filesystem::path& folder) {
        if (::lchown(folder.c_str(), kNobody, kNobody) != 0)
            throw std::runtime_error("cannot hand over " + folder.string());
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0)
                throw std::runtime_error("cannot hand over " + entry.path().string());
    }

    bool dropped_ = false;
};
