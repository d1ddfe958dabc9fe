#include "platform/storage/StaleTemporaries.hpp"

#include <system_error>

#include "platform/storage/AtomicFile.hpp"

namespace fp::platform {

int StaleTemporaries::remove(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        std::error_code fileError;
        if (!AtomicFile::isTemporary(file) || !it->is_regular_file(fileError)) continue;
        const auto written = fs::last_write_time(file, fileError);
        if (fileError || now - written < kMinimumAge) continue;
        if (fs::remove(file, fileError)) ++removed;
    }
    return removed;
}

}  // namespace fp::platform
