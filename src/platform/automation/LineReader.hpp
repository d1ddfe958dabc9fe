#pragma once
// Reads lines from a file descriptor (standard input) on the UI thread, waiting for the next
// one at most a given time, so the UI thread can keep a window alive between requests. A
// line costs one poll and one read at most: no thread hands it over. A last line without
// its newline still counts. A line longer than the cap is dropped as it arrives and
// reported once, so endless input without a newline cannot fill memory. UI thread only.

#include <cstddef>
#include <string>

namespace fp::platform::automation {

class LineReader {
public:
    explicit LineReader(int fd, std::size_t maxLineBytes = std::size_t{1} << 20)
        : fd_(fd), maxLineBytes_(maxLineBytes) {}

    enum class Status { Line, TooLong, Waiting, Ended };
    // Takes the next line, waiting at most `waitMs` for more input.
    Status next(std::string& line, int waitMs);

private:
    Status takeLine(std::string& line);

    int fd_;
    std::size_t maxLineBytes_;
    bool dropping_ = false;  // inside a line over the cap, until its newline
    std::string buffer_;     // read, not yet taken
    std::size_t start_ = 0;  // where the untaken part of buffer_ begins
    bool ended_ = false;
};

}  // namespace fp::platform::automation
