#include "gamekit/modules/ad/CatalogueJson.hpp"

#include <nlohmann/json.hpp>

#include "runtime/ValueSaxBuilder.hpp"

namespace fp {

using runtime::Value;

std::optional<Value> CatalogueJson::parse(std::string_view text) {
    runtime::ValueSaxBuilder builder(kMaxDepth, false);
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
