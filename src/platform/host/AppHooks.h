#pragma once
// Where engine services plug into the game's start-up without the application
// knowing them. Each layer's list (platform/RegisterEngine.cpp,
// RegisterGame.cpp, runhooks/RegisterRunHooks.cpp) adds its hooks before the
// program starts, and every kind of hook runs in the order it was added.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/RunHook.h"

class Engine;
class Window;
struct AppOptions;

class AppHooks {
public:
    // Called once the engine exists, before the first scene loads. `window` is
    // null when running headless.
    using Startup = std::function<void(Engine&, const AppOptions&, Window* window)>;
    // Writes a picture of the last frame; false when this provider cannot.
    using Screenshot = std::function<bool(const AppOptions&, const std::string& file)>;
    // Makes the hook a run's options ask for, or null when they ask for nothing of it.
    using RunHookFactory = std::function<std::unique_ptr<RunHook>(const AppOptions&)>;

    static void AddStartup(Startup s) { Startups().push_back(std::move(s)); }
    // The first provider that writes the picture wins.
    static void AddScreenshot(Screenshot s) { Screenshots().push_back(std::move(s)); }
    static void AddRunHook(RunHookFactory f) { RunHooks().push_back(std::move(f)); }

    static std::vector<Startup>& Startups();
    static std::vector<Screenshot>& Screenshots();
    // A run makes and calls its hooks in this order.
    static std::vector<RunHookFactory>& RunHooks();
};
