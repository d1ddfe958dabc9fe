#include "gamekit/modules/ad/CatalogueJson.hpp"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fp {

using runtime::Value;

namespace {

// Builds the value straight from the parser's events, so depth is bounded before anything
// deep is made.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return put(Value{}); }
    bool boolean(bool v) override { return put(Value{v}); }
    bool number_integer(number_integer_t v) override { return put(Value{static_cast<double>(v)}); }
    bool number_unsigned(number_unsigned_t v) override {
        return put(Value{static_cast<double>(v)});
    }
    bool number_float(number_float_t v, const string_t&) override { return put(Value{v}); }
    bool string(string_t& v) override { return put(Value{std::move(v)}); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Value{Value::Record{}}); }
    bool key(string_t& k) override {
        keys_.back() = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value{Value::List{}}); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    Value take() { return std::move(root_); }

private:
    bool open(Value container) {
        if (static_cast<int>(open_.size()) >= CatalogueJson::kMaxDepth) return false;
        open_.push_back(std::move(container));
        keys_.emplace_back();
        return true;
    }
    bool close() {
        Value done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        return put(std::move(done));
    }
    bool put(Value v) {
        if (open_.empty()) {
            root_ = std::move(v);
        } else if (open_.back().isList()) {
            open_.back().list().push_back(std::move(v));
        } else {
            open_.back().record()[keys_.back()] = std::move(v);
        }
        return true;
    }

    std::vector<Value> open_;
    std::vector<std::string> keys_;
    Value root_;
};

}  // namespace

std::optional<Value> CatalogueJson::parse(std::string_view text) {
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text, &builder);
    } catch (...) {
        ok = false;
    }
    if (!ok) return std::nullopt;
    Value v = builder.take();
    if (v.isNone()) return std::nullopt;
    return v;
}

}  // namespace fp
