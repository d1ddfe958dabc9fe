// Stored bytes as the stores read them back: a value's CBOR, a whole shared-object file and
// the encrypted store's held-back changes once unsealed. None may crash, and whatever decodes
// must write back to the same value.
#include <cstdint>
#include <cstdlib>

#include "platform/api/SharedObjectStore.hpp"
#include "platform/storage/FileSharedObject.hpp"
#include "platform/storage/PendingChanges.hpp"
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
    using fp::platform::PendingChanges;
    if (auto pending = PendingChanges::decode(bytes)) {
        if (PendingChanges::decode(PendingChanges::encode(*pending)) != pending) std::abort();
    }
    return 0;
}
