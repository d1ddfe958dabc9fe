#include "runtime/ValueCbor.hpp"

#include <nlohmann/json.hpp>

namespace fp::runtime {

namespace {

using Json = nlohmann::json;

// `depth` counts the lists and records around `value`.
Json toJson(const Value& value, int depth) {
    if ((value.isList() || value.isRecord()) && depth >= ValueCbor::kMaxDepth)
        throw ValueCbor::Error("value nests too deep");
    switch (value.kind()) {
        case Value::Kind::None:
            return nullptr;
        case Value::Kind::Boolean:
            return value.asBoolean();
        case Value::Kind::Number:
            return value.asNumber();
        case Value::Kind::Text:
            return value.asText();
        case Value::Kind::Bytes:
            return Json::binary(value.asBytes());
        case Value::Kind::List: {
            Json out = Json::array();
            for (const auto& item : value.asList()) out.push_back(toJson(item, depth + 1));
            return out;
        }
        case Value::Kind::Record: {
            Json out = Json::object();
            for (const auto& [key, item] : value.asRecord()) out[key] = toJson(item, depth + 1);
            return out;
        }
        case Value::Kind::Callback:
            break;
    }
    throw ValueCbor::Error("a callback cannot be stored");
}

// Builds the value straight from the reader's events. Refusing a container beyond the depth
// limit stops the reader before it recurses any further.
class ValueBuilder : public nlohmann::json_sax<Json> {
public:
    bool null() override { return put(Value{}); }
    bool boolean(bool b) override { return put(Value{b}); }
    bool number_integer(number_integer_t n) override { return put(Value{static_cast<double>(n)}); }
    bool number_unsigned(number_unsigned_t n) override {
        return put(Value{static_cast<double>(n)});
    }
    bool number_float(number_float_t n, const string_t&) override { return put(Value{n}); }
    bool string(string_t& s) override { return put(Value{std::move(s)}); }
    bool binary(binary_t& b) override { return put(Value{Value::Bytes(b.begin(), b.end())}); }

    bool start_object(std::size_t) override { return open(Value{Value::Record{}}); }
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value{Value::List{}}); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool done() const { return done_; }
    Value take() { return std::move(root_); }

private:
    struct Open {
        Value container;
        std::string key;  // the field this container fills in its parent record
    };

    bool put(Value v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            done_ = true;
            return true;
        }
        auto& top = stack_.back().container;
        if (top.isList())
            top.list().push_back(std::move(v));
        else
            top.record()[key_] = std::move(v);
        return true;
    }

    bool open(Value container) {
        if (static_cast<int>(stack_.size()) >= ValueCbor::kMaxDepth) return false;
        stack_.push_back({std::move(container), std::move(key_)});
        return true;
    }

    bool close() {
        Open finished = std::move(stack_.back());
        stack_.pop_back();
        key_ = std::move(finished.key);
        return put(std::move(finished.container));
    }

    std::vector<Open> stack_;
    std::string key_;
    Value root_;
    bool done_ = false;
};

}  // namespace

Value::Bytes ValueCbor::encode(const Value& value) {
    Value::Bytes out;
    Json::to_cbor(toJson(value, 0), out);
    return out;
}

Value ValueCbor::decode(const Value::Bytes& bytes) {
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = Json::sax_parse(bytes.begin(), bytes.end(), &builder,
                             nlohmann::json::input_format_t::cbor, true);
    } catch (const nlohmann::json::exception& e) {
        throw Error(e.what());
    }
    if (!ok || !builder.done()) throw Error("not a stored value");
    return builder.take();
}

}  // namespace fp::runtime
