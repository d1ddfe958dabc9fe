#pragma once
// The game's log lines go to the browser's console.

#include "platform/api/GameLog.hpp"

namespace fp::platform::web {

class WebGameLog final : public GameLog {
public:
    void write(const std::string& text) override;
};

}  // namespace fp::platform::web
