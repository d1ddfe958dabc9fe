#include "gamekit/baidupush/PushKeySetting.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

namespace fp {

std::string PushKeySetting::read(const std::filesystem::path& assetsFolder) {
    std::ifstream in(assetsFolder / "settings.json");
    if (!in) return "";
    auto settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object()) return "";
    auto it = settings.find("pushApiKey");
    if (it == settings.end() || !it->is_string()) return "";
    return it->get<std::string>();
}

}  // namespace fp
