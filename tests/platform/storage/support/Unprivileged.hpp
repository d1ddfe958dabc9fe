#pragma once
// While it lives, this process acts as the unprivileged user "nobody" when it runs as root,
// so that file permissions hold as they do for a player (root may write any file): a
// read-only database really is one. Files made meanwhile, and programs started meanwhile,
// belong to that user. Nothing changes for an ordinary user.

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
        if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)
            throw std::runtime_error("cannot act as nobody");
        dropped_ = true;
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    ~Unprivileged() {
        if (!dropped_) return;
        if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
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
