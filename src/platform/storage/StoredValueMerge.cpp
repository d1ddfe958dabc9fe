#include "platform/storage/StoredValueMerge.hpp"

#include <algorithm>

#include "runtime/ValueCbor.hpp"

namespace fp::platform {

using runtime::Value;
using runtime::ValueCbor;

namespace {

Value joined(const Value& stored, const Value& written) {
    if (stored.isList() && written.isList()) {
        Value::List items = stored.asList();
        for (const Value& item : written.asList())
            if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
        return Value(std::move(items));
    }
    if (stored.isRecord() && written.isRecord()) {
        Value::Record fields = stored.asRecord();
        for (const auto& [name, value] : written.asRecord()) {
            auto it = fields.find(name);
            fields[name] = it == fields.end() ? value : joined(it->second, value);
        }
        return Value(std::move(fields));
    }
    return written;
}

}  // namespace

StoredValueMerge::Bytes StoredValueMerge::merge(const Bytes& stored, const Bytes& written) {
    try {
        return ValueCbor::encode(joined(ValueCbor::decode(stored), ValueCbor::decode(written)));
    } catch (const ValueCbor::Error&) {
        return written;
    }
}

}  // namespace fp::platform
