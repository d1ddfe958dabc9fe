#pragma once
// Reads lines from a file descriptor (standard input) on the UI thread, waiting for the next
// one at most a given time, so the UI thread can keep a window alive between requests. A
// line costs one poll and one read at most: no thread hands it over. A last line without
// its newline still counts. UI thread only.

#include <cstddef>
#include <string>

namespace fp::platform::automation {

class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    enum class Status { Line, Waiting, Ended };
    // Takes the next line, waiting at most `waitMs` for more input.
    Status next(std::string& line, int waitMs);

private:
    bool takeLine(std::string& line);

    int fd_;
    std::string buffer_;    // read, not yet taken
    std::size_t start_ = 0;  // where the untaken part of buffer_ begins
    bool ended_ = false;
};

}  // namespace fp::platform::automation
