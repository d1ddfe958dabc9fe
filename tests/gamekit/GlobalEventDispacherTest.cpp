#include "gamekit/GlobalEventDispacher.hpp"

#include <gtest/gtest.h>

#include <type_traits>

#include "runtime/Event.hpp"

namespace fp {
namespace {

TEST(GlobalEventDispacher, OneChannelCarriesEventsBetweenStrangers) {
    auto& channel = GlobalEventDispacher::instance();
    EXPECT_EQ(&channel, &GlobalEventDispacher::instance());
    int heard = 0;
    const auto id = channel.addEventListener(GlobalEventDispacher::START_STAGE_SNAPSHOT,
                                             [&](runtime::Event&) { ++heard; });
    GlobalEventDispacher::instance().dispatchEvent(runtime::Event("startStageSnapshot"));
    channel.removeEventListener(id);
    GlobalEventDispacher::instance().dispatchEvent(runtime::Event("startStageSnapshot"));
    EXPECT_EQ(heard, 1);
}

TEST(GlobalEventDispacher, CannotBeMadeOutsideItsClass) {
    EXPECT_FALSE(std::is_default_constructible_v<GlobalEventDispacher>);
    EXPECT_FALSE(std::is_copy_constructible_v<GlobalEventDispacher>);
}

}  // namespace
}  // namespace fp
