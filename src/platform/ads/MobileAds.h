#pragma once
// The ad SDK's entry point: start-up and the options that apply to every ad.
// Initialize starts the network (see AdNetwork) and reports completion from
// the network's worker thread, as every SDK event is reported.
#include <functional>
#include <string>

#include "platform/ads/AdSimulation.h"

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

private:
    static inline bool initialized_ = false;
    static inline bool iOSAppPauseOnBackground_ = false;
};
