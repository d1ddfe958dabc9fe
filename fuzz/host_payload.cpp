// Host payloads (JSON as the host log and files carry them) through the command result
// conversions. None may crash; each conversion gives its kind of result.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/PayloadJson.hpp"
#include "hostkit/api/HostCommands.hpp"
#include "runtime/BoundedJson.hpp"

using fp::CommandResult;
using fp::runtime::Value;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = fp::runtime::BoundedJson::parse(text);
    if (!json) return 0;
    const Value payload = fp::host::PayloadJson::decode(*json);
    (void)fp::host::PayloadJson::encode(payload).dump(-1, ' ', false,
                                                      nlohmann::json::error_handler_t::replace);
    if (!fp::HostCommands::convert(CommandResult::Nothing, payload).isNone()) std::abort();
    for (auto kind : {CommandResult::ByTruth, CommandResult::Strict}) {
        if (!fp::HostCommands::convert(kind, payload).isBoolean()) std::abort();
    }
    const Value text_ = fp::HostCommands::convert(CommandResult::Text, payload);
    if (!text_.isText() && !text_.isNone()) std::abort();
    const Value record = fp::HostCommands::convert(CommandResult::RecordOrNone, payload);
    if (!record.isRecord() && !record.isNone()) std::abort();
    return 0;
}
