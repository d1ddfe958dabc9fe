#include "platform/FileGallery.hpp"

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace fp::platform {
namespace fs = std::filesystem;

namespace {

// The folder named by XDG_PICTURES_DIR in the user-dirs file, else ~/Pictures.
fs::path xdgPictures() {
    const char* home = std::getenv("HOME");
    fs::path homeDir = home && *home ? home : "/tmp";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path dirsFile =
        (config && *config ? fs::path(config) : homeDir / ".config") / "user-dirs.dirs";
    std::ifstream in(dirsFile);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        auto end = line.find('"', key.size());
        if (end == std::string::npos) break;
        std::string value = line.substr(key.size(), end - key.size());
        if (value.rfind("$HOME", 0) == 0) return homeDir / value.substr(value.size() > 5 ? 6 : 5);
        if (!value.empty() && value[0] == '/') return value;
        break;
    }
    return homeDir / "Pictures";
}

cairo_status_t writeToFd(void* closure, const unsigned char* data, unsigned int length) {
    int fd = *static_cast<int*>(closure);
    while (length > 0) {
        ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return CAIRO_STATUS_WRITE_ERROR;
        data += n;
        length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

FileGallery::FileGallery(fs::path folder, bool write)
    : folder_(std::move(folder)), write_(write), worker_([this] { run(); }) {}

FileGallery::~FileGallery() {
    flush();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

fs::path FileGallery::defaultFolder() {
    return xdgPictures() / "facepaint";
}

bool FileGallery::canAddImages() const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    return fs::is_directory(folder_, ec) && ::access(folder_.c_str(), W_OK) == 0;
}

// A name no file has yet. Writing runs claim it at once with an empty file, so two saves,
// or another program, never end up on the same name.
fs::path FileGallery::reserveName() {
    const std::string stem = "facepaint-" + timeStamp();
    for (int n = 1; n < 10000; ++n) {
        std::string name = stem;
        if (n > 1) name.append("-").append(std::to_string(n));
        fs::path candidate = folder_ / name.append(".png");
        if (!write_) {
            std::error_code ec;
            if (n <= dryRunCount_ || fs::exists(candidate, ec)) continue;
            dryRunCount_ = n;
            return candidate;
        }
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

std::string FileGallery::save(const runtime::BitmapData& image) {
    if (image.empty() ||
        image.pixels().size() != static_cast<size_t>(image.width()) * image.height())
        return {};
    if (write_ && !canAddImages()) return {};
    fs::path path = reserveName();
    if (path.empty() || !write_) return path.string();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::make_shared<const runtime::BitmapData>(image), path});
    }
    wake_.notify_one();
    return path.string();
}

void FileGallery::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void FileGallery::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        writePng(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

// Encodes into a temporary file beside the reserved name, then renames it over that name,
// so the gallery never shows a half-written picture. A failed write leaves no file.
void FileGallery::writePng(const Job& job) {
    const auto& img = *job.image;
    std::string temp = (job.path.parent_path() / ".facepaint-XXXXXX").string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        ::unlink(job.path.c_str());
        return;
    }
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(img.pixels().data()));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        data, CAIRO_FORMAT_ARGB32, img.width(), img.height(), img.width() * 4);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
              cairo_surface_write_to_png_stream(surface, writeToFd, &fd) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ::chmod(temp.c_str(), 0644);
    if (ok && ::rename(temp.c_str(), job.path.c_str()) == 0) return;
    ::unlink(temp.c_str());
    ::unlink(job.path.c_str());
}

}  // namespace fp::platform
