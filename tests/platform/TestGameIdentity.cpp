// This test program runs as the test game (fixtures/identity).
#include "fixtures/identity/TestGameIdentity.hpp"
