#pragma once
// Temporary files of ours (AtomicFile's naming) left in a folder by writes that never
// finished: a crash, a kill, a power cut. Removed at start-up so they never pile up; one
// younger than a minute may belong to another running copy of the game and is left alone.

#include <chrono>
#include <filesystem>

namespace fp::platform {

class StaleTemporaries {
public:
    static constexpr std::chrono::seconds kMinimumAge{60};

    // Removes them from `folder` (not its subfolders); how many went. Never throws.
    static int remove(const std::filesystem::path& folder);
};

}  // namespace fp::platform
