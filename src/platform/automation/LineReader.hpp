#pragma once
// Reads lines from a stream on a thread of its own, so the UI thread can keep a window
// alive while it waits for the next request.
//
// Threads. The reader thread and the UI thread share only the State (lines read, end
// seen), under its mutex; both hold it by shared_ptr, so whichever lets go last destroys
// it. The stream must outlive the process (standard input): a thread blocked in a read is
// detached, never joined.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace fp::platform::automation {

class LineReader {
public:
    explicit LineReader(std::istream& in) : thread_([state = state_, &in] { read(*state, in); }) {}
    // The reader thread may still be blocked in a read: it is left to end with the process.
    ~LineReader() { thread_.detach(); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    enum class Status { Line, Waiting, Ended };
    // Takes the next line, waiting at most `waitMs`.
    Status next(std::string& line, int waitMs) {
        std::unique_lock lock(state_->mutex);
        state_->ready.wait_for(lock, std::chrono::milliseconds(waitMs),
                               [&] { return !state_->lines.empty() || state_->ended; });
        if (!state_->lines.empty()) {
            line = std::move(state_->lines.front());
            state_->lines.pop_front();
            return Status::Line;
        }
        return state_->ended ? Status::Ended : Status::Waiting;
    }

private:
    // Shared with the thread, which may outlive this object.
    struct State {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::string> lines;
        bool ended = false;
    };

    static void read(State& state, std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            std::lock_guard lock(state.mutex);
            state.lines.push_back(std::move(line));
            state.ready.notify_one();
        }
        std::lock_guard lock(state.mutex);
        state.ended = true;
        state.ready.notify_one();
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::thread thread_;
};

}  // namespace fp::platform::automation
