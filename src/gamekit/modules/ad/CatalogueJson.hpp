#pragma once
// Reads a promotion catalogue document (JSON text) into a dynamic value: objects become
// records, arrays lists, numbers numbers. Outside input: nesting deeper than kMaxDepth, bad
// JSON or trailing text give none; it never throws. Any thread.

#include <optional>
#include <string_view>

#include "runtime/Value.hpp"

namespace fp {

class CatalogueJson {
public:
    static constexpr int kMaxDepth = 64;

    // The document's value; none when it cannot be read (a JSON null reads as none too).
    static std::optional<runtime::Value> parse(std::string_view text);
};

}  // namespace fp
