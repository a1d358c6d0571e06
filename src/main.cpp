// hayride: the game. What each layer adds before the run starts is its list's,
// in this order: the engine's services and component kinds, the game's kinds,
// then the program's run hooks (--monkey, --quest, --result, piece gestures).
#include <string>
#include <vector>

#include "RegisterGame.h"
#include "platform/RegisterEngine.h"
#include "platform/run/Application.h"
#include "runhooks/RegisterRunHooks.h"

int main(int argc, char** argv) {
    RegisterEngine();
    RegisterGame();
    RegisterRunHooks();
    return Application::Main(std::vector<std::string>(argv + 1, argv + argc));
}
