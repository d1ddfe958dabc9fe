// A game that crashes, hangs, leaks or races at the end of its input fails the test that ran
// it, even when the test never looked at how it ended.
#include <gtest/gtest.h>

#include "Harness.hpp"

namespace {

const bool reported = [] {
    fp::e2e::Game::reportUncleanEnd = [](const std::string& what) { ADD_FAILURE() << what; };
    return true;
}();

}  // namespace
