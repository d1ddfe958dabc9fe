#pragma once
// The game's friendly reminders: the candidates handed to the reminder service at start-up,
// one id each, and the start of the service.

#include <cstddef>
#include <string_view>

namespace fp {

class Reminders {
public:
    struct Text {
        std::string_view id;
        std::string_view title;
        std::string_view message;
    };

    Reminders() = delete;

    static const Text TEXTS[];
    static const std::size_t COUNT;

    // Adds every candidate to RandomLNManager and starts its work.
    static void start();
};

}  // namespace fp
