#include "platform/SettingsFiles.hpp"

#include <nlohmann/json.hpp>
#include <optional>

#include "runtime/AppIdentity.hpp"
#include "runtime/BoundedFile.hpp"
#include "runtime/BoundedJson.hpp"

namespace fp::platform {
namespace {

// A few store hosts, links and switches; a larger file is not settings.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// The file's one JSON object; none when it is missing or is not one (`why` says which).
std::optional<nlohmann::json> readObject(const std::filesystem::path& file, std::string& why) {
    const auto read = runtime::BoundedFile::read(file, kMaxSettingsBytes);
    if (read.missing) return std::nullopt;
    if (!read.bytes) {
        why = read.reason;
        return std::nullopt;
    }
    auto parsed = runtime::BoundedJson::parse(*read.bytes);
    if (!parsed || !parsed->is_object()) {
        why = "not one JSON object";
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

std::filesystem::path systemSettingsFile() {
    return std::filesystem::path("/etc") / runtime::AppIdentity::current().program / "settings.json";
}

LayeredSettings readSettings(const std::filesystem::path& shipped,
                             const std::filesystem::path& local) {
    std::string shippedWhy, localWhy;
    nlohmann::json merged = readObject(shipped, shippedWhy).value_or(nlohmann::json::object());
    if (auto over = readObject(local, localWhy)) merged.update(*over);
    LayeredSettings result{AppSettings::fromJson(merged.dump()), {}};
    if (!localWhy.empty())
        result.note = runtime::AppIdentity::current().program + ": the settings of " +
                      local.string() + " are left out: " + localWhy;
    return result;
}

}  // namespace fp::platform
