// hayride: the game.
#include <string>
#include <vector>

#include "platform/run/Application.h"

int main(int argc, char** argv) {
    return Application::Main(std::vector<std::string>(argv + 1, argv + argc));
}
