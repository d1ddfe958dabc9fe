#include "platform/FileGallery.hpp"

#include <glib.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/api/BackgroundThread.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/StaleTemporaries.hpp"
#include "render/Png.hpp"
#include "runtime/Ticker.hpp"
#include "runtime/AppIdentity.hpp"

namespace fp::platform {
namespace fs = std::filesystem;

namespace {

// The folder named by XDG_PICTURES_DIR in the environment, else the user's special
// pictures folder as GLib reads it from the user-dirs file, else ~/Pictures. Only absolute
// folders count, as in the user-dirs rules.
fs::path xdgPictures() {
    const char* fromEnvironment = std::getenv("XDG_PICTURES_DIR");
    if (fromEnvironment && *fromEnvironment == '/') return fromEnvironment;
    if (const char* special = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES)) return special;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / "Pictures";
}

// The image as PNG bytes; empty when it cannot be encoded.
AtomicFile::Bytes encodePng(const runtime::BitmapData& img) {
    // Band by band: a deferred picture is drawn a few rows at a time and never held whole.
    return render::encodePng(
        img.width(), img.height(),
        [&img](int top, int rows, std::uint32_t* into) { img.copyRows(top, rows, into); });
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

FileGallery::FileGallery(fs::path folder) : FileGallery(std::move(folder), Mode{}) {}

FileGallery::FileGallery(fs::path folder, Mode mode)
    : folder_(std::move(folder)), mode_(mode), worker_([this] { run(); }) {
    if (mode_.write) StaleTemporaries::remove(folder_);
}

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
    return xdgPictures() / runtime::AppIdentity::current().picturesFolder;
}

bool FileGallery::canAddImages() const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    return fs::is_directory(folder_, ec) && ::access(folder_.c_str(), W_OK) == 0;
}

std::string FileGallery::PictureName::operator()(int attempt) const {
    int n = first + attempt - 1;
    return stem + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".png";
}

// A name no file has yet and this gallery has not handed out. The file itself is made only
// when the picture is whole; should another program take the name meanwhile, the picture
// gets the next free one.
std::optional<FileGallery::PictureName> FileGallery::reserveName() {
    PictureName name{runtime::AppIdentity::current().program + "-" + timeStamp(), 1};
    for (; name.first < 10000; ++name.first) {
        fs::path candidate = folder_ / name(1);
        std::error_code ec;
        if (handedOut_.count(candidate) || fs::exists(candidate, ec) || ec) continue;
        handedOut_.insert(candidate);
        return name;
    }
    return std::nullopt;
}

std::string FileGallery::save(std::shared_ptr<const runtime::BitmapData> image, Stored stored) {
    // The pixels of a deferred image are painted on the worker: they are not waited for here.
    if (!image || image->empty() || !image->hasAllPixels()) return {};
    if (mode_.write && !canAddImages()) return {};
    auto name = reserveName();
    if (!name) return {};
    std::string path = (folder_ / (*name)(1)).string();
    const std::uint64_t number = stored ? ++lastNumber_ : 0;  // 0: nobody to tell
    expectOutcome(number, std::move(stored));
    std::lock_guard lock(mutex_);
    if (!mode_.write) {
        if (number) outcomes_.push_back({number, true});  // recorded, as asked
        return path;
    }
    jobs_.push_back({std::move(image), *name, number});
    wake_.notify_one();
    return path;
}

void FileGallery::expectOutcome(std::uint64_t number, Stored stored) {
    if (!stored) return;
    if (waiting_.empty()) runtime::Ticker::instance().subscribe(*this, [this] { deliverOutcomes(); });
    waiting_.emplace(number, std::move(stored));
}

void FileGallery::deliverOutcomes() {
    if (mode_.settleEachTick) flush();
    std::vector<Outcome> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(outcomes_);
    }
    for (const auto& outcome : ready) {
        auto it = waiting_.find(outcome.number);
        if (it == waiting_.end()) continue;
        Stored stored = std::move(it->second);
        waiting_.erase(it);
        stored(outcome.stored);
    }
    if (waiting_.empty()) runtime::Ticker::instance().unsubscribe(*this);
}

void FileGallery::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void FileGallery::run() {
    runAsBackgroundWork();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        const bool stored = writePng(job);
        lock.lock();
        if (job.number) outcomes_.push_back({job.number, stored});
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

// Encodes, then writes the PNG under its name only once it is whole. A failed write leaves
// no file.
bool FileGallery::writePng(const Job& job) const {
    auto bytes = encodePng(*job.image);
    if (bytes.empty()) return false;
    try {
        AtomicFile::createNew(folder_, job.name, bytes, 0644);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace fp::platform
