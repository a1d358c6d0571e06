// The main() of every test program: the layers' lists first, in the game's
// order, then the program's own probe kinds (its folder's TestKinds.cpp, when
// it has one), then the tests.
#include <gmock/gmock.h>

#include "RegisterGame.h"
#include "TestKinds.h"
#include "platform/RegisterEngine.h"
#include "runhooks/RegisterRunHooks.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    RegisterEngine();
    RegisterGame();
    RegisterRunHooks();
#ifdef HAYRIDE_TEST_KINDS
    RegisterTestKinds();
#endif
    return RUN_ALL_TESTS();
}
