#pragma once
// A dynamic value: what crosses module boundaries that share no types, such as the
// host bridge's payloads and the persistent store's values.
// Kinds: none, boolean, number, text, byte buffer, list, record, callback.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fp::runtime {

class Value {
public:
    using Bytes = std::vector<std::uint8_t>;
    using List = std::vector<Value>;
    using Record = std::map<std::string, Value, std::less<>>;
    // A callable value. Arguments come as a list; the result may be none.
    using Callback = std::function<Value(const List& args)>;

    enum class Kind { None, Boolean, Number, Text, Bytes, List, Record, Callback };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(long n) : v_(static_cast<double>(n)) {}
    Value(long long n) : v_(static_cast<double>(n)) {}
    Value(unsigned n) : v_(static_cast<double>(n)) {}
    Value(double n) : v_(n) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(Bytes b) : v_(std::move(b)) {}
    Value(List l) : v_(std::move(l)) {}
    Value(Record r) : v_(std::move(r)) {}
    Value(Callback c);  // an empty std::function gives none

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isList() const { return kind() == Kind::List; }
    bool isRecord() const { return kind() == Kind::Record; }
    bool isCallback() const { return kind() == Kind::Callback; }

    // Typed reads: the value when it is of that kind, else the fallback.
    bool asBoolean(bool fallback = false) const;
    double asNumber(double fallback = 0) const;
    const std::string& asText() const;  // empty text unless a text
    const Bytes& asBytes() const;       // empty unless a byte buffer
    const List& asList() const;         // empty unless a list
    const Record& asRecord() const;     // empty unless a record
    const Callback& asCallback() const; // empty unless a callback

    List& list();      // becomes an empty list first unless a list
    Record& record();  // becomes an empty record first unless a record

    // Truthiness as a script would judge it: none, false, 0, NaN and "" are false;
    // everything else (lists, records, buffers, callbacks included) is true.
    bool truthy() const;

    // Record access: the field, or none when absent or not a record.
    const Value& operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    // Sets a field, turning this value into a record first if needed.
    Value& set(std::string key, Value v);

    // Calls a callback value; calling anything else does nothing and gives none.
    Value call(const List& args = {}) const;

    // Structural equality; callbacks are equal only to themselves (same object).
    friend bool operator==(const Value& a, const Value& b);

    static const char* kindName(Kind k);

private:
    std::variant<std::monostate, bool, double, std::string, Bytes, List, Record, Callback> v_;
};

}  // namespace fp::runtime
