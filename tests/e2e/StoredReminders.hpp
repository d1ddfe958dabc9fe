#pragma once
// What a run without the encrypted store left in its shared object: the reminders opened.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Harness.hpp"

namespace fp::e2e {

// The stored list of opened reminder ids (RLN_clickedLNIDs) in `dataDir`, or null.
inline Json clickedReminders(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "__quorrel__.sol", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (bytes.size() < 5) return Json();
    const Json stored = Json::from_cbor(bytes.begin() + 5, bytes.end(), true, false);
    if (!stored.is_object()) return Json();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (it.key().find("RLN_clickedLNIDs") != std::string::npos) return it.value();
    return Json();
}

}  // namespace fp::e2e
