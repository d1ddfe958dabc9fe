#pragma once
// One reminder candidate of RandomLNManager. `data` is a record whose "__id__" is `id`; the
// host hands it back when the player opens the notification.

#include <string>

#include "runtime/Value.hpp"

namespace fp {

struct ReminderEntry {
    std::string id;
    std::string title;
    std::string message;
    runtime::Value data;
};

}  // namespace fp
