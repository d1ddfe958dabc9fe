#include "platform/automation/LineReader.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace fp::platform::automation {

LineReader::Status LineReader::takeLine(std::string& line) {
    const std::size_t end = buffer_.find('\n', start_);
    if (end == std::string::npos) {
        if (buffer_.size() - start_ > maxLineBytes_ || (dropping_ && start_ < buffer_.size())) {
            buffer_.clear();
            start_ = 0;
            if (!dropping_) {
                dropping_ = true;
                return Status::TooLong;
            }
        }
        if (dropping_ || !ended_ || start_ == buffer_.size()) return Status::Waiting;
        line.assign(buffer_, start_, std::string::npos);  // the last line, without its newline
        buffer_.clear();
        start_ = 0;
        return Status::Line;
    }
    const bool tooLong = end - start_ > maxLineBytes_;
    if (!tooLong && !dropping_) line.assign(buffer_, start_, end - start_);
    start_ = end + 1;
    // Drop what was taken once it is most of the buffer, so the buffer stays small.
    if (start_ > buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    if (dropping_) {
        dropping_ = false;  // the over-long line has ended; it was reported when it began
        return takeLine(line);
    }
    return tooLong ? Status::TooLong : Status::Line;
}

LineReader::Status LineReader::next(std::string& line, int waitMs) {
    if (Status taken = takeLine(line); taken != Status::Waiting) return taken;
    if (ended_) return Status::Ended;
    pollfd wanted{fd_, POLLIN, 0};
    const int ready = ::poll(&wanted, 1, waitMs);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return Status::Waiting;
    char chunk[1 << 16];
    const ssize_t n = ready < 0 ? -1 : ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
        buffer_.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        ended_ = true;
    }
    if (Status taken = takeLine(line); taken != Status::Waiting) return taken;
    return ended_ ? Status::Ended : Status::Waiting;
}

}  // namespace fp::platform::automation
