#pragma once
// What a class's scripts reach in its symbol by name, so that the artwork can be checked
// for it when it is loaded instead of a control silently doing nothing.

#include <functional>
#include <string>
#include <vector>

#include "runtime/Value.hpp"

namespace fp::runtime {

struct RequiredMember {
    std::string path;  // an instance name, or names down through members: "mcBrush_Move1/brsh_un1"
    int frame = 0;     // the frame of the symbol its first name must be placed on; 0: any
    friend bool operator==(const RequiredMember&, const RequiredMember&) = default;
};

// The members a class (or a symbol the code builds by name) needs, given its symbol's
// params: a variant may need more than another. Params the class cannot play are refused
// by throwing std::invalid_argument saying why; the artwork loader names the file.
using MemberNeeds = std::function<std::vector<RequiredMember>(const Value::Record& params)>;

}  // namespace fp::runtime
