#pragma once
// The game's debug log lines (such as "level1 showAd"). UI thread only.

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class StderrGameLog;

class GameLog : public runtime::ServiceSlot<GameLog> {
public:
    // Until something else is installed: standard error.
    using Fallback = StderrGameLog;

    virtual ~GameLog() = default;

    // Writes one line of text.
    virtual void write(const std::string& text) = 0;
};

// Standard error, never standard output: automation answers own that stream.
class StderrGameLog final : public GameLog {
public:
    void write(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

}  // namespace fp::platform
