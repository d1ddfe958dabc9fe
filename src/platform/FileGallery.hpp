#pragma once
// The desktop's picture gallery: a folder where every saved image becomes a new PNG file,
// never replacing another. Files are written on a worker thread in the order given;
// flush() (and destruction) waits until every handed image is on disk. Whether each one
// got there is told to its `stored` routine at a frame tick after (runtime::Ticker).
//
// Threads. save() and flush() run on the UI thread. What crosses to the worker is a Job in
// `jobs_` (under the mutex): the image, which nobody changes any more (a deferred one is
// painted by the worker), the reserved name and a number; the worker hands back the number
// with the outcome in `outcomes_`. The `stored` routines stay on the UI thread (`waiting_`),
// which alone calls and destroys them. The worker destroys each job once written; the
// destructor stops the worker after the last job and joins it.

#include <condition_variable>
#include <deque>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/api/Gallery.hpp"
#include "runtime/Trackable.hpp"

namespace fp::platform {

class FileGallery final : public Gallery, public runtime::Trackable {
public:
    struct Mode {
        // False: names are chosen as usual but nothing is written (automation runs that
        // were given no pictures folder record the save instead).
        bool write = true;
        // Each tick first waits for the pictures handed so far, so that a save's outcome
        // arrives at the next tick however busy the machine is (automation's virtual time;
        // a played run never waits).
        bool settleEachTick = false;
    };
    explicit FileGallery(std::filesystem::path folder);
    FileGallery(std::filesystem::path folder, Mode mode);
    ~FileGallery() override;
    FileGallery(const FileGallery&) = delete;
    FileGallery& operator=(const FileGallery&) = delete;

    bool present() const override { return true; }
    // True when the folder exists or can be made, and is writable.
    bool canAddImages() const override;
    void addImage(std::shared_ptr<const runtime::BitmapData> image, Stored stored) override {
        save(std::move(image), std::move(stored));
    }

    // Like addImage, and returns the path the new file gets (empty when the folder refuses
    // or the image is null or empty). The file appears under that name only once it is whole.
    std::string save(std::shared_ptr<const runtime::BitmapData> image, Stored stored = {});

    // Waits until every image handed so far has been written or has failed.
    void flush();

    // The XDG Pictures folder's "facepaint" subfolder.
    static std::filesystem::path defaultFolder();

private:
    // "<stem>.png" for number 1, else "<stem>-<number>.png"; attempt 1 is number `first`.
    struct PictureName {
        std::string stem;
        int first;
        std::string operator()(int attempt) const;
    };
    struct Job {
        std::shared_ptr<const runtime::BitmapData> image;
        PictureName name;
        std::uint64_t number;
    };
    struct Outcome {
        std::uint64_t number;
        bool stored;
    };
    std::optional<PictureName> reserveName();
    void expectOutcome(std::uint64_t number, Stored stored);
    void deliverOutcomes();
    void run();
    bool writePng(const Job& job) const;

    std::filesystem::path folder_;
    Mode mode_;
    std::set<std::filesystem::path> handedOut_;      // UI thread only
    std::map<std::uint64_t, Stored> waiting_;        // UI thread only
    std::uint64_t lastNumber_ = 0;                   // UI thread only
    std::vector<Outcome> outcomes_;                  // under the mutex
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace fp::platform
