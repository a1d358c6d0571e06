#pragma once
// Where engine services plug into the game's start-up without the app knowing
// them: a service registers from its own .cpp with a static AppHooks::Registration.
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

    struct Registration {
        explicit Registration(Startup s) { Startups().push_back(std::move(s)); }
        Registration(int priority, Screenshot s);
        explicit Registration(RunHookFactory f) { RunHooks().push_back(std::move(f)); }
    };

    static std::vector<Startup>& Startups();
    // Providers in priority order (highest first).
    static std::vector<std::pair<int, Screenshot>>& Screenshots();
    // In registration order; a run calls its hooks in this order.
    static std::vector<RunHookFactory>& RunHooks();
};
