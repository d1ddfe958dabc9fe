#include "platform/storage/DamagedFile.hpp"
#include "platform/storage/MoveWithoutReplacing.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <system_error>

namespace fp::platform {

namespace {

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// False when `to` exists.
bool moveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    switch (moveWithoutReplacing(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str())) {
        case Moved::Done:
            return true;
        case Moved::Exists:
            return false;
        case Moved::Failed:
            break;
    }
    throw std::system_error(errno, std::generic_category(), "set aside " + from.string());
}

}  // namespace

std::filesystem::path DamagedFile::setAside(const std::filesystem::path& file) {
    const std::string base = file.string() + std::string(SUFFIX) + utcNow();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (moveNoReplace(file, aside)) return aside;
    }
    throw std::system_error(EEXIST, std::generic_category(), "set aside " + file.string());
}

}  // namespace fp::platform
