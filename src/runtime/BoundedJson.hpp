#pragma once
// Reads a JSON document from outside (stored files, remote configuration, profiles, settings,
// timelines, automation lines) with its nesting bounded: a document deeper than the limit is
// refused whole while it is read, before anything deep is built, so no later walk over it
// can run out of stack. Never throws. Any thread.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace fp::runtime {

class BoundedJson {
public:
    // Arrays and objects inside each other; our own documents nest a handful deep.
    static constexpr int kMaxDepth = 64;

    // The document; none when it is not JSON or nests deeper than `maxDepth`.
    static std::optional<nlohmann::json> parse(std::string_view text, int maxDepth = kMaxDepth);
};

}  // namespace fp::runtime
