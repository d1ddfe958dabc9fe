#include "host/RemoteConfigFile.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "host/PayloadJson.hpp"

namespace fp::host {

using runtime::Value;

Value RemoteConfigFile::read(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return Value{};
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) return Value{};
    return resolveIcon(PayloadJson::decode(doc), path.parent_path());
}

Value RemoteConfigFile::resolveIcon(Value record, const std::filesystem::path& baseDir) {
    if (!record.isRecord() || !record["scIcon"].isText()) return record;
    std::filesystem::path icon = record["scIcon"].asText();
    if (icon.is_relative()) icon = baseDir / icon;
    record.record().erase("scIcon");

    std::error_code ec;
    auto size = std::filesystem::file_size(icon, ec);
    if (ec || size > MAX_ICON_BYTES) return record;
    std::ifstream in(icon, std::ios::binary);
    Value::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.bad()) record.set("scIcon", Value{std::move(bytes)});
    return record;
}

}  // namespace fp::host
