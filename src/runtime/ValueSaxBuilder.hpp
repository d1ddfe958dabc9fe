#pragma once
// Builds a dynamic value straight from a JSON or CBOR reader's events, so nesting is bounded
// before anything deep is made: a container beyond the depth limit stops the reader. Objects
// become records, arrays lists, every number a number. Any thread.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Value.hpp"

namespace fp::runtime {

class ValueSaxBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // Containers nest at most `maxDepth` deep; byte strings are refused unless `acceptBytes`.
    ValueSaxBuilder(int maxDepth, bool acceptBytes)
        : maxDepth_(maxDepth), acceptBytes_(acceptBytes) {}

    bool null() override { return put(Value{}); }
    bool boolean(bool b) override { return put(Value{b}); }
    bool number_integer(number_integer_t n) override { return put(Value{static_cast<double>(n)}); }
    bool number_unsigned(number_unsigned_t n) override {
        return put(Value{static_cast<double>(n)});
    }
    bool number_float(number_float_t n, const string_t&) override { return put(Value{n}); }
    bool string(string_t& s) override { return put(Value{std::move(s)}); }
    bool binary(binary_t& b) override;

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

    // True once one whole value has been read.
    bool done() const { return done_; }
    Value take() { return std::move(root_); }

private:
    struct Open {
        Value container;
        std::string key;  // the field this container fills in its parent record
    };

    bool put(Value v);
    bool open(Value container);
    bool close();

    int maxDepth_;
    bool acceptBytes_;
    std::vector<Open> stack_;
    std::string key_;
    Value root_;
    bool done_ = false;
};

}  // namespace fp::runtime
