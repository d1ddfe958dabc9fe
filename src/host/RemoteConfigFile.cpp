#include "host/RemoteConfigFile.hpp"

#include "host/PayloadJson.hpp"
#include "runtime/BoundedFile.hpp"
#include "runtime/BoundedJson.hpp"

namespace fp::host {

using runtime::Value;

Value RemoteConfigFile::read(const std::filesystem::path& path) {
    const auto read = runtime::BoundedFile::read(path, MAX_FILE_BYTES);
    if (!read.bytes) return Value{};
    const auto doc = runtime::BoundedJson::parse(*read.bytes);
    if (!doc || !doc->is_object()) return Value{};
    return resolveIcon(PayloadJson::decode(*doc), path.parent_path());
}

Value RemoteConfigFile::resolveIcon(Value record, const std::filesystem::path& baseDir) {
    if (!record.isRecord() || !record["scIcon"].isText()) return record;
    std::filesystem::path icon = record["scIcon"].asText();
    if (icon.is_relative()) icon = baseDir / icon;
    record.record().erase("scIcon");

    const auto read = runtime::BoundedFile::read(icon, MAX_ICON_BYTES);
    if (read.bytes) record.set("scIcon", Value{Value::Bytes(read.bytes->begin(), read.bytes->end())});
    return record;
}

}  // namespace fp::host
