#include "render/ArtworkFile.hpp"

#include "render/ArtworkError.hpp"
#include "runtime/BoundedFile.hpp"

namespace fp::render {

std::string ArtworkFile::read(const std::filesystem::path& file) {
    const std::string name = file.string();
    auto read = runtime::BoundedFile::read(file, kMaxBytes);
    if (read.missing) throw ArtworkError(name, "is missing");
    if (!read.bytes) throw ArtworkError(name, read.reason);
    return std::move(*read.bytes);
}

void ArtworkFile::check(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) throw ArtworkError(file.string(), "is missing");
    if (!std::filesystem::is_regular_file(status))
        throw ArtworkError(file.string(), "not a regular file");
    if (const auto size = std::filesystem::file_size(file, error); !error && size > kMaxBytes)
        throw ArtworkError(file.string(), "larger than " + std::to_string(kMaxBytes) + " bytes");
}

}  // namespace fp::render
