#pragma once
// The ad SDK's entry point: start-up and the options that apply to every ad.
// Initialize starts the network (see AdNetwork) and reports completion from
// the network's worker thread, as every SDK event is reported.
#include <functional>
#include <string>

#include "platform/ads/AdSimulation.h"

class Engine;
class Window;
struct AppOptions;

class MobileAds {
public:
    struct InitializationStatus {
        bool ready = true;
    };

    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool initialized() { return initialized_; }

    // iOS: pause the app while an ad covers it. Kept for the platforms that have it.
    static void SetiOSAppPauseOnBackground(bool pause) { iOSAppPauseOnBackground_ = pause; }
    static bool iOSAppPauseOnBackground() { return iOSAppPauseOnBackground_; }

    // The behaviour of the stand-in network started next (command line, tests).
    static AdSimulation& Simulation();
    // Start-up: counted runs step the network's clock with the frames; "--ad-fill SHARE"
    // sets the share of requests it fills.
    static void ApplyOptions(Engine& engine, const AppOptions& options, Window* window);

private:
    static inline bool initialized_ = false;
    static inline bool iOSAppPauseOnBackground_ = false;
};
