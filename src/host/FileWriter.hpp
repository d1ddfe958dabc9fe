#pragma once
// How the host writes its files (pending notifications, shortcut entries and icons): whole
// or not at all, replacing what was there, with permissions `mode`. The program hands in
// the platform's atomic writer; the function throws on failure.

#include <filesystem>
#include <functional>
#include <vector>

#include <cstdint>

namespace fp::host {

using FileWriter = std::function<void(const std::filesystem::path& file,
                                      const std::vector<std::uint8_t>& bytes, unsigned mode)>;

}  // namespace fp::host
