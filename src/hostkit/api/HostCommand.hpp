#pragma once
// One entry of the host command catalogue: which wrapper sends which command, with which
// payload fields, which way, and how the host's answer becomes the wrapper's result.

#include <string_view>
#include <vector>

#include "runtime/Value.hpp"

namespace fp {

enum class CommandWay {
    Queued,     // waits in the bridge's queue until the host is found; result ignored
    NeedsHost,  // sent only when the bridge is ready, else the not-ready result at once
};

enum class CommandResult {
    Nothing,       // no result
    ByTruth,       // boolean: any value that counts as true
    Strict,        // boolean: only the boolean true
    Text,          // the host's value as text; none stays none
    RecordOrNone,  // a record, else none
};

struct PayloadField {
    std::string_view name;
    runtime::Value defaultValue;  // used when the wrapper gives no argument for the field
};

struct HostCommand {
    std::string_view wrapper;
    std::string_view command;
    CommandWay way;
    CommandResult result;
    bool hasPayload;  // false: the command travels without any payload
    std::vector<PayloadField> fields = {};
};

}  // namespace fp
