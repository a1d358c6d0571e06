// The probe components the engine's tests share, one line each, by the folder
// that declares them.
#include "TestKinds.h"

#include "platform/TestComponents.h"
#include "platform/physics/ContactLog.h"
#include "platform/ui/UiTest.h"

void RegisterTestKinds() {
    // platform/
    RegisterTestKind<Quiet>("Quiet");
    RegisterTestKind<Recorder>("Recorder");
    RegisterTestKind<Ticker>("Ticker");
    // platform/physics/
    RegisterTestKind<ContactLog>("ContactLog");
    RegisterTestKind<DestroyOnContact>("DestroyOnContact");
    // platform/ui/
    RegisterTestKind<CallProbe>("CallProbe");
    RegisterTestKind<PressProbe>("PressProbe");
}
