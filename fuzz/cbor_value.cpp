// Stored bytes as the stores read them back: a value's CBOR and a whole shared-object file.
// Neither may crash, and whatever decodes must write back to the same value.
#include <cstdint>
#include <cstdlib>

#include "platform/api/SharedObjectStore.hpp"
#include "platform/storage/FileSharedObject.hpp"
#include "runtime/ValueCbor.hpp"

using fp::runtime::Value;
using fp::runtime::ValueCbor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Value::Bytes bytes(data, data + size);
    try {
        Value value = ValueCbor::decode(bytes);
        auto again = ValueCbor::encode(value);
        if (ValueCbor::encode(ValueCbor::decode(again)) != again) std::abort();
    } catch (const ValueCbor::Error&) {
    }
    try {
        auto entries = fp::platform::FileSharedObject::decodeFile(bytes);
        auto file = fp::platform::FileSharedObject::encodeFile(entries);
        if (fp::platform::FileSharedObject::encodeFile(
                fp::platform::FileSharedObject::decodeFile(file)) != file)
            std::abort();
    } catch (const fp::platform::SharedObjectStore::Error&) {
    }
    return 0;
}
