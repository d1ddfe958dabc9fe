#include "runtime/Value.hpp"

#include <cmath>

namespace fp::runtime {

namespace {
const Value kNone;
const std::string kEmptyText;
const Value::Bytes kEmptyBytes;
const Value::List kEmptyList;
const Value::Record kEmptyRecord;
const Value::Callback kEmptyCallback;
}  // namespace

Value::Value(Callback c) {
    if (c) v_ = std::move(c);
}

bool Value::asBoolean(bool fallback) const {
    auto* p = std::get_if<bool>(&v_);
    return p ? *p : fallback;
}

double Value::asNumber(double fallback) const {
    auto* p = std::get_if<double>(&v_);
    return p ? *p : fallback;
}

const std::string& Value::asText() const {
    auto* p = std::get_if<std::string>(&v_);
    return p ? *p : kEmptyText;
}

const Value::Bytes& Value::asBytes() const {
    auto* p = std::get_if<Bytes>(&v_);
    return p ? *p : kEmptyBytes;
}

const Value::List& Value::asList() const {
    auto* p = std::get_if<List>(&v_);
    return p ? *p : kEmptyList;
}

const Value::Record& Value::asRecord() const {
    auto* p = std::get_if<Record>(&v_);
    return p ? *p : kEmptyRecord;
}

const Value::Callback& Value::asCallback() const {
    auto* p = std::get_if<Callback>(&v_);
    return p ? *p : kEmptyCallback;
}

Value::List& Value::list() {
    if (!isList()) v_ = List{};
    return std::get<List>(v_);
}

Value::Record& Value::record() {
    if (!isRecord()) v_ = Record{};
    return std::get<Record>(v_);
}

bool Value::truthy() const {
    switch (kind()) {
        case Kind::None: return false;
        case Kind::Boolean: return std::get<bool>(v_);
        case Kind::Number: {
            double d = std::get<double>(v_);
            return d != 0 && !std::isnan(d);
        }
        case Kind::Text: return !std::get<std::string>(v_).empty();
        default: return true;
    }
}

const Value& Value::operator[](std::string_view key) const {
    auto* r = std::get_if<Record>(&v_);
    if (!r) return kNone;
    auto it = r->find(key);
    return it == r->end() ? kNone : it->second;
}

bool Value::has(std::string_view key) const {
    auto* r = std::get_if<Record>(&v_);
    return r && r->find(key) != r->end();
}

Value& Value::set(std::string key, Value v) {
    record()[std::move(key)] = std::move(v);
    return *this;
}

Value Value::call(const List& args) const {
    auto* c = std::get_if<Callback>(&v_);
    return c ? (*c)(args) : Value{};
}

bool operator==(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Value::Kind::None: return true;
        case Value::Kind::Boolean: return a.asBoolean() == b.asBoolean();
        case Value::Kind::Number: return a.asNumber() == b.asNumber();
        case Value::Kind::Text: return a.asText() == b.asText();
        case Value::Kind::Bytes: return a.asBytes() == b.asBytes();
        case Value::Kind::List: return a.asList() == b.asList();
        case Value::Kind::Record: return a.asRecord() == b.asRecord();
        case Value::Kind::Callback: return &a == &b;
    }
    return false;
}

const char* Value::kindName(Kind k) {
    static const char* names[] = {"none", "boolean", "number", "text", "bytes", "list", "record", "callback"};
    return names[static_cast<int>(k)];
}

}  // namespace fp::runtime
