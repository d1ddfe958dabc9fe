#pragma once
// An open file descriptor, closed when it goes out of scope.

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace fp::platform {

class FileDescriptor {
public:
    // Takes over `fd`; a negative one holds nothing.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }

    int get() const { return fd_; }
    // Closes now, raising std::system_error for the error a deferred write may report only
    // here.
    void close() {
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) throw std::system_error(errno, std::generic_category(), "close");
    }

private:
    int fd_;
};

}  // namespace fp::platform
