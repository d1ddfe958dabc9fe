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

}  // namespace fp::render
