#include "gamekit/data/ContainedFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <string>
#include <utility>

namespace fp {

namespace fs = std::filesystem;

namespace {

// An open descriptor, closed with its holder.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Where a walk ended: the open folder that holds the last part, and its path inside.
struct Place {
    Descriptor parent;
    std::string name;
    fs::path relative;
};

void pushFront(std::deque<std::string>& todo, const fs::path& path) {
    std::deque<std::string> parts;
    for (const auto& part : path)
        if (!part.empty() && part != "." && part != "/") parts.push_back(part.string());
    todo.insert(todo.begin(), parts.begin(), parts.end());
}

std::optional<fs::path> readLink(int folder, const std::string& name) {
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(n));
    return fs::path(target);
}

class Walk {
public:
    explicit Walk(const fs::path& folder) {
        root_ = Descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        std::error_code ec;
        bases_.push_back(fs::absolute(folder, ec).lexically_normal());
        if (auto real = fs::canonical(folder, ec); !ec) bases_.push_back(real);
    }

    // The place `relative` names, the last part's link followed too when `followLast`.
    std::optional<Place> to(const fs::path& relative, bool followLast) {
        if (!root_.valid()) return std::nullopt;
        std::deque<std::string> todo;
        pushFront(todo, relative);
        std::vector<Descriptor> folders;  // below the root, one per part in `names`
        std::vector<std::string> names;
        int links = 0;
        while (!todo.empty()) {
            const std::string part = todo.front();
            todo.pop_front();
            const int here = folders.empty() ? root_.get() : folders.back().get();
            if (part == "..") {
                if (names.empty()) return std::nullopt;  // out of the folder
                folders.pop_back();
                names.pop_back();
                continue;
            }
            const bool last = todo.empty();
            struct stat info {};
            if (::fstatat(here, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                if (last && errno == ENOENT) return place(here, part, names);
                return std::nullopt;
            }
            if (S_ISLNK(info.st_mode) && (!last || followLast)) {
                auto target = readLink(here, part);
                if (!target || ++links > ContainedFiles::kMaxLinks) return std::nullopt;
                if (target->is_absolute()) {
                    auto inside = insideOf(*target);
                    if (!inside) return std::nullopt;
                    folders.clear();
                    names.clear();
                    target = *inside;
                }
                pushFront(todo, *target);
                continue;
            }
            if (last) return place(here, part, names);
            Descriptor next(
                ::openat(here, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!next.valid()) return std::nullopt;
            folders.push_back(std::move(next));
            names.push_back(part);
        }
        return std::nullopt;  // the folder itself, or a folder in it
    }

private:
    // `target` as a path inside the folder, when it is one.
    std::optional<fs::path> insideOf(const fs::path& target) const {
        const auto normal = target.lexically_normal();
        for (const auto& base : bases_) {
            const auto inside = normal.lexically_relative(base);
            if (!inside.empty() && *inside.begin() != "..") return inside;
        }
        return std::nullopt;
    }

    static std::optional<Place> place(int here, const std::string& name,
                                      const std::vector<std::string>& names) {
        Place found{Descriptor(::fcntl(here, F_DUPFD_CLOEXEC, 0)), name, {}};
        if (!found.parent.valid()) return std::nullopt;
        for (const auto& folder : names) found.relative /= folder;
        found.relative /= name;
        return found;
    }

    Descriptor root_;
    std::vector<fs::path> bases_;
};

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// An open regular file, or nothing.
Descriptor regular(Descriptor file) {
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return Descriptor();
    return file;
}

}  // namespace

ContainedFiles::ContainedFiles(fs::path folder, Refused refused, Replace replace)
    : folder_(std::move(folder)), refused_(std::move(refused)), replace_(std::move(replace)) {}

std::optional<ContainedFiles::Bytes> ContainedFiles::read(const fs::path& relative) const {
    auto place = Walk(folder_).to(relative, true);
    if (!place || refused_(place->relative)) return std::nullopt;
    // Looked at before it is opened: opening a device or a FIFO may already do something.
    struct stat info {};
    if (::fstatat(place->parent.get(), place->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
        return std::nullopt;
    auto file = regular(
        Descriptor(::openat(place->parent.get(), place->name.c_str(), O_RDONLY | kOpenFlags)));
    if (!file.valid() || ::fstat(file.get(), &info) != 0 ||
        static_cast<std::uintmax_t>(info.st_size) > kMaxReadBytes)
        return std::nullopt;
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[8192];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        if (static_cast<std::size_t>(n) > kMaxReadBytes - bytes.size()) return std::nullopt;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

bool ContainedFiles::write(const fs::path& relative, const Bytes& bytes) const {
    auto place = Walk(folder_).to(relative, true);
    if (!place || refused_(place->relative) || !replace_) return false;
    // Only a regular file is replaced; nothing there is a new one.
    struct stat info {};
    if (::fstatat(place->parent.get(), place->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(info.st_mode)) return false;
    } else if (errno != ENOENT) {
        return false;
    }
    return replace_(place->parent.get(), place->name, bytes);
}

bool ContainedFiles::remove(const fs::path& relative) const {
    Walk walk(folder_);
    auto place = walk.to(relative, false);
    if (!place || refused_(place->relative)) return false;
    struct stat info {};
    if (::fstatat(place->parent.get(), place->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISLNK(info.st_mode)) {
        auto target = walk.to(relative, true);
        if (!target || refused_(target->relative)) return false;
    } else if (!S_ISREG(info.st_mode)) {
        return false;
    }
    return ::unlinkat(place->parent.get(), place->name.c_str(), 0) == 0;
}

}  // namespace fp
