#pragma once
// The catalogue of host commands: the one table that names every command, and the routine
// that every wrapper of UtilsAPI, AdAPI and AppWallAPI sends through.

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "hostkit/api/HostCommand.hpp"
#include "runtime/Value.hpp"

namespace fp {

class HostCommands {
public:
    HostCommands() = delete;

    using Arguments = std::initializer_list<std::optional<runtime::Value>>;

    static const std::vector<HostCommand>& all();
    // The entry of a wrapper; throws std::out_of_range for a name not in the table.
    static const HostCommand& of(std::string_view wrapper);

    // Builds the payload from `args` (in field order; a missing or empty argument takes the
    // field's default), sends it the entry's way and converts the answer. Not ready, a
    // needs-host command answers false for booleans and none otherwise.
    static runtime::Value send(const HostCommand& entry, Arguments args = {});
    static runtime::Value send(std::string_view wrapper, Arguments args = {}) {
        return send(of(wrapper), args);
    }

    // An optional argument of a wrapper as a payload argument (empty: the field's default).
    template <class T>
    static std::optional<runtime::Value> given(const std::optional<T>& value) {
        if (!value) return std::nullopt;
        return runtime::Value{*value};
    }

    // The result conversions, by kind.
    static runtime::Value convert(CommandResult kind, const runtime::Value& answer);
    static runtime::Value notReadyResult(CommandResult kind);
};

}  // namespace fp
