#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/AppIdentity.hpp"

using fp::runtime::AppIdentity;

// Names that become folders and file prefixes are one plain name, or the identity is refused
// and the one installed before stays.
TEST(AppIdentity, RefusesNamesThatAreNotOnePlainFileNameAndFillsTheOptionalOnes) {
    AppIdentity::install({"my-game", "My Game", "", "my.data", "my_pictures", ""});
    EXPECT_EQ(AppIdentity::current().notificationName, "My Game") << "the title by default";
    for (const char* bad : {"", ".", "..", ".hidden", "a/b", "../up", "two words", "ü"}) {
        EXPECT_THROW(AppIdentity::install({bad, "T", "", "d", "p", ""}), std::invalid_argument)
            << bad;
        EXPECT_THROW(AppIdentity::install({"g", "T", "", bad, "p", ""}), std::invalid_argument)
            << bad;
        EXPECT_THROW(AppIdentity::install({"g", "T", "", "d", bad, ""}), std::invalid_argument)
            << bad;
    }
    EXPECT_EQ(AppIdentity::current().program, "my-game");
    AppIdentity::install({"solo", "", "", "solo", "solo", ""});
    EXPECT_EQ(AppIdentity::current().title, "solo");
}
