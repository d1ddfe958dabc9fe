#include "platform/SharedLibrary.hpp"

#include <gtest/gtest.h>

using fp::platform::SharedLibrary;

// The libraries of optional features are opened by name from the system's search path; a
// machine without one gets none, and the feature goes without.
TEST(SharedLibrary, OpensALibraryByItsNameAndFindsItsFunctionsButNothingElse) {
    for (auto unload : {SharedLibrary::Unload::WithLastHolder, SharedLibrary::Unload::Never}) {
        auto math = SharedLibrary::open("libm.so.6", unload);
        ASSERT_NE(math, nullptr);
        auto cosine = math->function<double (*)(double)>("cos");
        ASSERT_NE(cosine, nullptr);
        EXPECT_DOUBLE_EQ(cosine(0), 1);
        EXPECT_EQ(math->symbol("no_such_function_here"), nullptr);
    }
    EXPECT_EQ(SharedLibrary::open("libno-such-library.so.9"), nullptr);
    EXPECT_EQ(SharedLibrary::open(""), nullptr) << "not the program itself";
}
