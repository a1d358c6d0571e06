// Registers the probe components of the UI tests.
#include "UiTest.h"

HAYRIDE_COMPONENT(PressProbe);
HAYRIDE_COMPONENT(CallProbe);
