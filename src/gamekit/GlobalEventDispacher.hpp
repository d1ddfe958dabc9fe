#pragma once
// The app-wide event channel: parts of the game that know nothing of each other announce and
// hear events here ("startStageSnapshot" and "endStageSnapshot" around a stage snapshot).
// There is exactly one, reached through instance(); only this class can make the marker its
// constructor asks for. UI thread only.

#include <memory>
#include <string_view>

#include "runtime/EventDispatcher.hpp"

namespace fp {

class GlobalEventDispacher : public runtime::EventDispatcher {
    struct Marker;

public:
    static constexpr std::string_view START_STAGE_SNAPSHOT = "startStageSnapshot";
    static constexpr std::string_view END_STAGE_SNAPSHOT = "endStageSnapshot";

    // Made on first use, kept for the run.
    static GlobalEventDispacher& instance();

    explicit GlobalEventDispacher(const Marker&) {}
};

}  // namespace fp
