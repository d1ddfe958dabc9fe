#pragma once
// Where the game keeps its data: --data-dir, else SDL's per-user folder for the app.

#include <filesystem>
#include <string>

namespace fp::platform {

// The folder, made if missing; empty when none can be had.
std::filesystem::path resolveDataFolder(const std::string& dataDirOption);

}  // namespace fp::platform
